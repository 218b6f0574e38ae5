// One batch of damage and healing: every entry of the queue is adjusted by the keywords of its
// target and its source, carries out what the source's skills add (kills, splash, pierce, palsy),
// raises the reactions of every piece that cares, and shows its amount; only then do all amounts
// land together, so that every test within the batch reads the board as it stood at its start.
#include "engine/Ability.hpp"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace engine {

using battle::B_d;
using battle::make_args;
using std::nullopt;

namespace {

using Grid = std::array<std::array<int, 4>, 2>;

// No bounds check: seat must be 0 or 1 and place 0 to 3, which damage() makes sure of before it
// uses an entry's target.
int& at(Grid& g, int seat, int place) {
    return g[std::size_t(seat)][std::size_t(place)];
}

struct Reaction {
    int seat;
    int place;
    WorkRecord record;
};

// Counts copies, not monsters: a monster that lists the skill twice adds two, and both seats are
// included.
int skill_count_on_cells(int skill) {
    int n = 0;
    for_each_monster([&](int, int, const battle::Monster_spritePtr& m) {
        n += int(std::count(m->skill.begin(), m->skill.end(), skill));
    });
    return n;
}

}  // namespace

// Works in three passes: copy health and damage of the occupied slots, resolve the queue into
// total, then add total to the pieces. The damage field stays untouched until the last pass, but
// dead flags and palsy are written while the queue is resolved. The caller fills damage_array
// first and must not call next_play itself, because the end of this method schedules it.
void Ability::damage() {
    Grid total{}, health_before{}, damage_before{}, healed{};
    for (int seat = 0; seat < 2; ++seat)
        for (int place = 0; place < 4; ++place)
            if (auto p = B_d::piece_at(seat, place)) {
                at(health_before, seat, place) = p->health;
                at(damage_before, seat, place) = p->damage;
            }
    const int owner = B_d::turn_owner();
    std::vector<Reaction> reactions;

    // A reaction of the piece at (seat, place), dropped at its turn if that piece or skill is gone.
    auto react = [&](int ability, int seat, int place, int piece_id, int skill, battle::Arg c, battle::Arg d,
                     bool with_skill) {
        // Arguments three and four depend on the ability: the struck slot, the attacker's slot or,
        // for some hits on a player, nothing and the amount. The skill is added as a fifth only on
        // request.
        auto args = with_skill ? make_args({seat, place, c, d, skill}) : make_args({seat, place, c, d});
        reactions.push_back({seat, place, trigger_record(ability, seat, std::move(args), piece_id, skill)});
    };
    // Every skill of that timing on the monsters that pass, seat 0 first, cells 0 to 2.
    auto react_board = [&](int when, const std::function<bool(int seat, int cell)>& ok) {
        for_each_monster([&](int seat, int cell, const battle::Monster_spritePtr& m) {
            if (!ok(seat, cell)) return;
            for (int s : m->skill)
                if (timing_of_skill(s) == when)
                    react(ability_of_skill(s), seat, cell, m->total_field_number, s, nullopt, nullopt, true);
        });
    };

    // Splash and pierce append to the queue while it is resolved; they are taken in their turn.
    for (std::size_t qi = 0; qi < damage_array.size(); ++qi) {
        // A copy, not a reference: the push_back calls below can reallocate the queue and would
        // leave a reference dangling.
        const DamageEntry e = damage_array[qi];
        if (!battle::valid_seat(e.seat) || e.place < 0 || e.place > 3) continue;
        auto target = B_d::piece_at(e.seat, e.place);
        if (!target) continue;
        auto target_monster = e.place < 3 ? monster_at(e.seat, e.place) : nullptr;
        const bool on_cell = e.place < 3;

        battle::Monster_spritePtr source;
        int source_seat = -1, source_cell = -1;
        // The source is found by its piece id at this moment. Without an id, with -1 for a player,
        // or when the id is on no cell, source stays null and everything its skills would add is
        // skipped.
        if (e.source_piece && *e.source_piece >= 0)
            if (auto c = cell_of(*e.source_piece)) {
                source_seat = (*c)[0];
                source_cell = (*c)[1];
                source = monster_at(source_seat, source_cell);
            }
        const bool heal = e.is_heal();
        const bool blow = e.type == damage_type::monster_blow || e.type == damage_type::player_blow;

        int amount = e.amount;
        if (!heal && amount > 0) {
            // Each copy on the board adds 2, before the guards below are tested. A hit of 3 with
            // one copy out becomes 5, which unbreakable then cancels, though a plain 3 would have
            // passed.
            amount += 2 * skill_count_on_cells(skill::all_damage_up);
            if (target->has_skill(skill::invincible)) amount = 0;
            if (target->has_skill(skill::spellproof) &&
                (e.type == damage_type::player_blow || e.type == damage_type::spell))
                amount = 0;
            if (amount >= 5 && target->has_skill(skill::unbreakable)) amount = 0;
            // Phantom cuts both ways for blows, those it takes and those it deals; it does not
            // stop spells or abilities.
            if (blow && target->has_skill(skill::phantom)) amount = 0;
            if (blow && source && source->has_skill(skill::phantom)) amount = 0;
            int armour = 0;
            if (target->has_skill(skill::super_armor))
                armour = 3;
            else if (target->has_skill(skill::heavy_armor))
                armour = 2;
            else if (target->has_skill(skill::armor))
                armour = 1;
            if (armour > 0) {
                amount -= armour;
                target->add_shield();
            }
            amount = std::max(amount, 0);
        } else if (heal) {
            amount = -std::abs(amount);
            // The cap reads the damage of the batch's start, less what earlier heals of this batch
            // already took: two heals of one piece must not lift it above its health.
            const int cap = at(damage_before, e.seat, e.place) - at(healed, e.seat, e.place);
            // With 3 damage at the start, two heals of 2 give -2 and then -1, because the first
            // leaves a cap of 1 for the second.
            if (-amount > cap) amount = -cap;
            at(healed, e.seat, e.place) -= amount;
        } else {
            amount = 0;
        }

        if (!heal && amount > 0 && source && target_monster) {
            // The flag is set even when the amount alone would not kill; a hit reduced to 0 never
            // gets here.
            if (source->has_skill(skill::deadly)) target_monster->dead = true;
            if (source->has_skill(skill::cleave) && source_seat == owner && e.type == damage_type::monster_blow &&
                e.amount > 1) {
                // Half of the raw amount, rounded down: 5 gives 2, and 1 is refused above because
                // it would give 0. The splash entry has no source and is not a blow, so it cannot
                // splash again; it meets its own target's armour when its turn comes.
                const int splash = e.amount / 2;
                const std::vector<int> lanes = e.place == 1 ? std::vector<int>{0, 2} : std::vector<int>{1};
                for (int cell : lanes)
                    if (B_d::piece_at(e.seat, cell))
                        damage_array.push_back({splash, e.seat, cell, damage_type::ability, nullopt});
            }
            if (source->has_skill(skill::pierce) && source_seat == owner) {
                // The room is the health left at the start of the batch. Health 4 with 1 damage
                // leaves 3, so a hit of 5 keeps 3 here and queues 2 for the player of that seat.
                // Earlier entries of the batch do not lessen it.
                const int room = std::max(0, at(health_before, e.seat, e.place) - at(damage_before, e.seat, e.place));
                const int excess = amount - room;
                if (excess > 0) {
                    amount = room;
                    damage_array.push_back({excess, e.seat, 3, damage_type::monster_blow, nullopt});
                }
            }
            const int sid = source->total_field_number;
            if (source->has_skill(skill::acts_again) && source_seat == owner)
                react(ability_id::acts_again, source_seat, source_cell, sid, skill::acts_again, nullopt, nullopt,
                      false);
            if (source->has_skill(skill::dollmaker))
                react(ability_id::make_doll, source_seat, source_cell, sid, skill::dollmaker, e.seat, e.place, false);
        }
        // Tested anew because pierce may have cut the amount to 0; unlike the block above, this
        // one also applies to hits on a player.
        if (!heal && amount > 0 && source) {
            const int sid = source->total_field_number;
            if (source->has_skill(skill::paralyzing)) target->enchant_skill.push_back({skill::palsy, 100});
            if (source->has_skill(skill::withering_strike) && on_cell)
                react(ability_of_skill(skill::withering_strike), source_seat, source_cell, sid, skill::withering_strike,
                      e.seat, e.place, false);
            if (source->has_skill(skill::double_strike) && e.type == damage_type::monster_blow && source != target)
                react(ability_id::double_strike, source_seat, source_cell, sid, skill::double_strike, e.seat, e.place,
                      false);
            if (!on_cell) {
                if (source->has_skill(skill::lifelink_player))
                    react(ability_id::heal_own_player, source_seat, source_cell, sid, skill::lifelink_player, nullopt,
                          amount, false);
                if (source->has_skill(skill::draw_on_player_hit))
                    react(ability_id::draw_on_player_hit, source_seat, source_cell, sid, skill::draw_on_player_hit,
                          nullopt, amount, false);
            }
        }
        if (!heal && amount > 0) {
            const int tid = target->total_field_number;
            for (int s : target->skill) {
                if (timing_of_skill(s) == timing::damaged)
                    react(ability_of_skill(s), e.seat, e.place, tid, s, nullopt, nullopt, true);
                if (s == skill::fragile && target_monster && blow) target_monster->dead = true;
                // Compares the amount after armour: a hit of 5 on a piece with armor counts as 4
                // and still sets this off.
                if (s == skill::breaks_under_four && amount >= 4)
                    react(ability_id::lose_skills, e.seat, e.place, tid, skill::breaks_under_four, nullopt, nullopt,
                          true);
            }
            if (on_cell) {
                react_board(timing::other_damaged,
                            [&](int seat, int cell) { return !(seat == e.seat && cell == e.place); });
                if (e.seat != owner)
                    react_board(timing::ally_damaged_off_turn,
                                [&](int seat, int cell) { return seat == e.seat && cell != e.place; });
            } else {
                react_board(timing::own_player_damaged, [&](int seat, int) { return seat == e.seat; });
            }
            if (const auto attack = B_d::now_attack(); attack.size() >= 4) {
                const int ability = ability_of_skill(skill::guardian_strike);
                for_each_monster([&](int seat, int cell, const battle::Monster_spritePtr& m) {
                    if (seat == attack[0] || cell == attack[3]) return;
                    for (int s : m->skill)
                        if (s == skill::guardian_strike)
                            react(ability, seat, cell, m->total_field_number, skill::guardian_strike, attack[0],
                                  attack[1], true);
                });
                // Cleared so that later hits, in this batch or after it, raise no second guardian
                // strike for the same attack. The loop above reads its own copy.
                B_d::mut_now_attack().clear();
            }
        }
        if (heal && amount < 0 && on_cell) react_board(timing::healed, [](int, int) { return true; });

        if (target->damage_text) target->damage_text->damage(amount, heal);
        at(total, e.seat, e.place) += amount;
    }
    damage_array.clear();

    // Pushed before the reactions, which go in front of it, so it runs after them.
    push(record(step::after_damage, 0, nullptr, 0));
    // Pushed at the front one after another, so the list runs backwards: the turn owner's pieces
    // first, cell 0 to 2, then the other seat's.
    std::stable_sort(reactions.begin(), reactions.end(), [owner](const Reaction& a, const Reaction& b) {
        if (a.seat != b.seat) return owner == 0 ? a.seat > b.seat : a.seat < b.seat;
        // A player, at place 3, sorts first here and so runs after the monsters of its seat. Equal
        // places keep their order, so of one piece's reactions the last raised runs first.
        return a.place > b.place;
    });
    for (auto& r : reactions) push(std::move(r.record));

    for (int seat = 0; seat < 2; ++seat)
        for (int place = 0; place < 4; ++place)
            if (auto p = B_d::piece_at(seat, place)) {
                // A heal's total is negative and lowers damage; change_status follows even for
                // pieces whose total is 0.
                p->damage += at(total, seat, place);
                p->change_status();
            }
    after(0.6, [this] { next_play(); });
}

}  // namespace engine
