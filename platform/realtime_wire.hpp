#pragma once
// The line protocol between the realtime room client and the room server: one JSON object per line.
// docs/room_server.md describes every request, reply and notice; these are the parts both ends share.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::realtime {

// Result codes of every reply (and of the client's own refusals).
enum Code : int {
    ok = 0,
    auth_failed = 1,        // unknown key, or a proof that the secret did not make
    bad_request = 2,        // not an operation, or a field of the wrong kind or size
    not_connected = 3,      // no user yet on this connection
    no_room = 4,            // no room of that id
    room_full = 5,          // the room holds its most users already
    limit_reached = 6,      // too many rooms for this connection, or for the server
    not_allowed = 7,        // only members (or the room's maker) may do that
    too_long = 8,           // a chat text over the character limit, or a line over the size limit
    connection_error = 100  // the client's own: no connection, or it broke before the reply came
};

// A chat text holds at most this many characters (Unicode code points, not bytes).
inline constexpr std::size_t max_chat_chars = 512;
// The longest line either side accepts, in bytes, the line end included: a chat text of 512 characters
// with every one escaped as \uXXXX still fits.
inline constexpr std::size_t max_line_bytes = 8192;
// A user name: 1 to 32 of the letters, digits, "_" and "-".
inline constexpr std::size_t max_user_chars = 32;

// The code points of a UTF-8 text; -1 when it is not valid UTF-8 (overlong forms and surrogates included).
long utf8_length(std::string_view text);
bool valid_user_name(std::string_view name);

// The answer to the server's challenge: the lower-case hex of HMAC-SHA-256 under the secret of the nonce,
// a line feed and the user name. The secret itself never goes on the wire.
std::string connect_proof(std::string_view secret, std::string_view nonce, std::string_view user);
// Compares in constant time; false for anything that is not a proof of this length.
bool proof_matches(std::string_view secret, std::string_view nonce, std::string_view user, std::string_view proof);
// A fresh challenge: 32 random bytes in hex.
std::string make_nonce();

}  // namespace platform::realtime
