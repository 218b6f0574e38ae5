// Monster abilities 60 to 99. Rows name their family (families/) with what they differ in; the
// one-offs below carry their steps as comments. 74 and 88 are absent.
#include "engine/catalogue/families/board.hpp"
#include "engine/catalogue/families/buffs.hpp"
#include "engine/catalogue/families/cards.hpp"
#include "engine/catalogue/families/damage.hpp"
#include "engine/catalogue/ranges.hpp"

#include "battle/B_d.hpp"
#include "engine/board_access.hpp"

#include <algorithm>

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;

namespace {

constexpr int k_soul_shard = 28;
constexpr int k_hatchling = 31;
constexpr int k_decoy = 35;
constexpr int k_fairy_gift = 110;
constexpr int k_soul_seed = 121;
constexpr int k_sproutling = 257;
constexpr int k_cards_dearer = 106;  // a player skill: every card in its hand costs 1 more

// 60: it may act once more this turn.
void act_again(const Step& s) {
    auto m = s.self();
    switch (s.step()) {
        case 0:
            // Step 0: the light.
            return s.open(Opening::light);
        case 1:
            // Step 1: "buff" on itself.
            if (!m) return s.end();
            s.next(2);
            return s.show("buff", s.own_seat(), s.own_cell());
        default:
            // Step 2: one action fewer counted, never below 0; no recomputation.
            if (m) m->action_count = std::max(0, m->action_count - 1);
            return s.end();
    }
}

// 63, 66: the token into every empty cell of its seat, none from the hand.
Run fill_empty_cells(int card) {
    return [card](const Step& s) {
        const int seat = s.own_seat();
        // Step 0: a cell must be empty; the opening "cip".
        if (s.step() == 0) return !empty_cells(seat).empty() ? s.open(Opening::cip) : s.end();
        // Step 1: one summon entry per empty cell, cells 0 to 2, placed together.
        for (int cell = 0; cell < 3; ++cell)
            if (!B_d::piece_at(seat, cell)) summon_into(s, card, seat, cell);
        if (s.engine().summon_array.empty()) return s.end();
        s.engine().summon_monster();
    };
}

// 64: 1 to each damaged monster of the other seat, cells 0 to 2; never its player.
PlaceList damaged_enemies(const Step& s) {
    PlaceList out;
    const int other = 1 - s.own_seat();
    for (int cell = 0; cell < 3; ++cell)
        if (auto m = monster_at(other, cell); m && m->damage > 0) out.push_back({other, cell});
    return out;
}

// 65: a Soul Shard into the cell it died in, for one soul.
void soul_token(const Step& s) {
    const int seat = s.own_seat(), cell = s.own_cell();
    const bool possible = !B_d::piece_at(seat, cell) && B_d::soul_now(seat) >= 1;
    // Step 0: its cell still empty and a soul to pay; the death light.
    if (s.step() == 0) return possible ? s.open(Opening::death_light) : s.end();
    // Step 1: the soul paid, the token summoned (not from the hand).
    if (!possible) return s.end();
    B_d::set_soul_now(seat, B_d::soul_now(seat) - 1);
    B_d::change_soul();
    summon_into(s, k_soul_shard, seat, cell);
    s.engine().summon_monster();
}

// 69: its player's attack + 3.
void player_strength(const Step& s) {
    auto p = player_at(s.seat());
    switch (s.step()) {
        case 0:
            return s.open(Opening::light);
        case 1:
            // Step 1: "buff" on its player.
            if (!p) return s.end();
            s.next(2);
            return s.show("buff", s.seat(), k_hero_place);
        default:
            // Step 2: the attack (a player's is not rebuilt by recomputation), a recomputation.
            if (p) p->attack += 3;
            s.recompute();
            return s.end();
    }
}

// 75: +2 attack in the middle cell.
void middle_strength(const Step& s) {
    if (s.own_cell() == 1)
        if (auto m = s.self()) m->attack += 2;
}

// 78: 1 to a monster, which is then pushed to an empty cell beside it in its row. The pushed piece
// is followed by its piece id, kept in args 4 of the record (not in a battle-wide field: a second
// 78 that its damage sets off would overwrite that and the first one would lose its target).
battle::Monster_spritePtr followed(const Step& s, std::array<int, 2>* where = nullptr) {
    if (!s.has_arg(4)) return nullptr;
    const auto at = s.engine().detect_monster_position(s.arg(4));
    if (!at) return nullptr;
    if (where) *where = *at;
    return monster_at((*at)[0], (*at)[1]);
}

void strike_and_push(const Step& s) {
    std::array<int, 2> at{};
    switch (s.step()) {
        case 0:
        case 1:
            // Steps 0 and 1: the target choice of another monster.
            return s.choose(Target::another_monster);
        case 2: {
            // Step 2: remember the target; "explosion" on it.
            auto target = s.second();
            if (!target) return s.end();
            s.set_arg(4, target->total_field_number);
            s.next(3);
            return s.show("explosion", s.second_seat(), s.second_place());
        }
        case 3:
            // Step 3: 1 to it; the batch's reactions and recomputation run before step 4.
            if (!followed(s, &at)) return s.end();
            s.next(4);
            s.hit(1, at[0], at[1]);
            return s.damage();
        case 4: {
            // Step 4: gone from the board, the end; else the empty cells beside it (empty_cell_beside_self).
            if (!followed(s, &at)) return s.end();
            const int id = s.arg(4);
            s.choose_then(Target::empty_cell_beside_self, at, 5);
            // The search hands the next step a fresh [args 0, args 1, seat, cell]: the id goes back.
            s.set_arg(4, id);
            return;
        }
        default: {
            // Step 5: the move to the chosen cell of its row.
            auto target = followed(s, &at);
            if (!target || s.second_seat() != at[0]) return s.end();
            return s.engine().move(at[0], at[1], s.second_place());
        }
    }
}

// 79 and 96: draw, then discard hand cards of its seat's choice. 96 keeps the second discard's
// record under the first choice (the follow-up of step 2).
Run loot(int cards) {
    return [cards](const Step& s) {
        switch (s.step()) {
            case 0:
                return s.open(Opening::cip);
            case 1:
                // Step 1: the draw, which resumes the stack.
                s.next(2);
                return s.engine().draw_card(s.seat(), cards);
            case 2:
            case 4: {
                // Steps 2 and 4: a discard of its seat's choice (none: nothing; one: that card).
                B_d::set_selecting_type(0);
                std::optional<WorkRecord> follow_up;
                if (cards == 2 && s.step() == 2) follow_up = record(s.id(), s.seat(), s.args(), 4);
                return s.engine().selecting_ability(false, follow_up, s.step() + 1);
            }
            default:
                // Steps 3 and 5: the choice.
                return s.engine().selecting_ability_2();
        }
    };
}

// 80: a Soul Seed shuffled into its seat's deck (one draw per card of the deck, in deck order).
void seed_the_deck(const Step& s) {
    const int seat = s.own_seat();
    if (s.step() == 0) return s.open(Opening::death_light);
    if (!battle::valid_seat(seat)) return s.end();
    B_d::mut_deck()[std::size_t(seat)].push_back(k_soul_seed);
    s.engine().shuffle(seat);
    B_d::deck_rest_change(seat);
    s.recompute();
    s.show_at("buff", deck_x(seat), deck_y(seat));
}

// 81: every card in either hand costs 1 more until the end of the next turn.
void toll(const Step& s) {
    switch (s.step()) {
        case 0:
            return s.open(Opening::cip);
        case 1:
            // Step 1: "debuff" on both players, seat 0's with the continuation.
            s.next(2);
            s.show("debuff", 0, k_hero_place);
            return s.play_effect("debuff", 1, k_hero_place);
        default:
            // Step 2: the player skill [106, 1] on each player, a recomputation.
            for (int seat = 0; seat < 2; ++seat) Step::grant(player_at(seat), k_cards_dearer, 1);
            s.recompute();
            return s.end();
    }
}

// 82: a Decoy into the chosen empty cell of its seat.
void decoy(const Step& s) {
    if (s.step() < 2) return s.choose(Target::self_seat_empty_cell);
    if (s.second_seat() != s.own_seat() || B_d::piece_at(s.own_seat(), s.second_place())) return s.end();
    summon_into(s, k_decoy, s.own_seat(), s.second_place());
    s.engine().summon_monster();
}

// 84: every monster with 1 attack or less, seat 0 cells 0-2 then seat 1, itself included.
PlaceList weak_monsters(const Step&) {
    PlaceList out;
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(seat, cell); m && m->attack <= 1) out.push_back({seat, cell});
    return out;
}

// 85: the three top cards of its deck removed (fewer when fewer are left).
void mill(const Step& s) {
    const int seat = s.own_seat();
    if (s.step() == 0) {
        if (!battle::valid_seat(seat) || B_d::deck(seat).empty()) return s.end();
        return s.open(Opening::light);
    }
    s.engine().deck_p_break(seat, 3);
}

// 86: shown in place of a Shout from the hand while it stands: "debuff" on the monster that entered.
void silenced_shout(const Step& s) {
    if (s.step() == 0) return s.open(Opening::light);
    if (!s.second_piece()) return s.end();
    s.show("debuff", s.second_seat(), s.second_place());
}

// 87: +4 attack while a monster stands in front of it.
void ambush_strength(const Step& s) {
    if (s.facing())
        if (auto m = s.self()) m->attack += 4;
}

// 91: its neighbours (around_effect of its place).
PlaceList neighbours(const Step& s) {
    return Ability::around_effect(s.own_seat(), s.own_cell());
}

// 94: the monster it damaged becomes a doll.
void make_doll(const Step& s) {
    auto target = s.second();
    if (!target || target->doll) return s.end();
    switch (s.step()) {
        case 0:
            return s.open(Opening::light);
        case 1:
            // Step 1: "debuff" on it.
            s.next(2);
            return s.show("debuff", s.second_seat(), s.second_place());
        default:
            // Step 2: a doll (it gives no soul when it dies), 0.5 s.
            target->dollize();
            return s.wait(0.5);
    }
}

// 97: Palsy for good on itself, unless it has Palsy from any source.
void self_palsy(const Step& s) {
    auto m = s.self();
    if (!m || (s.step() < 2 && m->has_skill(battle::skill::palsy))) return s.end();
    switch (s.step()) {
        case 0:
            return s.open(Opening::light);
        case 1:
            s.next(2);
            return s.show("debuff", s.own_seat(), s.own_cell());
        default:
            s.recompute();
            Step::grant(m, battle::skill::palsy, k_for_good);
            return s.end();
    }
}

// 98: destroyed when it stands alone on its side.
void alone_falls(const Step& s) {
    auto m = s.self();
    int monsters = 0;
    for (int cell = 0; cell < 3; ++cell) monsters += monster_at(s.own_seat(), cell) ? 1 : 0;
    if (!m || monsters > 1) return s.end();
    if (s.step() == 0) return s.open(Opening::light);
    s.recompute();
    m->dead = true;
    s.end();
}

// 99: +3/-1 for good and one more Taunt (a second entry when it already holds one).
void templar_oath(const Step& s) {
    if (s.step() == 0) return s.open(Opening::cip_05);
    auto m = s.self();
    if (!m) return s.end();
    s.recompute();
    Step::enchant(m, {3, -1, k_for_good});
    Step::add_keyword(m, battle::skill::taunt);
    s.show("buff", s.own_seat(), s.own_cell());
}

}  // namespace

Rows monsters_060_099() {
    using Piece = battle::Monster_spritePtr;
    return {
        {60, "act again", act_again, {}, {}},
        {61, "fairy gift", add_card({.card = k_fairy_gift, .choose_player = true}), {}, {}},
        {62, "spell echo", draw({.cards = 1, .opening = Opening::light_12}), {}, {}},
        {63, "sproutlings", fill_empty_cells(k_sproutling), {}, {}},
        {64,
         "damaged sweep",
         when([](const Step& s) { return !damaged_enemies(s).empty(); },
              area_damage({.amount = 1, .places = damaged_enemies})),
         {},
         {}},
        {65, "soul token", soul_token, {}, {}},
        {66, "hatchlings", fill_empty_cells(k_hatchling), {}, {}},
        {67, "elder's call", {}, {}, other_allies_attack(2)},
        {68,
         "holy spring",
         fixed_damage({.amount = 8,
                       .where = own_player_place,
                       .opening = Opening::cip,
                       .condition = own_player_damaged,
                       .heal = true}),
         {},
         {}},
        {69, "player strength", player_strength, {}, {}},
        {70, "momentum", self_status({1, 0, k_for_good}), {}, {}},
        {71, "drowsiness", self_status({-1, 0, k_for_good}), {}, {}},
        {72, "bloodscent", self_status({1, 0, k_for_good}), {}, {}},
        {73, "hop", self_status({1, 1, k_for_good}), {}, {}},
        {75, "herd leader", {}, {}, middle_strength},
        {76,
         "inversion",
         rewrite({.target_class = Target::monster_off_self_seat,
                  .shown = shown_buff,
                  .change =
                      [](const Piece& m) {
                          const int attack = m->attack, left = m->remaining();
                          m->damage = 0;
                          m->attack_default = left;
                          m->health_default = attack;
                          m->enchant_status.clear();
                      }}),
         {},
         {}},
        {77,
         "frost",
         rewrite({.target_class = Target::other_monster,
                  .shown = shown_debuff,
                  .change = [](const Piece& m) { Step::grant(m, battle::skill::palsy, k_for_good); }}),
         {},
         {}},
        {78, "strike and push", strike_and_push, {}, {}},
        {79, "loot", loot(1), {}, {}},
        {80, "soul seed", seed_the_deck, {}, {}},
        {81, "toll", toll, {}, {}},
        {82, "decoy", decoy, {}, {}},
        {83, "fury", self_status({3, 0, k_for_good}), {}, {}},
        {84, "rain", area_status({.status = {2, 0, k_for_good}, .places = weak_monsters}), {}, {}},
        {85, "page burner", mill, {}, {}},
        {86, "silenced shout", silenced_shout, {}, {}},
        {87, "ambush", {}, {}, ambush_strength},
        {89, "scribe", draw({.cards = 1, .opening = Opening::cip, .direct = true}), {}, {}},
        {90,
         "sapling",
         self_buff({.status = {1, 1, k_for_good}, .opening = Opening::cip_05, .shown = Shown::buff_step_first}),
         {},
         {}},
        {91,
         "powderkeg",
         when([](const Step& s) { return !neighbours(s).empty(); },
              area_damage({.amount = 2, .places = neighbours, .opening = Opening::cip})),
         {},
         {}},
        {92,
         "head-on disarm",
         rewrite({.on_trigger_piece = true,
                  .shown = shown_debuff,
                  .change =
                      [](const Piece& m) {
                          for (auto& e : m->enchant_status) e.attack = 0;
                          m->attack_default = 0;
                      }}),
         {},
         {}},
        {93, "sting", fixed_damage({.amount = 1, .where = second_place}), {}, {}},
        {94, "stringpuller", make_doll, {}, {}},
        {95,
         "voidwave",
         rewrite({.target_class = Target::another_monster,
                  .shown = shown_buff,
                  .change = [](const Piece& m) { m->enchant_status.clear(); }}),
         {},
         {}},
        {96, "double loot", loot(2), {}, {}},
        {97, "rusting", self_palsy, {}, {}},
        {98, "alone falls", alone_falls, {}, {}},
        {99, "templar oath", templar_oath, {}, {}},
    };
}

}  // namespace engine::catalogue
