/*
 * Turns the two JSON tables into typed skill and card entries and looks them up by number. Only a
 * table that is not a list is refused; inside a row, a missing or oddly shaped cell becomes 0 or
 * an empty list. Each row gives one entry in order, so a row's position is the number other code
 * uses for it. A number outside the table yields a shared default entry instead of an error.
 */
#include "cpu/tables.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace cpu {

namespace {

// The reason is optional, so why may be null.
bool refuse(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// The bounds are tested before the cast because converting a double outside the int range is
// undefined. Infinities become 0 and are not clamped.
int to_int(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(v);
}

// Reads the leading number and ignores what follows, so "12x" gives 12. Text without a number,
// with a plus sign in front, or too large for an int gives 0.
int parse_int(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    int out = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() ? out : 0;
}

int value_int(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        // Read as 64 bits first so that a large value is clamped and not cut: 3000000000 becomes
        // 2147483647.
        const auto n = v.get<std::int64_t>();
        if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return int(n);
    }
    if (v.is_number()) return to_int(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) return parse_int(v.get_ref<const std::string&>());
    return 0;
}

}  // namespace

// A row that is too short or is no list reads as 0, which callers cannot tell from a stored zero.
int cell_int(const nlohmann::json& row, std::size_t column) {
    if (!row.is_array() || column >= row.size()) return 0;
    return value_int(row[column]);
}

// Accepts a list, a single number or text with parts split by dots: "12.5" as text gives 12 and 5,
// while the number 12.5 gives only 12. Empty parts are skipped, so "3..4" gives two entries, but
// an unreadable part still adds a 0.
std::vector<int> cell_list(const nlohmann::json& row, std::size_t column) {
    std::vector<int> out;
    if (!row.is_array() || column >= row.size()) return out;
    const auto& v = row[column];
    if (v.is_array()) {
        for (const auto& e : v) out.push_back(value_int(e));
    } else if (v.is_number()) {
        out.push_back(value_int(v));
    } else if (v.is_string()) {
        std::string_view text = v.get_ref<const std::string&>();
        while (!text.empty()) {
            const auto dot = text.find('.');
            const auto part = text.substr(0, dot);
            if (!part.empty()) out.push_back(parse_int(part));
            if (dot == std::string_view::npos) break;
            text.remove_prefix(dot + 1);
        }
    }
    return out;
}

// The returned reference points into the table, or to the static default for a number out of
// range, so it must not outlive the table or a change to its list.
const SkillInfo& Tables::skill(int number) const {
    static const SkillInfo none{};
    return number >= 0 && std::size_t(number) < skills.size() ? skills[std::size_t(number)] : none;
}

const CardInfo& Tables::card(int number) const {
    static const CardInfo none{};
    return number >= 0 && std::size_t(number) < cards.size() ? cards[std::size_t(number)] : none;
}

std::optional<Tables> read_tables(const nlohmann::json& skill_rows, const nlohmann::json& card_rows, std::string* why) {
    if (!skill_rows.is_array()) return refuse(why, "the skill table is not a list"), std::nullopt;
    if (!card_rows.is_array()) return refuse(why, "the card table is not a list"), std::nullopt;
    Tables t;
    t.skills.reserve(skill_rows.size());
    // A malformed row is still stored, with zeros, because dropping it would shift the number of
    // every later skill.
    for (const auto& row : skill_rows) {
        SkillInfo s;
        s.ability = cell_int(row, 1);
        s.timing = cell_int(row, 2);
        s.flat = cell_int(row, 5);
        s.percent = cell_int(row, 6);
        s.move_grant = cell_int(row, 7);
        s.side = cell_int(row, 8);
        s.no_move = cell_int(row, 9) == 1;
        t.skills.push_back(s);
    }
    t.cards.reserve(card_rows.size());
    for (const auto& row : card_rows) {
        CardInfo c;
        c.cost = cell_int(row, 3);
        c.soul = cell_int(row, 5);
        c.skills = cell_list(row, 6);
        c.attack = cell_int(row, 7);
        c.health = cell_int(row, 8);
        // Any nonzero value marks a doll, whereas no_move above is set by exactly 1.
        c.doll = cell_int(row, 9) != 0;
        c.first = cell_int(row, 17);
        c.first_awake = cell_int(row, 18);
        c.late = cell_int(row, 19);
        c.playable = cell_int(row, 20);
        t.cards.push_back(std::move(c));
    }
    return t;
}

}  // namespace cpu
