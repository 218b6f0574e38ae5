#pragma once
// The account's device token: the game server hands it out at registration (and at the first login of a
// save from before tokens) and this device keeps it in its save (key `token`). Every request that names
// the account carries it in a form field of its own, so that only this device can write the account or
// read its flags; the placeholder words of the login stay as they are.
#include <string>
#include <string_view>

#include "platform/http.hpp"

namespace app {

// The reply variable and the form field of the token.
inline constexpr const char* k_token_field = "token";

// 64 lower-case hex digits, as the server makes them.
bool is_account_token(std::string_view s);
// The saved token; empty when the save has none.
std::string saved_token();
// The post's fields with the saved token added when there is one.
void add_token(platform::FormFields& fields);

}  // namespace app
