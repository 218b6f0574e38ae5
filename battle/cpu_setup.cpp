/*
 * Turns one row of the CPU table into a plain CpuLevel and, separately, adds its perk skills to a
 * hero. The reading needs only the tables of S_d, while the giving needs the hero already on the
 * board.
 */
#include "battle/cpu_setup.hpp"

#include "app/S_d.hpp"
#include "battle/Field_sprite.hpp"

#include <algorithm>

namespace battle {

using app::S_d;

namespace {

// CPU table columns: jewel, avatar, English name, Japanese name; perks and decks by level.
constexpr std::size_t k_name_ja = 0, k_jewel = 1, k_name_en = 2, k_avatar = 3;
// The level is added to these: level 1 reads perks in column 4 and its deck in column 19, level 5
// in columns 8 and 23.
constexpr std::size_t k_perks_before_level = 3, k_deck_before_level = 18;

// Each perk code gives a player skill or more mana; a code listed twice applies once.
struct Perk {
    int code;
    int skill;  // 0: none
    int mana;
};
constexpr Perk k_perks[] = {
    {1, 290, 0}, {2, 291, 0}, {3, 0, 1}, {4, 0, 2}, {5, 292, 0}, {6, 293, 0}, {7, 294, 0},
};

}  // namespace

CpuLevel read_cpu_level(int opponent, int level) {
    CpuLevel out;
    out.opponent = opponent;
    out.level = std::clamp(level, 1, k_cpu_levels);
    out.deck.assign(S_d::card_data().size(), 0);
    const app::Table& rows = S_d::cpu_data();
    if (opponent < 0 || std::size_t(opponent) >= rows.size()) return out;
    const app::Row& row = rows[std::size_t(opponent)];
    // The column lists one card number per copy, so a number listed twice counts 2. Numbers
    // outside the card table are skipped.
    for (int n : row.list(std::size_t(out.level) + k_deck_before_level))
        if (n >= 0 && std::size_t(n) < out.deck.size()) ++out.deck[std::size_t(n)];
    out.character = row.i(k_avatar);
    out.gem = row.i(k_jewel);
    out.name = S_d::english() ? row.s(k_name_en) : row.s(k_name_ja);
    const std::vector<int>& codes = row.list(std::size_t(out.level) + k_perks_before_level);
    // Walking the perk table instead of the row's codes fixes the order and drops repeats: codes
    // 4, 3, 3 give 3 mana.
    for (const Perk& p : k_perks) {
        if (std::find(codes.begin(), codes.end(), p.code) == codes.end()) continue;
        if (p.skill) out.perk_skills.push_back(p.skill);
        out.mana_bonus += p.mana;
    }
    return out;
}

void give_perk_skills(const CpuLevel& level, int seat) {
    auto hero = B_d::piece_at(seat, k_hero_place);
    if (!hero) return;
    // Appends without looking for duplicates, so call it once per hero.
    hero->default_skill.insert(hero->default_skill.end(), level.perk_skills.begin(), level.perk_skills.end());
}

}  // namespace battle
