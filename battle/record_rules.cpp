// The rules of an action record, and the rule half of its applier, for every client alike.
#include "battle/record_rules.hpp"

#include "app/S_d.hpp"
#include "battle/Monster_sprite.hpp"
#include "kit/Card.hpp"
#include "kit/card_face.hpp"

#include <algorithm>

namespace battle::rules {

using app::S_d;

namespace {

// Hands back false so that a refusal is a single return statement; a null why drops the reason.
bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// Gives null for a number outside the cells, for an empty cell and for a piece that is no monster,
// so callers can pass a record's raw cell number and test one pointer.
Monster_sprite* monster_at(int seat, int cell) {
    if (cell < 0 || cell >= k_cells) return nullptr;
    return dynamic_cast<Monster_sprite*>(B_d::piece_at(seat, cell).get());
}

}  // namespace

// By reach, Raider, Proud and Taunt.
std::array<bool, 4> attack_targets(int seat, int from, const PlaceMask* mask) {
    // Stays all false when the acting place is empty, so a record naming an empty place finds no
    // legal target.
    std::array<bool, 4> out{};
    const int enemy = 1 - seat;
    auto actor = B_d::piece_at(seat, from);
    if (!actor) return out;
    const bool side = from == 0 || from == 2;
    auto allowed = [&](int p) { return !mask || (*mask)[std::size_t(enemy)][std::size_t(p)]; };
    std::array<bool, 3> candidate{};
    bool taunt = false;
    // A side actor reaches the enemy's middle cell and the cell 2 - from: from 0 it reaches 1 and
    // 2, from 2 it reaches 1 and 0. The middle cell and the player reach all the enemy cells.
    // Empty cells are skipped before the mask is asked, so a forbidden but empty cell does not end
    // the scan.
    for (int c = 0; c < k_cells; ++c) {
        auto target = B_d::piece_at(enemy, c);
        if ((side && c != 1 && c != 2 - from) || !target) continue;
        if (!allowed(c)) {
            if (side) continue;
            break;
        }
        // With Raider no monster becomes a candidate, and since Taunt is noted below this line, an
        // enemy Taunt does not bind the actor either; the player's place stays open.
        if (actor->has_skill(skill::raider)) continue;
        // Comes before the Taunt note on purpose of effect: an actor with Proud and attack 5
        // passes over a Taunt monster with attack 3, which then shields nobody. Equal attack is
        // still a target.
        if (actor->has_skill(skill::proud) && target->attack < actor->attack) continue;
        candidate[std::size_t(c)] = true;
        taunt = taunt || target->has_skill(skill::taunt);
    }
    // Needs its own pass, because a Taunt found in the last cell must still strike out candidates
    // from earlier cells. The candidate flag is tested first, as the piece of an empty cell is
    // null.
    for (int c = 0; c < k_cells; ++c)
        out[std::size_t(c)] = candidate[std::size_t(c)] && (!taunt || B_d::piece_at(enemy, c)->has_skill(skill::taunt));
    out[k_hero_place] = !taunt && allowed(k_hero_place);
    return out;
}

namespace {

// Tests mana and soul without spending them; a cost equal to what is left is payable. pay_for_card
// does the spending once the record runs.
bool hand_card_payable(int seat, const kit::Card& card, std::string* why) {
    if (card.cost > B_d::check_mana(seat)) return fail(why, "mana short");
    if (card.soul > B_d::soul_now(seat)) return fail(why, "soul short");
    return true;
}

bool answers_a_choice(int kind) {
    return kind == RecordKind::effect_target || kind == RecordKind::hand_choice;
}

const char* kind_name(int kind) {
    return kind == RecordKind::effect_target ? "an effect target" : "a hand card";
}

}  // namespace

// Each number taken from one table is checked against the length of the next before it is used as
// an index, so an unknown card, a card without skills or a skill outside the table ends in -1.
int spell_ability(int card_number) {
    const auto& cards = S_d::card_data();
    if (card_number < 0 || std::size_t(card_number) >= cards.size()) return -1;
    const auto skills = kit::card_row_values(card_number).skill;
    if (skills.empty()) return -1;
    const auto& table = S_d::skill_data();
    if (skills[0] < 0 || std::size_t(skills[0]) >= table.size()) return -1;
    return table[std::size_t(skills[0])].i(1);
}

// Column 3 of the jewel's row is a list indexed by level: level 0 takes the first entry, and after
// pay_for_awakening raises the level to 1 the second one applies. A level past the list's end
// gives -1.
int force_ability(int seat) {
    const auto& gems = S_d::gem_data();
    const int gem = B_d::gem(seat);
    if (gem < 0 || std::size_t(gem) >= gems.size()) return -1;
    const auto& list = gems[std::size_t(gem)].list(3);
    const int level = B_d::gem_level(seat);
    if (level < 0 || std::size_t(level) >= list.size()) return -1;
    return list[std::size_t(level)];
}

// Looks at the turn owner's board only, so a caller holding a record must first check that its
// seat is the owner's, as the move and attack cases do.
Actions action_enable(int cell) {
    auto* m = monster_at(B_d::turn_owner(), cell);
    if (!m) return {};
    if (!m->has_skill(skill::haste) && m->turn_count == 0) return {};
    // Moving and attacking share this one counter, which count_action raises, so a monster that
    // has moved can't attack afterwards, nor the other way round.
    if (m->action_count >= 1) return {};
    if (m->has_skill(skill::immovable) || m->has_skill(skill::palsy)) return {};
    // A monster with 0 attack may still move.
    return {m->attack > 0, true};
}

// The shape is tested before any field is read, since the cases below index the record directly.
// The first rule broken decides the text in why.
bool record_allowed(const Record& r, Engine* ability, std::string* why) {
    if (!record_shape_ok(r, why)) return false;
    const int kind = r[0];
    // These two are settled before the open-choice test, so a replay may end while the engine
    // still waits for an answer.
    if (kind == RecordKind::disconnect_loss || kind == RecordKind::surrender_end)
        return S_d::replay() ? true : fail(why, "an ending record in a live battle");
    // While the engine waits part-way through an ability, only the answer to its choice may run:
    // anything else would change the board under the ability, and an answer of the other kind
    // would write into the wrong arguments.
    const auto open = ability ? ability->open_choice() : std::nullopt;
    if (open && kind != open->kind)
        return fail(why, std::string("the engine waits for ") + kind_name(open->kind) + ", not for this record");
    // The reverse also holds: an answer with no choice open is refused, as it would have no
    // waiting arguments to go into.
    if (!open && answers_a_choice(kind)) return fail(why, std::string("no choice of ") + kind_name(kind) + " is open");
    const int owner = B_d::turn_owner();
    const int seat = r[1];
    auto in_range = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    switch (kind) {
        case RecordKind::turn_end:
            return true;
        // r[2] is the card's id in the hand and r[4] the cell. The cell's range is checked before
        // piece_at is asked about it.
        case RecordKind::summon: {
            if (seat != owner) return fail(why, "not the turn owner's");
            auto card = B_d::hand_card(r[2], seat);
            if (!card) return fail(why, "card not in hand");
            if (card->type != "monster") return fail(why, "not a monster");
            if (!in_range(r[4], 0, 2)) return fail(why, "cell out of range");
            if (B_d::piece_at(seat, r[4])) return fail(why, "cell taken");
            return hand_card_payable(seat, *card, why);
        }
        case RecordKind::spell: {
            if (seat != owner) return fail(why, "not the turn owner's");
            auto card = B_d::hand_card(r[2], seat);
            if (!card) return fail(why, "card not in hand");
            if (card->type != "spell") return fail(why, "not a spell");
            if (!hand_card_payable(seat, *card, why)) return false;
            if (!ability) return fail(why, "no engine");
            const auto answer = ability->check(spell_ability(card->card_number), seat);
            if (answer.check == check_code::unusable) return fail(why, "spell not usable now");
            // An untargeted spell is accepted before r[3] and r[4] are looked at, so their values
            // don't matter. For a targeted one both are range-checked first, because they index
            // the engine's table of places.
            if (answer.check == check_code::untargeted) return true;
            if (!valid_seat(r[3]) || !in_range(r[4], 0, 3)) return fail(why, "target out of range");
            return answer.select_array.places[std::size_t(r[3])][std::size_t(r[4])] ? true
                                                                                    : fail(why, "target not legal");
        }
        case RecordKind::move: {
            if (seat != owner || r[3] != seat) return fail(why, "not the turn owner's");
            const int from = r[2], to = r[4];
            if (!in_range(from, 0, 2) || !in_range(to, 0, 2)) return fail(why, "cell out of range");
            if (!action_enable(from).move) return fail(why, "monster may not move");
            // Exactly one end must be the middle cell: 0 to 1 passes, while 0 to 2 and 1 to 1
            // fail.
            const bool step = (from == 1) != (to == 1);
            if (!step || B_d::piece_at(seat, to)) return fail(why, "move not legal");
            return true;
        }
        case RecordKind::attack: {
            if (seat != owner || r[3] != 1 - seat) return fail(why, "not the turn owner's");
            const int from = r[2], target = r[4];
            if (!in_range(from, 0, 3) || !in_range(target, 0, 3)) return fail(why, "place out of range");
            // The player's attack has no action counter, so only its attack value and Palsy are
            // tested here.
            if (from == k_hero_place) {
                auto hero = B_d::piece_at(seat, k_hero_place);
                if (!hero || hero->attack <= 0 || hero->has_skill(skill::palsy))
                    return fail(why, "player may not attack");
            } else if (!action_enable(from).attack) {
                return fail(why, "monster may not attack");
            }
            // No mask is passed, so a tutorial step's limits play no part in whether a record is
            // legal.
            return attack_targets(seat, from)[std::size_t(target)] ? true : fail(why, "target not legal");
        }
        case RecordKind::force: {
            if (seat != owner) return fail(why, "not the turn owner's");
            if (!B_d::gem_available(seat)) return fail(why, "no Force use left");
            if (B_d::gem_cost(seat) > B_d::check_mana(seat)) return fail(why, "mana short");
            if (!ability) return fail(why, "no engine");
            const auto answer = ability->check(force_ability(seat), seat);
            if (answer.check == check_code::unusable) return fail(why, "Force not usable now");
            // r[2] tells the two forms apart: 0 is a Force without a target, k_hero_place one
            // aimed at the seat and place in r[3] and r[4]. The form has to agree with what the
            // engine's check answers.
            if (r[2] == 0) return answer.check == check_code::untargeted ? true : fail(why, "Force needs a target");
            // The CPU names a Force without target as aimed at place -1 of its own seat.
            if (answer.check == check_code::untargeted && r[2] == k_hero_place && r[3] == seat && r[4] == -1)
                return true;
            if (r[2] != k_hero_place || answer.check != check_code::targeted)
                return fail(why, "Force target not legal");
            if (!valid_seat(r[3]) || !in_range(r[4], 0, 3)) return fail(why, "target out of range");
            return answer.select_array.places[std::size_t(r[3])][std::size_t(r[4])] ? true
                                                                                    : fail(why, "target not legal");
        }
        // Only a jewel at level 0 can awaken, so it happens once per level-0 jewel; the two soul
        // asked for here are the two that pay_for_awakening takes.
        case RecordKind::awakening:
            if (seat != owner) return fail(why, "not the turn owner's");
            if (B_d::gem_level(seat) != 0) return fail(why, "jewel already awake");
            if (B_d::soul_now(seat) < 2) return fail(why, "soul short");
            if (B_d::gem_cost(seat) > B_d::check_mana(seat)) return fail(why, "mana short");
            return true;
        case RecordKind::effect_target:
            // Seat -1: no choice, the engine keeps its own target (whatever the place says).
            if (r[3] == -1) return true;
            if (!valid_seat(r[3]) || !in_range(r[4], 0, 3)) return fail(why, "target out of range");
            return true;
        // An r[2] of -1 picks no card and is accepted; any other value must be the id of a card in
        // the hand.
        case RecordKind::hand_choice:
            if (seat != owner) return fail(why, "not the turn owner's");
            if (r[2] != -1 && !B_d::hand_card(r[2], seat)) return fail(why, "card not in hand");
            return true;
        default:
            return fail(why, "kind " + std::to_string(kind) + " is not run");
    }
}

// ---------------------------------------------------------------- applier halves

void pay_for_card(int seat, const kit::Card& card) {
    // Expects a card that hand_card_payable has accepted. Soul stops at 0 rather than going
    // negative: 5 soul less 2 leaves 3, 1 less 2 leaves 0.
    B_d::use_mana(seat, card.cost);
    B_d::set_soul_now(seat, std::max(0, B_d::soul_now(seat) - card.soul));
    B_d::set_now_card_cost(card.cost);
}

CardPtr take_from_hand(int seat, int card_id) {
    const int index = B_d::detect_hand_card(card_id, seat);
    if (index < 0) return nullptr;
    auto& hand = B_d::hand_A[std::size_t(seat)];
    // The pointer is copied before the erase, which destroys the hand's own slot. The card then
    // goes to the front of temp, so the latest one taken is first. An id that is not in the hand
    // leaves both lists as they were.
    CardPtr card = hand[std::size_t(index)];
    hand.erase(hand.begin() + index);
    B_d::temp.insert(B_d::temp.begin(), card);
    return card;
}

// Positions 2 and 3 hold the target in a spell's arguments; a summon starts them at 0, and
// answer_choice can fill them later.
ArgsPtr summon_args(int card_number, int cell) {
    return make_args({card_number, cell, 0, 0});
}

ArgsPtr spell_args(int card_number, int target_seat, int target_place) {
    return make_args({card_number, 0, target_seat, target_place});
}

// Looks up the monster where it stands at the time of the call; an empty place counts nothing.
void count_action(int seat, int place) {
    if (place == k_hero_place) return;
    if (auto* m = dynamic_cast<Monster_sprite*>(B_d::piece_at(seat, place).get())) ++m->action_count;
}

ArgsPtr move_args(int seat, int from, int to) {
    return make_args({seat, from, seat, to});
}

ArgsPtr attack_args(int seat, int from, int target) {
    return make_args({seat, from, seat, target});
}

namespace {

// Erases only the first match, so of two discounts one remains. Without a player piece or a
// discount nothing happens.
void remove_one_discount(int seat) {
    auto hero = B_d::piece_at(seat, k_hero_place);
    if (!hero) return;
    auto& skills = hero->default_skill;
    if (auto it = std::find(skills.begin(), skills.end(), skill::force_discount); it != skills.end()) skills.erase(it);
}

}  // namespace

void pay_for_force(int seat) {
    B_d::set_gem_used_time(seat, B_d::gem_used_time(seat) + 1);
    // The use is counted before this test: with a maximum of 2, the first use gives 1 and the
    // jewel stays available, the second gives 2 and darkens it.
    if (B_d::gem_used_time(seat) >= B_d::gem_use_max(seat)) {
        B_d::set_gem_available(seat, false);
        B_d::gem_to_dark(seat);
    }
    remove_one_discount(seat);
    B_d::use_mana(seat, B_d::gem_cost(seat));
}

ArgsPtr force_args(int seat, int a, int target_seat, int target_place) {
    return make_args({seat, a, target_seat, target_place});
}

// Trusts record_allowed for level, soul and mana. Soul drops by two but not below 0.
void pay_for_awakening(int seat) {
    B_d::set_gem_level(seat, B_d::gem_level(seat) + 1);
    B_d::use_mana(seat, B_d::gem_cost(seat));
    remove_one_discount(seat);
    B_d::change_mana();
    B_d::set_soul_now(seat, std::max(0, B_d::soul_now(seat) - 2));
    B_d::set_awake(true);
}

bool answer_choice(int seat, int place) {
    auto& stock = B_d::mut_stock();
    // All the tests come before the writes: indexing positions 2 and 3 needs at least four
    // arguments, and a false return must leave the front record unchanged.
    if (stock.empty() || !stock.front().args || stock.front().args->size() < 4) return false;
    (*stock.front().args)[2] = seat;
    (*stock.front().args)[3] = place;
    return true;
}

}  // namespace battle::rules
