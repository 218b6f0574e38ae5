#include "app/codecs.hpp"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace app {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// The server's loose numeric reading of a member: blanks around a decimal number
// (sign, fraction, exponent) are allowed and a blank text is 0. nullopt is
// not-a-number. A value beyond the double range also stays unread, so that no
// infinity reaches the readers that convert members to integers.
std::optional<double> read_number(std::string_view text) {
    std::string_view s = trim_blanks(text);
    if (s.empty()) return 0.0;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::size_t i = 0, int_digits = 0, frac_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++int_digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++frac_digits;
    }
    if (int_digits + frac_digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < s.size() && is_digit(s[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;

    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return negative ? -value : value;
}

// Returns false when a "[" member is not JSON; the whole variable is then refused. A text-only member
// is read as a list or kept as it stands.
bool decode_member(nlohmann::json& member, std::string& error, bool text_only = false) {
    if (!member.is_string()) return true;  // null stays null; the server sends nothing else
    const std::string& text = member.get_ref<const std::string&>();
    if (const auto number = read_number(text); !text_only && number && *number != 0.0) {
        member = *number;
        return true;
    }
    if (!text.empty() && text.front() == '[') {
        nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
        if (list.is_discarded()) {
            error = "reply member is not JSON: " + text.substr(0, 80);
            return false;
        }
        member = std::move(list);
        return true;
    }
    if (text_only) return true;
    if (text == "true") {
        member = true;
    } else if (text == "false") {
        member = false;
    }
    return true;
}

bool parse_int(std::string_view s, int& out) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!is_digit(c)) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Seconds since the epoch of a local date and time; daylight saving as the zone has it.
std::optional<std::int64_t> local_seconds(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // Beyond the range of the server's dates (plus or minus 8.64e15 ms) the day number's milliseconds
    // would overflow: a year of nine digits is no date.
    constexpr std::int64_t k_max_seconds = 8'640'000'000'000;
    if (t > k_max_seconds || t < -k_max_seconds) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

struct DateParts {
    std::string_view year, month, rest;
};

// "Cut at every '-'": the first three pieces; anything after a third "-" is not used.
std::optional<DateParts> cut_date(std::string_view text) {
    const std::size_t a = text.find('-');
    if (a == std::string_view::npos) return std::nullopt;
    const std::size_t b = text.find('-', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    const std::size_t c = text.find('-', b + 1);
    return DateParts{text.substr(0, a), text.substr(a + 1, b - a - 1),
                     text.substr(b + 1, c == std::string_view::npos ? std::string_view::npos : c - b - 1)};
}

std::optional<std::int64_t> day_number_of(std::string_view text, char time_separator) {
    const auto parts = cut_date(text);
    if (!parts) return std::nullopt;
    std::string_view day = parts->rest;
    if (day.size() > 3) {
        const std::size_t cut = day.find(time_separator);
        if (cut == std::string_view::npos) return std::nullopt;
        day = day.substr(0, cut);
    }
    int y = 0, m = 0, d = 0;
    if (!parse_int(parts->year, y) || !parse_int(parts->month, m) || !parse_int(day, d)) return std::nullopt;
    const auto seconds = local_seconds(y, m, d, 0, 0);
    if (!seconds) return std::nullopt;
    return floor_div(*seconds * 1000, 86'400'000);
}

}  // namespace

ReplyTable network_data(std::string_view variable_text) {
    return network_data(variable_text, {});
}

ReplyTable network_data(std::string_view variable_text, const std::vector<std::string_view>& text_members) {
    ReplyTable table;
    if (variable_text == "no_result") return table;
    nlohmann::json rows = nlohmann::json::parse(variable_text, nullptr, false);
    if (rows.is_discarded()) {
        table.error = "reply is not JSON: " + std::string(variable_text.substr(0, 80));
        return table;
    }
    if (!rows.is_array()) {
        table.error = "reply is not a list of rows: " + std::string(variable_text.substr(0, 80));
        return table;
    }
    for (auto& row : rows) {
        if (!row.is_structured()) continue;
        if (row.is_array()) {
            for (auto& member : row)
                if (!decode_member(member, table.error)) return ReplyTable{nlohmann::json::array(), table.error};
            continue;
        }
        for (auto& [key, member] : row.items()) {
            const bool text_only = std::find(text_members.begin(), text_members.end(), key) != text_members.end();
            if (!decode_member(member, table.error, text_only)) return ReplyTable{nlohmann::json::array(), table.error};
        }
    }
    table.rows = std::move(rows);
    return table;
}

ReplyTable network_data(const ReplyVariables& reply, std::string_view name) {
    return network_data(reply, name, {});
}

ReplyTable network_data(const ReplyVariables& reply, std::string_view name,
                        const std::vector<std::string_view>& text_members) {
    const auto it = reply.find(std::string(name));
    if (it == reply.end()) return ReplyTable{nlohmann::json::array(), "reply has no variable " + std::string(name)};
    return network_data(it->second, text_members);
}

std::optional<std::int64_t> time_make(std::string_view text) {
    return day_number_of(text, ' ');
}

std::optional<std::int64_t> time_make_t(std::string_view text) {
    return day_number_of(text, 'T');
}

std::optional<std::int64_t> time_make_for_reward(std::string_view text) {
    const auto parts = cut_date(text);
    if (!parts) return std::nullopt;
    const std::size_t t = parts->rest.find('T');
    if (t == std::string_view::npos) return std::nullopt;
    const std::string_view day = parts->rest.substr(0, t);
    const std::string_view time = parts->rest.substr(t + 1);
    const std::size_t colon = time.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view hour = time.substr(0, colon);
    std::string_view minute = time.substr(colon + 1);
    minute = minute.substr(0, minute.find(':'));  // seconds are not used
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (!parse_int(parts->year, y) || !parse_int(parts->month, mo) || !parse_int(day, d) || !parse_int(hour, h) ||
        !parse_int(minute, mi))
        return std::nullopt;
    // Whole minutes, so the instant in ms divided by 1000 is exactly these seconds.
    return local_seconds(y, mo, d, h, mi);
}

std::string deck_to_string(const std::vector<int>& counts) {
    std::string digits;
    digits.reserve(counts.size());
    for (int c : counts) digits += std::to_string(c);

    std::string out;
    out.reserve(digits.size());
    for (std::size_t i = 0; i < digits.size();) {
        if (digits[i] != '0') {
            out += digits[i++];
            continue;
        }
        std::size_t j = i;
        while (j < digits.size() && digits[j] == '0') ++j;
        const std::size_t run = j - i;
        if (run > 3) {
            out += 'R';
            out += std::to_string(run);
            out += 'T';
        } else {
            out.append(run, '0');
        }
        i = j;
    }
    return out;
}

std::vector<int> string_to_deck(std::string_view text, std::size_t card_count) {
    std::vector<int> counts;
    counts.reserve(std::min(text.size(), card_count));
    std::size_t i = 0;
    while (i < text.size() && counts.size() < card_count) {
        const char c = text[i];
        if (c == 'R') {
            // A marker is "R", at least one digit, "T"; its length is saturated at the
            // table size so that a hostile number cannot grow the list.
            std::size_t j = i + 1;
            std::size_t run = 0;
            while (j < text.size() && is_digit(text[j])) {
                run = std::min(run * 10 + static_cast<std::size_t>(text[j] - '0'), card_count);
                ++j;
            }
            if (j > i + 1 && j < text.size() && text[j] == 'T') {
                counts.resize(counts.size() + std::min(run, card_count - counts.size()), 0);
                i = j + 1;
                continue;
            }
        }
        counts.push_back(is_digit(c) ? c - '0' : 0);
        ++i;
    }
    return counts;
}

}  // namespace app
