#pragma once
#include <string>

// The battle scene's disconnection endings as the online hub calls them.
namespace battle {
class Battle;
}

namespace shell {

// The local connection stayed lost (or the log could not be completed): the battle is lost.
void lose_by_disconnection(battle::Battle& scene);
// The opponent stayed away: the battle is won.
void win_by_disconnection(battle::Battle& scene);
// The opponent sent a message that failed its check: the battle ends as a broken connection would,
// the opponent losing. Nothing of the message entered the log.
void end_as_broken_peer(battle::Battle& scene, const std::string& why);

namespace online {
// A line of online play's trace.
void trace(const std::string& line);
}  // namespace online

}  // namespace shell
