#pragma once
// The account's small rules, apart from the screens that use them: the version line, what a name and a
// password may be, the banned-word test, new IDs and the login request's six values.
#include "app/tables.hpp"
#include "platform/random_source.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The version this build reports, as its descriptor holds it.
inline constexpr std::string_view k_application_version = "1.05";
// k_application_version read as a decimal number.
double application_version();

// "ver " and the version, padded with "0" toward 9 characters, at most twice: 1.05 "ver 1.050",
// 1.1 "ver 1.100", 1.123 "ver 1.123", 1 "ver 100".
std::string version_line(double version);
// The number in its shortest decimal form (1.1 "1.1", 1 "1").
std::string shortest_decimal(double value);

// The 36 characters a password is made of.
inline constexpr std::string_view k_password_characters = "0123456789qwertyuiopasdfghjklzxcvbnm";
inline constexpr int k_name_field_limit = 8;
inline constexpr int k_password_field_limit = 12;
inline constexpr int k_id_length = 6;

// What keeps the register button dark: the first of the rules (a name of 1 to 7 characters, a password of
// 4 to 12) that the fields break, or none.
enum class RegisterBlock { none, name_empty, name_long, password_short };
RegisterBlock register_block(std::string_view name, std::string_view password);
// The text picture that tells the player why the button is dark; empty for none.
std::string_view register_block_text(RegisterBlock block);
// The register button is usable: nothing blocks it.
bool register_enabled(std::string_view name, std::string_view password);
// The transfer's OK button is usable: an ID of exactly 6 characters and a password of at least 4.
bool transfer_enabled(std::string_view id, std::string_view password);

// The banned word of one row of the face table: its third column without the line end it was read
// with. Empty when the row holds none.
std::string banned_word(const app::Row& face_row);
// The name holds one of the banned words.
bool has_banned_word(std::string_view name, const app::Table& face_data);

// Six characters of the ID alphabet, each at int(r x 49): the alphabet's last character never occurs.
std::string new_player_id(platform::RandomSource& random);

// The six values of the login request, joined by single blanks.
struct KnownLogin {
    std::string id;
    std::int32_t login = 0;  // already raised and saved
    std::int32_t news_id = -5;
    std::int32_t present_id = -5;
    std::string password_word;  // the placeholders a known player sends
    std::string device_word;
};
std::string login_request_text(const KnownLogin& known);
struct NewLogin {
    std::string id;
    std::string password;
    std::string device;  // the device's id, or on the desktop a random number below 10000000
};
std::string login_request_text(const NewLogin& fresh);
// The support mail's subject and plain body ("ID:", the ID, ",", the platform, ",ver.", the version in
// its shortest form, a line feed).
std::string support_mail_subject(bool english);
std::string support_mail_body(const std::string& id, const std::string& plathome, double version);

// The desktop's stand-in for a device id.
std::string desktop_device_number(platform::RandomSource& random);

}  // namespace shell
