#pragma once
// The battle scene's disconnection endings as the online hub calls them.
namespace battle {
class Battle;
}

namespace shell {

// The local connection stayed lost (or the log could not be completed): the battle is lost.
void lose_by_disconnection(battle::Battle& scene);
// The opponent stayed away: the battle is won.
void win_by_disconnection(battle::Battle& scene);

}  // namespace shell
