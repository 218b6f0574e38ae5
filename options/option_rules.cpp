/*
 * Turns loosely typed rows, replies and saved values into the texts, numbers and yes-or-no answers
 * the options screen works with. rate_value and text_of do the lenient reading: int_of narrows the
 * first to an int, and the replay and save readers build on the second. The saved_ functions go
 * through S_d::load_data, while the others depend on their arguments alone.
 */
#include "options/option_rules.hpp"

#include "app/S_d.hpp"
#include "platform/utf8.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace options {

using nlohmann::json;

namespace {

std::string_view without_line_end(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}

// Later occurrences stay as they are: with '@' and ",", the text "a@b@c" becomes "a,b@c".
void replace_first(std::string& text, char from, std::string_view to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, 1, to);
}

bool replay_letter(std::string_view id) {
    return !id.empty() && (id.front() == 'r' || id.front() == 'f' || id.front() == 'k');
}

}  // namespace

std::string glossary_text(const app::Table& rows, std::string_view search, bool english) {
    std::string out;
    for (const app::Row& row : rows) {
        const std::string& term = row.s(0);
        // An empty term counts as a Japanese row. Testing for it first keeps front() defined and
        // makes sure that substr(1) below has a character to drop.
        const bool english_row = !term.empty() && term.front() == 'e';
        if (english_row != english) continue;
        if (!search.empty() && row.s(1).find(search) == std::string::npos) continue;
        std::string explanation(without_line_end(row.s(2)));
        if (english) {
            replace_first(explanation, '@', ",");
            replace_first(explanation, '_', "\n");
            out += "[" + term.substr(1) + "]\n" + explanation + "\n";
        } else {
            out += "【" + term + "】\n" + explanation + "\n\n";
        }
    }
    return out;
}

std::vector<int> competition_ranks(const std::vector<std::int64_t>& rates) {
    std::vector<int> ranks;
    ranks.reserve(rates.size());
    // Each rate is compared only with the one before it, so equal rates must stand together: 900,
    // 800, 900 gives 1, 2, 3.
    for (std::size_t i = 0; i < rates.size(); ++i)
        ranks.push_back(i > 0 && rates[i] == rates[i - 1] ? ranks.back() : int(i + 1));
    return ranks;
}

std::optional<std::int64_t> rate_value(const json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The size is tested before the cast, because converting a double outside the integer's
        // range is undefined. 1500.0 passes as 1500, while 1500.5 gives nullopt.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 1e15) return std::nullopt;
        return std::int64_t(d);
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        std::int64_t n = 0;
        // The number must fill the whole text: "-5" is read, but "12a", " 12" and "+12" are
        // refused, as is one too large for 64 bits.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return n;
    }
    return std::nullopt;
}

// Lengths are counted in code points, not bytes. An id that passes here passes watch_valid as
// well, but not the reverse: 12 characters beginning with "r" fail here and pass there.
bool watch_enabled(std::string_view id) {
    const std::size_t n = platform::count_code_points(id);
    return replay_letter(id) && (n == 5 || n >= 17);
}

bool watch_valid(std::string_view id) {
    const std::size_t n = platform::count_code_points(id);
    return replay_letter(id) && (n == 5 || n >= 11);
}

std::string replay_type(std::string_view id) {
    if (!id.empty() && id.front() == 'r') return "rate_battle";
    if (!id.empty() && id.front() == 'f') return "free_battle";
    return "friend_battle";
}

ReplayEntry read_replay_entry(const json& entry) {
    ReplayEntry e;
    if (!entry.is_array()) return e;
    // An index past the end reads as empty text, so an entry of only five fields leaves local
    // false.
    const auto field = [&](std::size_t i) { return i < entry.size() ? text_of(entry[i]) : std::string(); };
    e.kind = field(0);
    e.id = field(1);
    e.result = field(2);
    e.opponent = field(3);
    e.date = field(4);
    e.local = field(5) == "local";
    return e;
}

// An unknown kind leaves the match word empty, and the label then begins with the space.
std::string replay_label(const ReplayEntry& entry, bool english) {
    std::string match;
    if (entry.kind == "rate") match = english ? "Ranked" : "レート戦";
    if (entry.kind == "free") match = english ? "Free" : "フリー戦";
    if (entry.kind == "friend") match = english ? "Room" : "フレンド戦";
    return match + " " + entry.date + "\nvs " + entry.opponent + "\nID:" + entry.id;
}

std::string replay_picture(std::string_view result) {
    if (result == "勝利") return "replay_win";
    if (result == "敗北") return "replay_lose";
    // Any other word, an empty one included, shows as a draw.
    return "replay_draw";
}

// The cut falls at the byte where the eighth character begins, so a multi-byte character is never
// split: eight characters of 3 bytes each keep the first 21 bytes. A shorter name comes back
// whole.
std::string cut_name(std::string_view text) {
    const auto chars = platform::decode_utf8(text);
    if (chars.size() != std::size_t(k_name_limit)) return std::string(text);
    return std::string(text.substr(0, chars[k_name_limit - 1].offset));
}

std::int64_t saved_int(std::string_view key, std::int64_t fallback) {
    const auto v = app::S_d::load_data(key);
    if (!v) return fallback;
    if (v->is_number_integer()) return v->get<std::int64_t>();
    // Unlike rate_value, this drops a saved fraction toward zero, so 7.9 reads as 7. The bound
    // keeps the cast within range.
    if (v->is_number_float() && std::isfinite(v->get<double>()) && std::fabs(v->get<double>()) < 1e15)
        return std::int64_t(v->get<double>());
    return fallback;
}

std::string saved_text(std::string_view key) {
    const auto v = app::S_d::load_data(key);
    return v ? text_of(*v) : std::string();
}

bool saved_bool(std::string_view key, bool fallback) {
    const auto v = app::S_d::load_data(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

json saved_list(std::string_view key) {
    const auto v = app::S_d::load_data(key);
    return v && v->is_array() ? *v : json::array();
}

// A value outside int's range is refused instead of wrapped: 3000000000 gives nullopt.
std::optional<int> int_of(const json& value) {
    const auto n = rate_value(value);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return int(*n);
}

std::string text_of(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A whole number stored as a float loses its point, so 5.0 becomes "5" while 2.5 keeps its
        // fraction. Null, booleans, lists and objects fall through to empty text.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15) return std::to_string(std::int64_t(d));
        return value.dump();
    }
    return {};
}

}  // namespace options
