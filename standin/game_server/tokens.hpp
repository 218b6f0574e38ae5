#pragma once
// Device tokens: the credential of an account's device, 256 random bits as 64 lower-case hex digits. The
// server hands one out at registration (and at the first login of an account from before tokens, and to
// the device a data transfer moves an account to) and keeps only its hash; every later request that names
// the account must carry it.
#include <string>
#include <string_view>

namespace standin {

// A fresh token from the system's random source.
std::string new_token();
// What the server keeps of a token: a hash of it, in hex. Tokens are random and long, so a fast hash
// keeps them as safe as a slow one would.
std::string token_hash(std::string_view token);
// 64 lower-case hex digits.
bool is_token(std::string_view s);
// Whether the token is the one whose hash is kept, compared in constant time.
bool token_matches(std::string_view kept_hash, std::string_view token);

}  // namespace standin
