// The model's stand-ins for what the card-effect engine would do: the end of the CPU's turn, the
// monster abilities and the spells it knows, each a fixed estimate (no chance), many of them worths
// put in the bonus counters or cards counted in the draw counters for the evaluation to weigh.
// Each ends with the death resolution.
//
// Where this model and the engine disagree, the model follows the engine, so that the CPU never
// plans with an effect that does not happen: ability 91 strikes the neighbours of its monster
// (the engine gives it no target), ability 149 does nothing (the engine has none), and spell card
// 313 brings card 258, as the engine's spell does.
#include "cpu/model.hpp"

#include "cpu/skills.hpp"

namespace cpu {

namespace {

// The change goes into last_buff and not into the default values, which is why ability 95 can wipe
// it again by zeroing the buffs.
void lasting(Place& p, int attack, int health) {
    p.last_buff[0] += attack;
    p.last_buff[1] += health;
}

// False for the player place and for a negative number, so callers can use it both to tell
// monsters from players and to detect that there is no source cell.
bool is_cell(int place) {
    return place >= 0 && place < k_cells;
}

// A monster written out in full, as some spells make them.
Place token(bool doll, int piece, int card, int attack, int health, std::initializer_list<int> skills = {}) {
    // All values come from the caller and the card table is not read. Piece and card are separate
    // arguments here, whereas make_monster puts the card number in piece.
    Place p;
    p.empty = false;
    p.doll = doll;
    p.piece = piece;
    p.card = card;
    p.attack_default = attack;
    p.health_default = health;
    for (int k : skills) p.skill.push(k);
    return p;
}

}  // namespace

// Builds a fresh piece from the card table without placing it. Callers assign the result over a
// cell, which replaces the whole place, flags and buffs included.
Place Model::make_monster(int card) const {
    const CardInfo& info = tables().card(card);
    Place p;
    p.empty = false;
    for (int k : info.skills) p.skill.push(k);
    p.doll = info.doll;
    // The piece id is the card number and the card value 0: a new monster is known by its card.
    p.piece = card;
    p.card = 0;
    p.attack_default = info.attack;
    p.health_default = info.health;
    return p;
}

// Works in two passes over both seats, abilities first and illness second, so the illness losses
// fall on the board the abilities have left. Deaths from both passes are resolved together at the
// end.
void Model::turn_end_effect(Board& b) const {
    const int own = player(), other = enemy();
    for (const int s : {own, other})
        for (int c = 0; c < k_cells; ++c) {
            // Asked again before each ability, because an earlier one in the same round may have
            // marked this monster dying.
            auto live = [&] { return b.at(s, c).live(); };
            if (!live()) continue;
            // Only monsters that already carry damage are hit; an undamaged one is passed over.
            if (s == own && b.at(s, c).skill.has(66))
                for (int x = 0; x < k_cells; ++x)
                    if (!b.at(other, x).empty && b.at(other, x).damage > 0) damage(b, 1, other, x, effect);
            if (live() && s == other && b.at(s, c).skill.has(123)) {
                bool alone = true;
                // The holder's own cell is skipped in the test, so it stays alive only while
                // another live monster stands on its seat.
                for (int x = 0; x < k_cells; ++x) alone = alone && (x == c || !b.at(other, x).live());
                if (alone) b.at(s, c).dying = true;
            }
            // The facing monster is emptied directly and not marked dying, so death_check runs
            // neither its death effects nor the reactions to its loss.
            if (live() && s == other && b.at(s, c).skill.has(236) && b.at(own, 2 - c).live())
                b.at(own, 2 - c).empty = true;
            if (live() && s == own && b.at(s, c).skill.has(154))
                for (int p = 0; p <= k_player_place; ++p)
                    if (b.at(own, p).live() && b.at(own, p).damage > 0) {
                        damage(b, -2, own, p, effect);
                        break;
                    }
        }
    for (const int s : {own, other})
        for (int c = 0; c < k_cells; ++c) {
            Place& m = b.at(s, c);
            if (!m.live()) continue;
            // The three tests are independent and add up: a monster with both illness and
            // di_illness gets -3/-3 in one turn end.
            if (m.skill.has(skill::illness)) lasting(m, -1, -1);
            if (m.skill.has(skill::di_illness)) lasting(m, -2, -2);
            if (m.skill.has(skill::tri_illness)) lasting(m, -3, -3);
        }
    death_check(b);
}

// Applies one ability for the CPU seat. Source and target are both optional: a case that needs a
// missing one does nothing, but death_check still runs at the end.
void Model::use_effect_card(Board& b, int ability, int source_cell, const std::optional<Target>& target) const {
    const int own = player(), other = enemy();
    const bool has_source = is_cell(source_cell);
    // A reference must bind to something, so without a source cell src refers to this throwaway
    // place. The cases test has_source before they use src.
    Place none;
    Place& src = has_source ? b.at(own, source_cell) : none;
    // Points into the board itself, so a case that overwrites or changes the place through b.at is
    // seen through t as well.
    Place* t = target ? &b.at(target->seat, target->place) : nullptr;
    auto each_cell = [&](auto f) {
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < k_cells; ++c) f(s, c);
    };
    switch (ability) {
        case 20:
            if (t) damage(b, 1, target->seat, target->place, effect);
            break;
        case 25:
            if (t) lasting(*t, 0, 1);
            break;
        // Spares the source alone. Without a valid source cell no cell matches the exception, and
        // every occupied cell on both seats is hit.
        case 38:
            each_cell([&](int s, int c) {
                if (!b.at(s, c).empty && !(s == own && c == source_cell)) damage(b, 2, s, c, effect);
            });
            break;
        case 63:
            for (int c = 0; c < k_cells; ++c)
                if (b.at(own, c).empty) b.at(own, c) = make_monster(257);
            break;
        // Unlike 63, this passes over the source cell even when it is empty.
        case 66:
            for (int c = 0; c < k_cells; ++c)
                if (c != source_cell && b.at(own, c).empty) b.at(own, c) = make_monster(31);
            break;
        case 77:
            if (t) t->skill.push(skill::palsy);
            break;
        case 89:
        case 254:
            // No card is drawn in the model: the counter is only given a worth later, by
            // field_value.
            b.draw[std::size_t(own)] += 1;
            break;
        case 90:
            if (has_source) lasting(src, 1, 1);
            break;
        case 91:
            // The engine's neighbour blast: from a side cell its own middle, the other middle and the
            // facing cell; from the middle every other occupied cell, seat 0 first.
            if (!has_source) break;
            if (source_cell == 1) {
                each_cell([&](int s, int c) {
                    if (!(s == own && c == 1) && !b.at(s, c).empty) damage(b, 2, s, c, effect);
                });
            } else {
                // From cell 0 these are own cell 1, the other seat's cell 1 and its cell 2.
                for (const Target n : {Target{own, 1}, Target{other, 1}, Target{other, 2 - source_cell}})
                    if (!b.at(n.seat, n.place).empty) damage(b, 2, n.seat, n.place, effect);
            }
            break;
        case 95:
            if (t) t->turn_buff = t->last_buff = {0, 0};
            break;
        case 99:
            if (has_source) lasting(src, 3, 0);
            break;
        // Marking the target dying, instead of emptying it, lets the closing death_check run its
        // death effects and the reactions.
        case 104:
            if (t) t->dying = true;
            break;
        // Death effects are looked up in the skill list at the moment of death, so a piece cleared
        // here no longer has any.
        case 114:
            if (t) t->skill.clear();
            break;
        case 129:
            if (has_source) src.skill.push(skill::haste);
            break;
        case 139:
            if (t) {
                // Both attack buffs must go along with the new default, or they would still count
                // on top of the 2. Health and its buffs are left alone.
                t->turn_buff[0] = 0;
                t->last_buff[0] = 0;
                t->attack_default = 2;
            }
            break;
        case 141:
            // The old occupant is overwritten, not killed, so its death effects do not run. An
            // empty target cell gets the monster too.
            if (t && is_cell(target->place)) b.at(target->seat, target->place) = make_monster(213);
            break;
        case 142:
            if (t) {
                damage(b, 2, target->seat, target->place, effect);
                lasting(*t, 3, 0);
            }
            break;
        case 143:
            if (t) lasting(*t, 2, 2);
            break;
        case 145:
            if (t) t->skill.push(skill::taunt);
            break;
        case 146:
            if (t) t->skill.push(skill::pierce);
            break;
        case 147:
            if (t) t->skill.push(skill::illness);
            break;
        case 162:
            // field_value subtracts the other seat's bonus, so taking 15 off it raises the CPU's
            // total by 15.
            b.bonus[std::size_t(other)] -= 15;
            break;
        case 167:
            b.draw[std::size_t(own)] += 2;
            break;
        case 169:
            if (t) damage(b, t->attack, target->seat, target->place, effect);
            break;
        case 179:
            if (has_source) damage(b, 3, own, source_cell, effect);
            damage(b, 3, other, k_player_place, effect);
            break;
        case 194:
            damage(b, 2, own, k_player_place, effect);
            break;
        case 232:
            if (has_source) lasting(src, 2, 0);
            break;
        case 233:
            if (t) damage(b, -4, target->seat, target->place, effect);
            break;
        case 236:
            if (t && is_cell(target->place)) b.at(other, target->place).dying = true;
            break;
        case 242:
            each_cell([&](int s, int c) {
                if (!b.at(s, c).empty) damage(b, 1, s, c, effect);
            });
            break;
        case 248:
            each_cell([&](int s, int c) {
                // Reaches dolls on both seats, the source included if it is one; an attack of
                // exactly 3 still qualifies.
                if (!b.at(s, c).empty && b.at(s, c).doll && b.at(s, c).attack <= 3) b.at(s, c).dying = true;
            });
            break;
        case 251:
            if (t) lasting(*t, 3, 0);
            break;
        case 282: {
            bool full = true;
            // Occupied is enough here: a monster marked dying but not yet removed still fills its
            // cell.
            for (int c = 0; c < k_cells; ++c) full = full && !b.at(other, c).empty;
            if (full && has_source) lasting(src, 3, 3);
            break;
        }
        case 284: {
            int changed = 0;
            each_cell([&](int s, int c) {
                if (!b.at(s, c).empty) {
                    // The source is counted and weakened like the rest. With four occupied cells,
                    // its own among them, it gets -1/-1 here and +4/+4 below, +3/+3 in all.
                    lasting(b.at(s, c), -1, -1);
                    ++changed;
                }
            });
            if (has_source) lasting(src, changed, changed);
            break;
        }
        case 291:
            b.at(own, k_player_place).attack += 2;
            break;
        case 298:
            // The counter may go below zero. With one card in hand and cards left in the deck, -1
            // is weighed as -(100 / 5) = -20.
            b.draw[std::size_t(own)] -= 1;
            break;
        default:
            // Every other id (149 among them: the engine has no such ability) changes nothing.
            break;
    }
    death_check(b);
}

// Casts a spell for the CPU seat in two steps: the monsters react first, then the spell acts. A
// monster the spell is about to remove therefore still gets its reaction. Bonus changes below
// adjust the worth of the cast, not the board.
void Model::use_spell_card(Board& b, int card, const std::optional<Target>& target) const {
    const int own = player(), other = enemy();
    int& bonus = b.bonus[std::size_t(own)];
    // 1. What the monsters on the board do when a spell is cast.
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < k_cells; ++c) {
            Place& x = b.at(s, c);
            if (x.empty) continue;
            if (x.skill.has(233)) lasting(x, 1, 1);
            // Takes away one taunt for each spell; a second copy in the list would remain.
            if (x.skill.has(86) && x.skill.has(skill::taunt)) x.skill.remove_first(skill::taunt);
            // Holders on either seat count, and each one strikes the CPU's player once. The cost
            // is the table's, so a card costing 3 triggers nothing.
            if (x.skill.has(247) && tables().card(card).cost >= 4) damage(b, 4, own, k_player_place, force_spell);
            if (x.skill.has(264) && s == other) b.bonus[std::size_t(other)] += 15;
            // Goes into turn_buff, unlike the lasting change of 233 above.
            if (x.skill.has(302) && s == own) x.turn_buff[0] += 3;
            if (x.skill.has(315) && s == own) b.at(own, k_player_place).attack += 2;
            if (x.skill.has(317) && s == own) b.draw[std::size_t(own)] += 1;
            if (x.skill.has(343) && s == other) x.last_buff[0] -= 3;
        }
    // 2. The spell. A spell that reads a target does nothing without one.
    Place* t = target ? &b.at(target->seat, target->place) : nullptr;
    // The zeros without a target are placeholders, not a real place; each case that reads ts or tp
    // first leaves when t is null.
    const int ts = target ? target->seat : 0, tp = target ? target->place : 0;
    // Visits occupied cells, those marked dying included, and tests each one just before calling
    // f.
    auto each_cell_of = [&](int seat, auto f) {
        for (int c = 0; c < k_cells; ++c)
            if (!b.at(seat, c).empty) f(c);
    };
    switch (card) {
        case 300:
            // Everything is marked dying first and resolved afterwards, so the death effects meet
            // a board where all monsters are already marked.
            for (int s = 0; s < 2; ++s) each_cell_of(s, [&](int c) { b.at(s, c).dying = true; });
            bonus -= 30;
            break;
        case 301:
            if (!t) break;
            lasting(*t, 2, 2);
            t->skill.push(skill::armor);
            break;
        case 302:
            each_cell_of(other, [&](int c) { damage(b, 3, other, c, force_spell); });
            break;
        case 304:
            if (!t) break;
            t->turn_buff[0] -= 2;
            // Written straight into the damage field, without going through damage() as the other
            // damaging spells do.
            t->damage += 2;
            break;
        case 306:
            if (!t) break;
            // The target decides the effect: a player's seat gains a draw, while a monster gets
            // the negative damage.
            if (tp == k_player_place)
                b.draw[std::size_t(ts)] += 1;
            else
                damage(b, -4, ts, tp, force_spell);
            break;
        case 307:
            if (!t) break;
            // Emptied, not marked dying, so the target leaves without death effects or reactions;
            // spells 322 and 341 mark it dying and do set them off.
            t->empty = true;
            bonus -= 15;
            break;
        case 310:
            if (!t || !is_cell(tp)) break;
            // The target goes to the cell facing it on the opposite seat: from seat 1, cell 0 to
            // seat 0, cell 2.
            control_change(b, ts, tp, 1 - ts, 2 - tp);
            bonus -= 20;
            break;
        case 312:
            each_cell_of(other, [&](int c) {
                damage(b, 1, other, c, force_spell);
                b.at(other, c).skill.push(skill::palsy);
            });
            damage(b, 1, other, k_player_place, force_spell);
            b.at(other, k_player_place).skill.push(skill::palsy);
            break;
        case 313: {
            if (!t || !is_cell(tp)) break;
            // The engine's spell brings card 258 (its values from the table) into the target cell.
            Place doll = make_monster(258);
            // Overrides the numbering of make_monster, which had put 258 in piece and 0 in card.
            doll.piece = 2;
            doll.card = 258;
            b.at(ts, tp) = doll;
            if (b.at(1 - ts, 2 - tp).live()) damage(b, 3, 1 - ts, 2 - tp, force_spell);
            break;
        }
        case 314:
            b.draw[std::size_t(own)] += 3;
            break;
        case 315:
            if (!t) break;
            t->empty = true;
            b.draw[std::size_t(other)] += 1;
            // Emptying the place leaves its card number readable. The worth turns on a cost of 4:
            // removing a card of cost 7 adds 24, one of cost 2 takes off 16.
            bonus += (tables().card(t->card).cost - 4) * 8;
            break;
        case 316:
            if (!t || !is_cell(tp)) break;
            *t = token(true, 2, 147, 1, 2);
            bonus -= 20;
            break;
        case 320:
            for (int s = 0; s < 2; ++s) each_cell_of(s, [&](int c) { damage(b, 4, s, c, force_spell); });
            break;
        case 321:
            if (!t) break;
            damage(b, 2, ts, tp, force_spell);
            damage(b, -2, own, k_player_place, force_spell);
            break;
        case 322:
        case 341:
            if (!t) break;
            t->dying = true;
            bonus -= 20;
            break;
        case 323:
            if (!t) break;
            lasting(*t, 3, -1);
            bonus -= 10;
            break;
        case 326: {
            int occupied = 0;
            // Counted before the row is cleared, since the penalty depends on it: with one cell
            // occupied it is (3 - 1) * 20 = 40, with a full row nothing.
            for (int c = 0; c < k_cells; ++c) occupied += !b.at(own, c).empty;
            bonus -= (3 - occupied) * 20;
            // The old row vanishes without death effects: the side cells are emptied and the
            // middle is overwritten, none of them marked dying.
            b.at(own, 0).empty = true;
            b.at(own, 2).empty = true;
            b.at(own, 1) = token(false, 1, 149, 12, 12, {skill::taunt, skill::camo, 216});
            break;
        }
        case 330:
            each_cell_of(own, [&](int c) { lasting(b.at(own, c), 2, 2); });
            bonus -= 20;
            break;
        case 331:
            // The division is in integers: an even turn gives 25 + 100 / 3 = 58, an odd one 25 +
            // 100 / 4 = 50. After turn 6 these fall to 8 and 0.
            bonus += 25 + 100 / (req_.now_turn % 2 + 3);
            if (req_.now_turn > 6) bonus -= 50;
            break;
        case 332:
            if (!t) break;
            // Whether the target is a doll is read before the damage; the draw does not depend on
            // the target dying.
            if (t->doll) b.draw[std::size_t(own)] += 1;
            damage(b, 2, ts, tp, force_spell);
            bonus -= 15;
            break;
        case 333:
            if (!t) break;
            if (tp == k_player_place) {
                damage(b, -2, ts, tp, force_spell);
                b.draw[std::size_t(own)] += 2;
            } else {
                lasting(*t, 2, 3);
                t->skill.push(skill::taunt);
            }
            break;
        case 334:
            if (!t) break;
            damage(b, 5, ts, tp, force_spell);
            if (tp == 1) {
                if (!b.at(other, 0).empty) damage(b, 1, ts, 0, force_spell);
                if (!b.at(other, 2).empty) damage(b, 1, ts, 2, force_spell);
            } else if (!b.at(other, 1).empty) {
                damage(b, 1, ts, 1, force_spell);
            }
            break;
        case 335:
            b.at(own, k_player_place).attack += 3;
            // With less than 2 damage on the player, a flat bonus of 10 is counted in place of the
            // negative damage.
            if (b.at(own, k_player_place).damage >= 2)
                damage(b, -2, own, k_player_place, force_spell);
            else
                bonus += 10;
            break;
        case 336:
            damage(b, -8, own, k_player_place, force_spell);
            break;
        case 337: {
            int filled = 0;
            for (int c = 0; c < k_cells; ++c)
                if (b.at(own, c).empty && !b.at(other, 2 - c).empty) {
                    b.at(own, c) = token(true, 1, 26, 3, 5);
                    ++filled;
                }
            if (filled == 1) bonus -= 40;
            break;
        }
        case 340:
            if (!t) break;
            damage(b, 3, ts, tp, force_spell);
            bonus -= 15;
            break;
        case 343:
            if (!t) break;
            damage(b, 8, ts, tp, force_spell);
            bonus -= 20;
            break;
        case 344:
            if (!t) break;
            // Aimed at the CPU's own seat, it counts as two draws. Aimed at the other, it is worth
            // 50 only when that deck holds at most one card; with two or more left nothing
            // changes.
            if (ts == own)
                b.draw[std::size_t(own)] += 2;
            else if (req_.deck_length[std::size_t(other)] <= 1)
                bonus += 50;
            break;
        default:
            break;
    }
    // Also reached when a spell stopped for want of a target, so deaths caused by the reactions of
    // the first step are still resolved.
    death_check(b);
}

}  // namespace cpu
