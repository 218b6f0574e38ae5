// Death resolution in the model: the dead leave the board, the CPU seat's first, each with the death
// effects of its own skills and the reactions of the living, unless a 262 holder stands on the board.
#include "cpu/model.hpp"

namespace cpu {

namespace {

// Looks at the cells of both seats and not at the player places. It reads the board as it stands,
// so the answer can change between two deaths of one pass.
bool any_live_with(const Board& b, int skill) {
    for (const auto& side : b.f)
        for (int c = 0; c < k_cells; ++c)
            if (side[std::size_t(c)].live() && side[std::size_t(c)].skill.has(skill)) return true;
    return false;
}

// Adds to the lasting buffs, so negative amounts lower them; attack_default and health_default
// stay as they were.
void lasting(Place& p, int attack, int health) {
    p.last_buff[0] += attack;
    p.last_buff[1] += health;
}

}  // namespace

// Deaths are resolved one by one in cell order, and effects change the board at once, so a later
// death meets whatever an earlier one left behind.
void Model::death_check(Board& b) const {
    buff_update(b);
    for (const int s : {player(), enemy()}) {
        const int other = 1 - s;
        for (int c = 0; c < k_cells; ++c) {
            if (!b.at(s, c).dying) continue;
            // The dead piece's skills as it died: the cell may be taken over by 244 below.
            const SkillList dead = b.at(s, c).skill;
            // Only the flags change: the place keeps its other values, and the 108 reaction below
            // reads the card number out of this cell. The cell is vacated before the 262 test, so
            // a holder elsewhere stops the effects and reactions but not the removal.
            b.at(s, c).empty = true;
            b.at(s, c).dying = false;
            if (any_live_with(b, 262)) continue;
            // Cells face each other crosswise: 0 faces 2 and 1 faces 1. The facing place is read
            // anew at each use, since an earlier effect may have changed it.
            auto facing = [&]() -> Place& { return b.at(other, 2 - c); };
            // The death effects, in this order.
            if (dead.has(334) && facing().live() && facing().doll) damage(b, 2, other, 2 - c, effect);
            if (dead.has(244) && facing().live()) control_change(b, other, 2 - c, s, c);
            if (dead.has(97)) b.at(other, k_player_place).attack += 2;
            if (dead.has(339))
                for (int t = 0; t < 2; ++t)
                    for (int x = 0; x < k_cells; ++x)
                        if (b.at(t, x).live() && b.at(t, x).doll) damage(b, 1, t, x, effect);
            if (dead.has(320)) {
                const auto& around = area(s, c);
                for (int i = 0; i < around.n; ++i) {
                    // A code packs seat and place as seat * 4 + place: 6 is seat 1, place 2.
                    const int code = around.code[std::size_t(i)];
                    if (b.at(code / 4, code % 4).live()) damage(b, 2, code / 4, code % 4, effect);
                }
            }
            if (dead.has(279))
                for (auto& side : b.f)
                    for (int x = 0; x < k_cells; ++x)
                        if (side[std::size_t(x)].live()) lasting(side[std::size_t(x)], -2, 0);
            // Unlike 339 above, this asks only that the cell is not empty, so a doll already
            // marked dying is included.
            if (dead.has(276))
                for (int t = 0; t < 2; ++t)
                    for (int x = 0; x < k_cells; ++x)
                        if (!b.at(t, x).empty && b.at(t, x).doll) damage(b, 1, t, x, effect);
            if (dead.has(198))
                for (int t = 0; t < 2; ++t)
                    for (int p = 0; p <= k_player_place; ++p)
                        if (b.at(t, p).live()) damage(b, 2, t, p, effect);
            if (dead.has(271) && facing().live() && !facing().doll) damage(b, 2, other, 2 - c, effect);
            if (dead.has(222) && facing().live()) damage(b, 1, other, 2 - c, effect);
            // The second part of 198: a facing monster still live after the 2 dealt to every live
            // place is dealt 3 more.
            if (dead.has(198) && facing().live()) damage(b, 3, other, 2 - c, effect);
            if (dead.has(267)) b.bonus[std::size_t(s)] += 40;
            if (dead.has(310)) damage(b, -3, other, k_player_place, effect);
            if (dead.has(266)) damage(b, 10, s, k_player_place, effect);
            if (dead.has(300))
                for (int x = 0; x < k_cells; ++x)
                    if (b.at(other, x).live()) damage(b, 1, other, x, effect);
            if (dead.has(364))
                for (int x = 0; x < k_cells; ++x)
                    if (b.at(s, x).live()) lasting(b.at(s, x), 2, 2);
            // The reactions of the living, seat 0 first.
            for (int t = 0; t < 2; ++t)
                for (int x = 0; x < k_cells; ++x) {
                    // Side s lost the piece, so t == s picks its own side and t != s the opposing
                    // one. A piece taken over by 244 stands on side s by now.
                    auto live = [&] { return b.at(t, x).live(); };
                    auto has = [&](int k) { return live() && b.at(t, x).skill.has(k); };
                    if (has(164) && t == s) b.draw[std::size_t(s)] += 1;
                    if (has(108) && b.at(s, c).card == 35) lasting(b.at(t, x), 3, 0);
                    if (has(212) && t != s) damage(b, 2, s, k_player_place, effect);
                    if (has(229)) lasting(b.at(t, x), 0, 1);
                    if (has(245) && t != s) lasting(b.at(t, x), 1, 0);
                    if (has(324) && t == s) lasting(b.at(t, x), 1, 1);
                    if (has(331) && t != s) lasting(b.at(t, x), 2, 0);
                }
        }
        buff_update(b);
    }
    // A piece marked dying after the loop has passed its cell, such as one of the first seat's
    // during the second seat's deaths, is emptied here without death effects or reactions.
    for (auto& side : b.f)
        for (int c = 0; c < k_cells; ++c)
            if (side[std::size_t(c)].dying) {
                side[std::size_t(c)].empty = true;
                side[std::size_t(c)].dying = false;
            }
    buff_update(b);
}

}  // namespace cpu
