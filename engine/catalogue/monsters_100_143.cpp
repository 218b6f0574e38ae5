// Monster abilities 100 to 143. Rows name their family (families/) with what they differ in; the
// one-offs below carry their steps as comments. 106, 107, 113, 126, 136, 137 and 140 are absent.
#include "engine/catalogue/families/board.hpp"
#include "engine/catalogue/families/buffs.hpp"
#include "engine/catalogue/families/cards.hpp"
#include "engine/catalogue/families/damage.hpp"
#include "engine/catalogue/ranges.hpp"

#include "battle/B_d.hpp"
#include "engine/random_draw.hpp"
#include "kit/Card.hpp"
#include "kit/card_face.hpp"

#include <algorithm>

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;

namespace {

constexpr int k_moth_queen = 75;
constexpr int k_drake_whelp = 76;
constexpr int k_squire = 95;
constexpr int k_shellback = 127;
constexpr int k_wyvern = 128;
constexpr int k_thorn_knot = 213;
// Player skills the auras hand out: the cost rules read them by number.
constexpr int k_monsters_cheaper = 146;  // monster cards in its hand cost 1 less
constexpr int k_spells_dearer = 129;     // spell cards in its hand cost 4 more

// 100: +2 attack while exactly 1 health is left.
void last_stand(const Step& s) {
    if (auto m = s.self(); m && m->remaining() == 1) m->attack += 2;
}

// 101: +2/+0 for good for each monster destroyed this turn, of either seat, dolls too.
void corpse_feast(const Step& s) {
    if (s.step() == 0) {
        // Step 0: the count goes into args 3; the opening "cip".
        const auto& destroyed = B_d::destroyed_monster();
        const auto count = std::count_if(destroyed.begin(), destroyed.end(),
                                         [](const battle::DestroyedMonster& d) { return d.age == 0; });
        if (count == 0) return s.end();
        s.set_arg(3, int(count));
        return s.open(Opening::cip);
    }
    // Step 1: one +2/+0 per counted monster, a recomputation, "buff" on itself.
    auto m = s.self();
    if (!m) return s.end();
    for (int i = 0; i < s.arg(3); ++i) Step::enchant(m, {2, 0, k_for_good});
    s.recompute();
    s.show("buff", s.own_seat(), s.own_cell());
}

// 102: back into the hand of the seat it stands for.
void return_to_hand(const Step& s) {
    if (s.step() == 0) return s.open(Opening::light);
    auto m = s.self();
    if (!m) return s.end();
    s.engine().bounce_array.push_back({m->total_field_number, {}});
    s.engine().bounce();
}

// 105: 2 twice among the other seat's living monsters and its player, at random. Each batch's
// recomputation record takes one off damage_time, and while that is above 0 no monster dies, so a
// monster the first hit leaves without health stays but is no candidate for the second. The two
// units are added to the count found at step 0 (kept in args 4), and the hits stop when the count is
// back there: inside an exchange of blows, whose deaths must settle at the attack's end, the
// exchange keeps its own units.
void random_hits(const Step& s) {
    switch (s.step()) {
        case 0:
            // Step 0: the light; two units more on the count.
            s.set_arg(4, B_d::damage_time());
            B_d::set_damage_time(B_d::damage_time() + 2);
            return s.open(Opening::light);
        case 1: {
            // Step 1: the count back where it was, the end; else a hit at random, then step 1 again
            // behind the batch of step 2.
            if (B_d::damage_time() <= s.arg(4)) return s.end();
            const auto list = Ability::random_effect(true, 1 - s.own_seat());
            if (list.empty()) return s.end();
            const auto [seat, place] = list[std::size_t(rule_draw(int(list.size())))];
            s.hit(2, seat, place);
            s.next(1);
            s.next(2);
            return s.show("explosion", seat, place);
        }
        default:
            return s.damage();
    }
}

// 108: one of its seat's destroyed monsters of printed attack 2 or less into an empty cell.
std::vector<int> fallen_small(int seat) {
    std::vector<int> out;
    for (const auto& d : B_d::destroyed_monster())
        if (d.seat == seat && kit::card_row_values(d.card_number).attack <= 2) out.push_back(d.card_number);
    return out;
}

void graveyard_token(const Step& s) {
    const int seat = s.own_seat();
    const auto fallen = fallen_small(seat);
    if (fallen.empty()) return s.end();
    if (s.step() == 0) {
        // Step 0: the cell is entry nextInt(count - 1) of its empty cells: with two empty cells
        // always the first, with three the first or the second. The opening "cip".
        const auto cells = empty_cells(seat);
        if (cells.empty()) return s.end();
        s.set_arg(2, seat);
        s.set_arg(3, cells[std::size_t(rule_draw(int(cells.size()) - 1))]);
        return s.open(Opening::cip);
    }
    // Step 1: a card of those entries, repeats kept, summoned there (not from the hand).
    summon_into(s, fallen[std::size_t(rule_draw(int(fallen.size())))], seat, s.arg(3));
    s.engine().summon_monster();
}

// 111: +3/+3 for good when it has not acted this turn.
bool has_not_acted(const Step& s) {
    auto m = s.self();
    return m && m->action_count == 0;
}

// 112: a random monster into an empty cell of the turn owner, whose player takes the card's cost.
// The cost's damage entry goes in at step 3, after the summon: entered in the damage queue before
// it, the first entry reaction that runs a damage batch would resolve it there.
void wild_summon(const Step& s) {
    const int owner = B_d::turn_owner();
    switch (s.step()) {
        case 0: {
            // Step 0: the cell, at random among the turn owner's empty cells; the light.
            const auto cells = empty_cells(owner);
            if (cells.empty()) return s.end();
            s.set_arg(2, owner);
            s.set_arg(3, cells[std::size_t(rule_draw(int(cells.size())))]);
            return s.open(Opening::light);
        }
        case 1: {
            // Step 1: the card (one draw in the pool), its cost kept in args 5; the summon.
            const int card = Ability::choose_random(Pool::any_monster);
            s.set_arg(5, kit::card_row_values(card).cost);
            s.next(2);
            summon_into(s, card, s.second_seat(), s.second_place());
            return s.engine().summon_monster();
        }
        case 2:
            // Step 2: "explosion" on the turn owner's player.
            s.next(3);
            return s.show("explosion", s.second_seat(), k_hero_place);
        default:
            // Step 3: the cost to that player (no entry for cost 0: only the recomputation).
            if (const int cost = s.arg(5); cost > 0) s.hit(cost, s.second_seat(), k_hero_place);
            return s.damage();
    }
}

// 114: every skill and keyword taken from the target, which keeps its numbers.
void hush(const battle::Monster_spritePtr& m) {
    if (holds(*m, battle::skill::taunt)) m->untauntize();
    m->default_skill.clear();
    m->enchant_skill.clear();
}

// 117: the other seat's player skill 146. 128: both players' skill 129.
void enemy_monsters_cheaper(const Step& s) {
    if (auto p = player_at(1 - s.own_seat())) p->skill.push_back(k_monsters_cheaper);
}

void spells_dearer(const Step&) {
    for (int seat = 0; seat < 2; ++seat)
        if (auto p = player_at(seat)) p->skill.push_back(k_spells_dearer);
}

// 118: the facing monster's attack - 1.
void facing_weakened_by_one(const Step& s) {
    if (auto m = s.facing()) m->attack -= 1;
}

// 119: one mana more for the other seat, which stays until spent, up to 15 in all.
void gift_of_mana(const Step& s) {
    const int other = 1 - s.own_seat();
    if (!battle::valid_seat(other)) return s.end();
    if (s.step() == 0) {
        if (B_d::mana_max(other) + B_d::static_mana(other) >= B_d::k_mana_slots) return s.end();
        return s.open(Opening::death_light);
    }
    B_d::set_static_mana(other, B_d::static_mana(other) + 1);
    B_d::change_mana();
    s.wait(0.4);
}

// 121: +1 attack to its row neighbours on its own side (from a side cell the middle; from the
// middle both side cells).
void row_neighbours_attack(const Step& s) {
    const std::vector<int> cells = s.own_cell() == 1 ? std::vector<int>{0, 2} : std::vector<int>{1};
    for (int cell : cells)
        if (auto m = monster_at(s.own_seat(), cell)) m->attack += 1;
}

// 123, 124: it becomes another card; the recomputation runs when the pulse ends.
Run hatch(int card, Test condition = nullptr) {
    return [card, condition](const Step& s) {
        if (s.step() == 0) {
            if (condition && !condition(s)) return s.end();
            return s.open(Opening::light);
        }
        if (!s.self()) return s.end();
        s.recompute();
        s.engine().change_monster(s.own_seat(), s.own_cell(), card);
    };
}

// 116: it becomes a Moth Queen.
void pupate(const Step& s) {
    if (s.step() == 0) return s.open(Opening::light);
    if (!s.self()) return s.end();
    s.engine().change_monster(s.own_seat(), s.own_cell(), k_moth_queen);
}

// 125: heals 2 of a random damaged place of the turn owner. The place drawn is the one healed
// (args 2-3), also when the turn owner is not its seat.
void random_heal(const Step& s) {
    switch (s.step()) {
        case 0:
            // Step 0: the turn owner's damaged places in place order; one draw; the light.
            return draw_target(s, Target::list_own_damaged) ? s.open(Opening::light) : s.end();
        case 1:
            // Step 1: "buff" on that place.
            if (!s.second_piece()) return s.end();
            s.next(2);
            return s.show("buff", s.second_seat(), s.second_place());
        default:
            // Step 2: heal 2 (never above its damage).
            if (!s.second_piece()) return s.end();
            s.heal(2, s.second_seat(), s.second_place());
            return s.damage();
    }
}

// 127 and 135: a card drawn by another seat than its own.
Run draw_for(SeatOf seat, Opening opening) {
    return [seat = std::move(seat), opening](const Step& s) {
        if (s.step() == 0) return s.open(opening);
        s.queue_draw(seat(s), 1);
        s.end();
    };
}

// 129: Haste for good when a monster stands in front of it.
void haste_if_faced(const Step& s) {
    if (s.step() == 0) return facing_occupied(s) ? s.open(Opening::cip) : s.end();
    auto m = s.self();
    if (!m) return s.end();
    s.recompute();
    Step::grant(m, battle::skill::haste, k_for_good);
    s.show("buff", s.own_seat(), s.own_cell());
}

// 130: a Squire into an empty cell of its seat for 3 mana.
void paid_token(const Step& s) {
    const int seat = s.own_seat();
    if (s.step() == 0) {
        // Step 0: an empty cell of its seat and 3 mana at hand; the light.
        if (Ability::check_target(false, Target::self_seat_empty_cell, s.own_place()).count == 0 ||
            B_d::check_mana(seat) < 3)
            return s.end();
        return s.open(Opening::light);
    }
    // Step 1: 3 paid (shown at the next recomputation); with exactly two empty cells one is drawn
    // (the two beside its own cell), else the first.
    const auto cells = empty_cells(seat);
    if (cells.empty()) return s.end();
    B_d::use_mana(seat, 3);
    int cell = cells.front();
    if (cells.size() == 2) {
        const int r = rule_draw(2);
        cell = s.own_cell() == 1 ? r * 2 : (s.own_cell() == 0 ? r + 1 : r);
    }
    summon_into(s, k_squire, seat, cell);
    s.engine().summon_monster();
}

// 131: every other monster of its seat +1/+0 this turn, with two of them or more standing.
PlaceList other_allies(const Step& s) {
    PlaceList out;
    for (int cell = 0; cell < 3; ++cell)
        if (cell != s.own_cell() && monster_at(s.own_seat(), cell)) out.push_back({s.own_seat(), cell});
    return out;
}

// 132: it becomes the monster of a random monster card in the other seat's hand, at 5/5; the
// card stays in that hand.
std::vector<int> monster_cards_in_hand(int seat) {
    std::vector<int> ids;
    if (!battle::valid_seat(seat)) return ids;
    for (const auto& c : B_d::hand_A[std::size_t(seat)])
        if (c && c->type == "monster") ids.push_back(c->total_card_number);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void mimic(const Step& s) {
    const int other = 1 - s.own_seat();
    switch (s.step()) {
        case 0: {
            // Step 0: the card's instance id drawn into args 3; the opening "cip".
            const auto ids = monster_cards_in_hand(other);
            if (ids.empty()) return s.end();
            s.set_arg(3, ids[std::size_t(rule_draw(int(ids.size())))]);
            return s.open(Opening::cip);
        }
        case 1:
            // Step 1: "buff" on itself.
            if (!s.self()) return s.end();
            s.next(2);
            return s.show("buff", s.own_seat(), s.own_cell());
        case 2: {
            // Step 2: it becomes that card's monster; step 3 runs when the pulse ends.
            auto card = B_d::hand_card(s.arg(3), other);
            if (!card || !s.self()) return s.end();
            s.next(3);
            return s.engine().change_monster(s.own_seat(), s.own_cell(), card->card_number);
        }
        default: {
            // Step 3: 5/5, a recomputation.
            auto m = s.self();
            if (!m) return s.end();
            m->attack_default = 5;
            m->health_default = 5;
            s.recompute();
            return s.end();
        }
    }
}

// 138: a copy of the card played (args 3) for the seat that did not play it (args 2).
int other_than_player(const Step& s) {
    return battle::valid_seat(s.second_seat()) ? 1 - s.second_seat() : -1;
}

// 141: a Thorn Knot into any empty cell, with the turn-start skill of the seat that used it.
void thorn_knot(const Step& s) {
    if (s.step() < 2) return s.choose(Target::empty_cell);
    if (!battle::valid_seat(s.second_seat()) || B_d::piece_at(s.second_seat(), s.second_place())) return s.end();
    const int keyed = s.own_seat() == 0 ? battle::skill::first_seat_turns : battle::skill::second_seat_turns;
    summon_into(s, k_thorn_knot, s.second_seat(), s.second_place(), {keyed});
    s.engine().summon_monster();
}

// 142: +3/+0 for good, then 2 damage, to the target.
Run whip() {
    return on_chosen({.target_class = Target::another_monster},
                     [](const Step& s, const battle::Monster_spritePtr& target) {
                         Step::enchant(target, {3, 0, k_for_good});
                         s.hit(2, s.second_seat(), s.second_place());
                         s.damage();
                     });
}

}  // namespace

Rows monsters_100_143() {
    using Piece = battle::Monster_spritePtr;
    const auto heal_own_player =
        fixed_damage({.amount = 2, .where = own_player_place, .condition = own_player_damaged, .heal = true});
    return {
        {100, "last stand", {}, {}, last_stand},
        {101, "corpse feast", corpse_feast, {}, {}},
        {102, "bashful", return_to_hand, {}, {}},
        {103, "roaming", self_status({1, 0, k_for_good}), {}, {}},
        {104, "giantbane", destroy({.target_class = Target::other_attack_8_up}), {}, {}},
        {105, "random hits", random_hits, {}, {}},
        {108, "gravecaller", graveyard_token, {}, {}},
        {109, "lifelink", heal_own_player, {}, {}},
        {110, "dewfall", fixed_damage({.amount = 1, .condition = self_damaged, .heal = true}), {}, {}},
        {111,
         "slumber",
         self_buff({.status = {3, 3, k_for_good}, .shown = Shown::buff_step_first, .condition = has_not_acted}),
         {},
         {}},
        {112, "wild summon", wild_summon, {}, {}},
        {114,
         "hush",
         rewrite({.target_class = Target::another_monster, .shown = shown_debuff, .change = hush}),
         {},
         {}},
        {115, "drake nest", add_card({.card = k_drake_whelp, .opening = Opening::light_12}), {}, {}},
        {116, "moth larva", pupate, {}, {}},
        {117, "generous prince", {}, {}, enemy_monsters_cheaper},
        {118, "thorncrown", {}, {}, facing_weakened_by_one},
        {119, "gift of mana", gift_of_mana, {}, {}},
        {120, "gatekeeper", fixed_damage({.amount = 3, .where = second_place}), {}, {}},
        {121, "keystone", {}, {}, row_neighbours_attack},
        {122, "bannerman", {}, {}, other_allies_attack(1)},
        {123, "wyvern egg", hatch(k_wyvern), {}, {}},
        {124, "shell nymph", hatch(k_shellback, self_damaged), {}, {}},
        {125, "random heal", random_heal, {}, {}},
        {127, "secret stealer", draw_for([](const Step& s) { return s.other(); }, Opening::death_light), {}, {}},
        {128, "antimagic", {}, {}, spells_dearer},
        {129, "great horn", haste_if_faced, {}, {}},
        {130, "squire", paid_token, {}, {}},
        {131,
         "forest goddess",
         area_status({.status = {1, 0, 0}, .places = other_allies, .opening = Opening::light}),
         {},
         {}},
        {132, "mimic", mimic, {}, {}},
        {133, "crumbling", self_status({-2, 0, k_for_good}), {}, {}},
        {134, "mercy", heal_own_player, {}, {}},
        {135, "alms bell", draw_for([](const Step&) { return B_d::turn_owner(); }, Opening::light), {}, {}},
        {138, "mirror peddler", add_card({.to = other_than_player}), {}, {}},
        {139,
         "rustcurse",
         rewrite(
             {.target_class = Target::another_monster,
              .shown =
                  [](const battle::Monster_sprite& m) { return std::string_view(m.attack >= 4 ? "debuff" : "buff"); },
              .change =
                  [](const Piece& m) {
                      for (auto& e : m->enchant_status) e.attack = 0;
                      m->attack_default = 2;
                  }}),
         {},
         {}},
        {141, "thorn knot", thorn_knot, {}, {}},
        {142, "whip", whip(), {}, {}},
        {143,
         "feast",
         rewrite({.target_class = Target::another_monster,
                  .shown = shown_buff,
                  .change =
                      [](const Piece& m) {
                          Step::enchant(m, {2, 2, k_for_good});
                          m->default_skill.push_back(battle::skill::mana_leak_2);
                      }}),
         {},
         {}},
    };
}

}  // namespace engine::catalogue
