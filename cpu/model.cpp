// The model's primitive rules: the recomputation of attack and health with the board's auras,
// damage with its modifiers, moves and changes of seat, and what the CPU seat may do.
#include "cpu/model.hpp"

#include "cpu/skills.hpp"

#include <algorithm>

namespace cpu {

namespace {

// The facing cell of seat s, cell c is the other seat's cell 2 - c.
Place& facing(Board& b, int seat, int cell) {
    return b.at(1 - seat, 2 - cell);
}

}  // namespace

// Runs in two passes because auras write into other cells: zeroing inside the main loop would wipe
// what an earlier cell had already given a later one. The sums start from the defaults each time,
// so repeated calls do not pile up.
void Model::buff_update(Board& b, bool end) const {
    for (auto& side : b.f)
        for (int c = 0; c < k_cells; ++c) {
            side[std::size_t(c)].attack = 0;
            side[std::size_t(c)].health = 0;
        }
    // Whole thirds only: 2 cards give 0, 7 cards give 2.
    const int other_hand_third = int(req_.hand[std::size_t(enemy())].size()) / 3;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < k_cells; ++c) {
            Place& u = b.at(s, c);
            if (u.empty) continue;
            const auto& sk = u.skill;
            const int turn_a = end ? 0 : u.turn_buff[0], turn_h = end ? 0 : u.turn_buff[1];
            // 1 to 3: defaults and buffs; 219 counts the buffs twice, 220 negatively.
            u.attack += u.attack_default + u.last_buff[0] + turn_a;
            u.health += u.health_default + u.last_buff[1] + turn_h;
            // With a default of 4 and buffs of 3, a plain monster has 7, a 219 holder 4 + 3 + 3 =
            // 10 and a 220 holder 4 + 3 - 6 = 1.
            if (sk.has(219)) {
                u.attack += u.last_buff[0] + turn_a;
                u.health += u.last_buff[1] + turn_h;
            }
            if (sk.has(220)) {
                u.attack -= 2 * (u.last_buff[0] + turn_a);
                u.health -= 2 * (u.last_buff[1] + turn_h);
            }
            // 4: the other seat's 210 weakens the CPU's monsters by a third of the other hand.
            if (sk.has(210) && s == enemy() && other_hand_third != 0)
                for (int x = 0; x < k_cells; ++x) {
                    Place& m = b.at(player(), x);
                    if (m.empty) continue;
                    // The weakening is treated like a buff, so 219 doubles it and 220 turns it
                    // round: with a third of 2, a plain monster loses 2, a 219 holder loses 4 and
                    // a 220 holder gains 2.
                    if (m.skill.has(219))
                        m.attack -= 2 * other_hand_third;
                    else if (m.skill.has(220))
                        m.attack += other_hand_third;
                    else
                        m.attack -= other_hand_third;
                }
            if (sk.has(69))
                for (int x = 0; x < k_cells; ++x)
                    if (x != c) b.at(s, x).attack += 2;
            if (sk.has(147)) facing(b, s, c).attack -= 1;
            // Helps direct neighbours: the middle cell strengthens both edges, an edge only the
            // middle.
            if (sk.has(150)) {
                if (c == 1) {
                    b.at(s, 0).attack += 1;
                    b.at(s, 2).attack += 1;
                } else {
                    b.at(s, 1).attack += 1;
                }
            }
            // Only the first occupied cell in the order 0, 1, 2 gains, the holder's own cell left
            // out.
            if (sk.has(151))
                for (int x = 0; x < k_cells; ++x)
                    if (x != c && !b.at(s, x).empty) {
                        b.at(s, x).attack += 1;
                        break;
                    }
            // Exactly 1 health left. The health sum is already final here, since no aura in this
            // loop changes another monster's health.
            if (sk.has(125) && u.health - u.damage == 1) u.attack += 2;
            if (sk.has(99)) facing(b, s, c).attack -= 2;
            if (sk.has(336) && c != 1) u.attack += 2;
            if (sk.has(347)) {
                bool hurt = false;
                for (int x = 0; x < k_cells; ++x) hurt = hurt || (!b.at(1 - s, x).empty && b.at(1 - s, x).damage > 0);
                if (hurt) u.attack += 3;
            }
            // Each seat showing card 168 adds 3, once however many copies stand there, and then 3
            // is taken off: one seat nets 0, both seats net 3.
            if (sk.has(242)) {
                for (int seat = 0; seat < 2; ++seat) {
                    bool found = false;
                    for (int x = 0; x < k_cells; ++x)
                        found = found || (!b.at(seat, x).empty && b.at(seat, x).card == 168);
                    if (found) u.attack += 3;
                }
                u.attack -= 3;
            }
            if (sk.has(344) && u.damage > 0) u.attack += 3;
            if (sk.has(112) && !facing(b, s, c).empty) u.attack += 4;
            if (sk.has(78) && c == 1) u.attack += 2;
            if (sk.has(255) && s == enemy()) u.attack += 3;
            if (u.attack <= 0) u.attack = 0;
            // The mark is only ever set here, so one left by damage survives a recomputation.
            // Nothing is removed from the board.
            if (u.damage >= u.health) u.dying = true;
        }
}

// Works out the final amount in a, lets the monsters react, and only then writes it to the target.
// It relies on the health from the last buff_update, and buffs changed here show in attack and
// health only after the next one. A monster that runs out of health is marked dying but stays in
// its cell.
void Model::damage(Board& b, int amount, int seat, int place, int kind, int source) const {
    Place& t = b.at(seat, place);
    const bool fight = kind == combat || kind == player_combat;
    const bool from_piece = source != -1;
    int a = amount;
    // 1. Modifiers of a blow.
    if (a > 0) {
        // Holders on both sides count, and repeated copies add up: two single copies turn a blow
        // of 3 into 7. This comes before the immunities, so they cancel the bonus too.
        for (const auto& side : b.f)
            for (int c = 0; c < k_cells; ++c)
                if (!side[std::size_t(c)].empty) a += 2 * side[std::size_t(c)].skill.count(170);
        if (t.skill.has(skill::invincible)) a = 0;
        if (t.skill.has(361) && (kind == player_combat || kind == force_spell)) a = 0;
        // Tested after the 170 bonus: a blow of 4 raised to 6 is cancelled, a plain 4 goes
        // through.
        if (a >= 5 && t.skill.has(132)) a = 0;
        if (fight && t.skill.has(23)) a = 0;
        // A 23 on the attacker cancels the fight just as one on the target does.
        if (fight && source != 0 && source != -1)
            if (auto at = detect_monster_position(b, source); at && b.at(at->seat, at->place).skill.has(23)) a = 0;
        // Each armour subtracts; the result is not floored, so a small blow can heal.
        if (t.skill.has(skill::armor)) a -= 1;
        // The armours stack: 4 against all three becomes 4 - 1 - 2 - 3 = -2, which is then handled
        // as healing.
        if (t.skill.has(skill::di_armor)) a -= 2;
        if (t.skill.has(skill::super_armor)) a -= 3;
        // These three ask for a blow that is still above 0 after the armour, so a fully absorbed
        // one sets nothing off.
        if (a > 0 && t.skill.has(226)) t.last_buff[0] += 3;
        if (a > 0 && t.skill.has(122)) t.skill.push(skill::palsy);
        if (a > 0 && t.skill.has(353)) b.bonus[std::size_t(seat)] -= 20;
    }
    // 2. Healing never takes damage below 0.
    if (a < 0 && -a > t.damage) a = -t.damage;
    // 3. What the dealing monster adds to a blow on a monster.
    if (from_piece && a > 0 && place < k_player_place) {
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < k_cells; ++c) {
                const Place& src = b.at(s, c);
                if (src.empty || src.piece != source) continue;
                if (src.skill.has(163)) t.dying = true;
                // The two changes cancel out while the turn buff counts. Once buff_update is
                // called with end set, only the -1 to attack and health is left.
                if (src.skill.has(321)) {
                    t.turn_buff[0] += 1;
                    t.turn_buff[1] += 1;
                    t.last_buff[0] -= 1;
                    t.last_buff[1] -= 1;
                }
                // Half of the amount asked for, not of the modified blow, rounded down: 5 gives 2.
                // The splash is passed on as an effect without a source, so it cannot splash
                // again.
                if (s == player() && src.skill.has(239) && kind == combat && amount > 1) {
                    const int splash = amount / 2;
                    if (place == 1) {
                        for (int x : {0, 2})
                            if (!b.at(seat, x).empty) damage(b, splash, seat, x, effect);
                    } else if (!b.at(seat, 1).empty) {
                        damage(b, splash, seat, 1, effect);
                    }
                }
                // Works only for the seat whose turn it is. With health 4, damage 1 and a blow of
                // 5, three points fit: the monster takes 3 and its player the remaining 2. That
                // second call names no source, so the dealer's own additions are not applied
                // twice.
                if (src.skill.has(skill::pierce) && s == req_.now_turn % 2) {
                    const int excess = a - (t.health - t.damage);
                    if (excess > 0) {
                        a -= excess;
                        damage(b, excess, seat, k_player_place, combat);
                    }
                }
            }
    }
    // 4. A blow on a player by a 231 holder draws the CPU a card.
    if (from_piece && a > 0 && place == k_player_place)
        for (const auto& side : b.f)
            for (int c = 0; c < k_cells; ++c) {
                const Place& src = side[std::size_t(c)];
                if (!src.empty && src.piece == source && src.skill.has(231)) b.draw[std::size_t(player())] += 1;
            }
    // 5. Reactions to a blow.
    if (a > 0)
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < k_cells; ++c) {
                Place& x = b.at(s, c);
                if (x.empty) continue;
                if (s == seat && place == k_player_place) x.last_buff[0] += x.skill.count(82);
                if (&x == &t && fight && x.skill.has(284)) x.dying = true;
                if (s == enemy() && c != place) x.last_buff[0] += x.skill.count(90);
            }
    // 6. Reactions to a monster being healed.
    if (a < 0 && place < k_player_place)
        for (auto& side : b.f)
            for (int c = 0; c < k_cells; ++c) {
                Place& x = side[std::size_t(c)];
                if (x.empty) continue;
                // Each ability the tables time to a healing is worth 2 attack, so a monster with
                // two of them gains 4.
                int healed = 0;
                for (int k : x.skill) healed += tables().skill(k).timing == skill::timing_healed;
                x.last_buff[0] += 2 * healed;
            }
    t.damage += a;
    if (t.damage < 0) t.damage = 0;
    if (t.damage >= t.health) t.dying = true;
}

// Overwrites the destination without looking, so the caller must pass an empty cell that differs
// from the start. The action and turn counts travel with the monster, unlike in control_change.
// Attack and health stay as they were until the next buff_update.
void Model::move_field(Board& b, int from_seat, int from_cell, int to_seat, int to_cell) const {
    b.at(to_seat, to_cell) = b.at(from_seat, from_cell);
    b.at(from_seat, from_cell) = empty_place();
    Place& m = b.at(to_seat, to_cell);
    Place& f = facing(b, to_seat, to_cell);
    if (!f.empty && f.skill.has(149)) damage(b, 3, to_seat, to_cell, effect);
    if (m.skill.has(168)) {
        m.last_buff[0] -= 3;
        m.last_buff[1] -= 3;
    }
    if (m.skill.has(191)) m.last_buff[0] += 2;
    // Not tied to the mover's survival: it strikes back even when the 149 blow above has just
    // marked it dying.
    if (m.skill.has(192) && !f.empty) damage(b, 3, 1 - to_seat, 2 - to_cell, effect);
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < k_cells; ++c) {
            Place& x = b.at(s, c);
            if (!x.empty && x.skill.has(206) && s != to_seat && c != to_cell) damage(b, 2, to_seat, to_cell, effect);
            if (!x.empty && x.skill.has(63) && &x != &m) {
                x.last_buff[0] += 1;
                x.last_buff[1] += 1;
            }
        }
}

void Model::control_change(Board& b, int from_seat, int from_place, int to_seat, int to_place) {
    Place moved = b.at(from_seat, from_place);
    // With the turn count at 0, move_enable turns the monster down unless it has haste.
    moved.action_count = 0;
    moved.turn_count = 0;
    b.at(from_seat, from_place) = empty_place();
    b.at(to_seat, to_place) = moved;
}

std::optional<Target> Model::detect_monster_position(const Board& b, int piece) {
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < k_cells; ++c)
            if (b.at(s, c).piece == piece) return Target{s, c};
    return std::nullopt;
}

// Does not test whether the cell is empty; attack_selectable and move_selectable do that before
// they call it.
bool Model::move_enable(const Board& b, int cell) const {
    const Place& m = b.at(player(), cell);
    if (!m.skill.has(skill::haste) && m.turn_count == 0) return false;
    // The engine lets a monster act only while its count is 0 (or below): so does the model.
    if (m.action_count >= 1 || m.acted == 1) return false;
    return !m.skill.has(skill::immovable) && !m.skill.has(skill::palsy);
}

bool Model::attack_enable(const Board& b, int cell) const {
    const Place& m = b.at(player(), cell);
    return move_enable(b, cell) && m.attack > 0 && m.attack_allowed;
}

// Taunts decide first: if a taunting monster is in reach, only such monsters may be attacked, and
// the player may not. Otherwise every occupied cell in reach is open, and the player too, even
// with monsters standing in front.
std::array<bool, 4> Model::attack_selectable(const Board& b, int place) const {
    std::array<bool, 4> out{};
    const Place& a = b.at(player(), place);
    // The player's own place has no turn or action count checked here, only its attack and palsy.
    if (place < k_player_place) {
        if (a.empty || !attack_enable(b, place)) return out;
    } else if (a.attack <= 0 || a.skill.has(skill::palsy)) {
        return out;
    }
    const int other = enemy();
    // An attacker with 64 can hit no monster, so taunts do not bind it either. One with 95 cannot
    // hit a monster of lower attack: at attack 5 it reaches a 5 but not a 4.
    auto out_of_reach = [&](const Place& d) { return (a.skill.has(95) && a.attack > d.attack) || a.skill.has(64); };
    std::array<int, 3> range{};
    int n = 0;
    // An edge cell reaches the middle and the cell facing it: from 0 that is 1 and 2, from 2 it is
    // 1 and 0. The middle and the player's place reach all three.
    if (place == 0 || place == 2) {
        range[0] = 1;
        range[1] = 2 - place;
        n = 2;
    } else {
        range = {0, 1, 2};
        n = 3;
    }
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const Place& d = b.at(other, range[std::size_t(i)]);
        if (!d.empty && d.skill.has(skill::taunt) && !out_of_reach(d))
            any = out[std::size_t(range[std::size_t(i)])] = true;
    }
    if (any) return out;
    for (int i = 0; i < n; ++i) {
        const Place& d = b.at(other, range[std::size_t(i)]);
        if (!d.empty && !out_of_reach(d)) out[std::size_t(range[std::size_t(i)])] = true;
    }
    out[k_player_place] = true;
    return out;
}

Model::Moves Model::move_selectable(const Board& b, int cell) const {
    Moves out;
    const Place& m = b.at(player(), cell);
    if (m.empty || !move_enable(b, cell)) return out;
    // The tables can forbid moving for any ability, on top of the immovable and palsy tests in
    // move_enable.
    for (int k : m.skill)
        if (tables().skill(k).no_move) return out;
    // The code matches the plan steps, where 5 to 7 mean a move. At most two are added, from the
    // middle to both edges, which is all the array holds.
    auto add = [&](int to) { out.m[std::size_t(out.n++)] = {cell, 5 + to}; };
    if (cell == 1) {
        if (b.at(player(), 0).empty) add(0);
        if (b.at(player(), 2).empty) add(2);
    } else if (b.at(player(), 1).empty) {
        add(1);
    }
    return out;
}

}  // namespace cpu
