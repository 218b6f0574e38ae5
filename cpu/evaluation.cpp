// Position evaluation: one integer worth of a board seen from the CPU seat. Every term is stored
// as an integer in the order given here; a trace, when asked for, lists each term.
#include "cpu/arithmetic.hpp"
#include "cpu/model.hpp"
#include "cpu/skills.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cpu {

namespace weight {
inline constexpr double attack = 0.3;       // base worth of a monster
inline constexpr double scale = 10;         // base worth of a monster
inline constexpr double percent = 0.01;     // percent worth per point
inline constexpr double middle = 1.05;      // a monster in place 1
inline constexpr double other_seat = 1.3;   // a monster of the other seat
inline constexpr int life = 6;              // per point of a player's remaining life
inline constexpr int other_attack = 20;     // per point of the other player's attack
inline constexpr int reach_start = 100;     // start of the CPU player's reach
inline constexpr int reach = 10;            // per point of the CPU player's usable attack
inline constexpr int defeat = 1000000;      // a player at 0 life or less
inline constexpr int draw_numerator = 100;  // an own draw is worth 100 / (hand + 4)
inline constexpr int draw_hand_offset = 4;
inline constexpr int other_draw = 15;       // per card the other seat draws
inline constexpr int empty_deck_draw = 50;  // per card drawn from an empty deck
}  // namespace weight

int base_worth(int attack, int remaining) {
    const long long product = (long long)(attack + 1) * (long long)(remaining + 1);
    // The root of a negative number is not a number, and a worth that is not a number stores as 0.
    if (product < 0) return 0;
    return store((double(attack) * weight::attack + std::sqrt(double(product))) * weight::scale);
}

int Model::monster_value(const Board& b, int seat, int cell) const {
    const Place& m = b.at(seat, cell);
    if (m.empty || m.dying) return 0;
    const int base = base_worth(m.attack, m.remaining());
    int worth = base;
    for (int k : m.skill) {
        const SkillInfo& s = tables().skill(k);
        if (s.flat != 0)
            worth += s.flat;
        else
            worth = store(double(worth) + double(base) * double(s.percent) * weight::percent);
    }
    return worth;
}

int Model::field_value(const Board& b, EvalTrace* trace) {
    ++ai_count;
    const int own = player(), other = enemy();
    int total = 0;
    bool free_cell_paid = false;
    auto note = [trace](int seat, int place, const char* what, int worth) {
        if (trace) trace->push_back({seat, place, what, worth});
    };
    for (int s = 0; s < 2; ++s) {
        for (int c = 0; c < k_cells; ++c) {
            const Place& m = b.at(s, c);
            if (m.empty) {
                if (!free_cell_paid && sapphire_worth > 0 && s == own) {
                    free_cell_paid = true;
                    total += sapphire_worth;
                    note(s, c, "free own cell", sapphire_worth);
                }
                continue;
            }
            const int base = base_worth(m.attack, m.remaining());
            int worth = base;
            bool taunt = false, palsy = false, pierce = false, armour = false;
            for (int k : m.skill) {
                const SkillInfo& info = tables().skill(k);
                if (info.flat != 0) {
                    worth += info.flat;
                } else {
                    // A keyword counts once; an Armor counts only before any armour.
                    bool silent = false;
                    if (k == skill::taunt) silent = std::exchange(taunt, true);
                    if (k == skill::palsy) silent = std::exchange(palsy, true);
                    if (k == skill::pierce) silent = std::exchange(pierce, true);
                    if (k == skill::armor) silent = armour;
                    if (!silent) worth = store(double(worth) + double(base) * double(info.percent) * weight::percent);
                }
                if (k == skill::armor || k == skill::di_armor || k == skill::super_armor) armour = true;
            }
            if (c == 1) worth = store(double(worth) * weight::middle);
            if (s == other) worth = store(double(worth) * weight::other_seat);
            total += s == own ? worth : -worth;
            note(s, c, "monster", s == own ? worth : -worth);
        }
        const Place& p = b.at(s, k_player_place);
        int worth = p.remaining() * weight::life;
        if (s == other) {
            worth += p.attack * weight::other_attack;
        } else {
            int reach = weight::reach_start;
            for (int c = 0; c < k_cells; ++c)
                if (!b.at(other, c).empty) reach = std::min(reach, b.at(other, c).remaining());
            worth += p.attack >= reach ? reach * weight::reach : p.attack * weight::reach;
        }
        if (p.remaining() <= 0) worth -= weight::defeat;
        total += s == own ? worth : -worth;
        note(s, k_player_place, "player", s == own ? worth : -worth);
    }
    const int draw_worth =
        weight::draw_numerator / (int(req_.hand[std::size_t(own)].size()) + weight::draw_hand_offset);
    int counters = b.draw[std::size_t(own)] * draw_worth - b.draw[std::size_t(other)] * weight::other_draw;
    if (req_.deck_length[std::size_t(own)] == 0) counters -= b.draw[std::size_t(own)] * weight::empty_deck_draw;
    if (req_.deck_length[std::size_t(other)] == 0) counters += b.draw[std::size_t(other)] * weight::empty_deck_draw;
    counters += b.bonus[std::size_t(own)] - b.bonus[std::size_t(other)];
    total += counters;
    note(-1, -1, "draws and bonuses", counters);
    return total;
}

}  // namespace cpu
