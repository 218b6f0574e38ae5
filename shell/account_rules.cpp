/*
 * Checks account input and builds the texts sent or shown for it, in free functions that keep no
 * state of their own. The button test and its explanation both rest on register_block, so they
 * cannot disagree. Text lengths are counted in code points, so a kana counts as one character.
 * Version texts go through shortest_decimal, and random values are drawn from the source the
 * caller passes in.
 */
#include "shell/account_rules.hpp"

#include "app/S_d.hpp"
#include "platform/utf8.hpp"

#include <charconv>
#include <cmath>

namespace shell {

// The parse does not depend on the system's locale, so the point is read as a decimal point
// everywhere. If nothing can be parsed, v keeps its starting value of 1.
double application_version() {
    double v = 1;
    std::from_chars(k_application_version.data(), k_application_version.data() + k_application_version.size(), v);
    return v;
}

// Without a precision, to_chars writes the fewest digits that read back as the same double, so
// 1.05 does not gain a tail of rounding digits.
std::string shortest_decimal(double value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string version_line(double version) {
    std::string line = "ver " + shortest_decimal(version);
    // "ver 1.05" has 8 characters and gets one zero; "ver 1" has 5 and stops at 7 after two.
    for (int i = 0; i < 2 && platform::count_code_points(line) < 9; ++i) line += '0';
    return line;
}

// The order of the tests decides which reason is shown: an eight-character name with a
// three-character password gives name_long. The password's upper limit is not tested here.
RegisterBlock register_block(std::string_view name, std::string_view password) {
    const std::size_t n = platform::count_code_points(name);
    if (n == 0) return RegisterBlock::name_empty;
    // The field takes one character more than a name may have, so that the eighth is seen and refused.
    if (n >= std::size_t(k_name_field_limit)) return RegisterBlock::name_long;
    if (platform::count_code_points(password) < 4) return RegisterBlock::password_short;
    return RegisterBlock::none;
}

std::string_view register_block_text(RegisterBlock block) {
    switch (block) {
        case RegisterBlock::name_empty:
            return "t_t17";
        case RegisterBlock::name_long:
            return "t_t18";
        case RegisterBlock::password_short:
            return "t_t19";
        case RegisterBlock::none:
            break;
    }
    return {};
}

bool register_enabled(std::string_view name, std::string_view password) {
    return register_block(name, password) == RegisterBlock::none;
}

bool transfer_enabled(std::string_view id, std::string_view password) {
    return platform::count_code_points(id) == std::size_t(k_id_length) && platform::count_code_points(password) >= 4;
}

std::string banned_word(const app::Row& face_row) {
    std::string word = face_row.s(2);
    // The table is split on line feeds, so each word still carries its carriage return; a row read
    // without one (the file's last line) keeps every letter.
    while (!word.empty() && (word.back() == '\r' || word.back() == '\n')) word.pop_back();
    return word;
}

bool has_banned_word(std::string_view name, const app::Table& face_data) {
    for (const app::Row& row : face_data) {
        const std::string word = banned_word(row);
        // An empty word must be skipped, because it would be found in every name. The match is
        // exact in case and may lie anywhere in the name.
        if (!word.empty() && name.find(word) != std::string_view::npos) return true;
    }
    return false;
}

std::string new_player_id(platform::RandomSource& random) {
    const std::string& alphabet = app::S_d::random_str();
    std::string id;
    for (int i = 0; i < k_id_length; ++i) {
        // A draw of 0.5 gives int(24.5) = 24. The clamp holds the index within 0 to 48, so the
        // alphabet needs at least 49 characters.
        const int index = int(random.next_double() * 49);
        id += alphabet[std::size_t(std::clamp(index, 0, 48))];
    }
    return id;
}

// The values are told apart by position and by the blanks between them, so none may be empty or
// contain a blank.
std::string login_request_text(const KnownLogin& k) {
    return k.id + " " + std::to_string(k.login) + " " + std::to_string(k.news_id) + " " + std::to_string(k.present_id) +
           " " + k.password_word + " " + k.device_word;
}

std::string login_request_text(const NewLogin& f) {
    // The fixed 0, -5 and -5 stand where a known player's login count, news ID and present ID go,
    // and equal the defaults of KnownLogin.
    return f.id + " 0 -5 -5 " + f.password + " " + f.device;
}

std::string support_mail_subject(bool english) {
    return english ? "Vexmoor support" : "Vexmoorサポート";
}

std::string support_mail_body(const std::string& id, const std::string& plathome, double version) {
    return "ID:" + id + "," + plathome + ",ver." + shortest_decimal(version) + "\n";
}

std::string desktop_device_number(platform::RandomSource& random) {
    // The number is not padded: a draw of 0.00005 gives "500".
    return std::to_string(std::clamp(int(random.next_double() * 10000000), 0, 9999999));
}

}  // namespace shell
