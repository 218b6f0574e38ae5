#pragma once
// The game server's answer to a login, written into the save step by step in a fixed order: account
// moderation, a server-side restore, the version reset, the daily and reward resets, the lists, the
// matchmaking table and realtime keys, the season, and the update check. Every value a step saves is in
// effect for the steps after it. Nothing is written before the reply has been checked whole, so a reply
// that cannot be taken leaves the save as it was.
#include "app/codecs.hpp"

#include <cstddef>
#include <string>

namespace shell {

struct LoginContext {
    bool first_come = false;  // the request registers a new player
    std::string now_id;       // the ID drawn for that request
    std::string typed_name;   // the name typed at registration
    double version = 1;
    bool english = false;
    std::string plathome = "desktop";
    std::size_t card_count = 0;
};

enum class LoginNext {
    unusable,  // the account may not be used: its window, nothing saved
    retry,     // a new player's ID was not taken up: ask again with a new ID
    failed,    // the reply cannot be taken: handled as a connection failure, nothing saved
    update,    // a newer version exists: the update window, then start_2
    start_2,   // the step ends
};

struct LoginResult {
    LoginNext next = LoginNext::failed;
    int add_card = -1;  // the card present to add at start_2
    std::string why;    // for the trace, when failed
};

LoginResult handle_login_reply(const app::ReplyVariables& reply, const LoginContext& context);

// The reply variable that names the newest version for this build and platform.
std::string newest_version_key(bool english, const std::string& plathome);

}  // namespace shell
