#pragma once
// A player's own realtime credential: the game server hands it out in the login reply's version row, the
// room server checks the connect made with it. The key is the service's key, a "." and an expiry (Unix
// seconds); the secret is the lower-case hex of HMAC-SHA-256, under the secret only the two stand-ins hold,
// of "realtime", the player ID and the expiry, each after a line feed but the first. The game uses both as
// it is given them: its side of the room server's handshake does not change.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "standin/support/command_line.hpp"
#include "standin/support/listener.hpp"

namespace standin::support {

struct RealtimeCredential {
    std::string key;
    std::string secret;
};

RealtimeCredential player_realtime_credential(std::string_view api, std::string_view shared_secret,
                                              std::string_view player, std::int64_t expiry);

// The expiry a player's key carries: nothing unless the key is `api`, a "." and 1 to 18 digits.
std::optional<std::int64_t> realtime_key_expiry(std::string_view key, std::string_view api);

// The option both programs take to read the shared secret from a file of its own, apart from the seed's
// other rows (whose version row holds it otherwise): --realtime-secret-file PATH.
void realtime_secret_option(CommandLine& line, std::filesystem::path& file);
// When `file` is named, `secret` becomes its text without one final line end; false, with the reason
// logged, when it cannot be read or holds nothing. The secret itself is never logged.
bool read_realtime_secret_file(const std::filesystem::path& file, std::string& secret, const LogLine& log);

}  // namespace standin::support
