// Monster abilities 200 to 266. Rows name their family (families/) with what they differ in; the
// one-offs below carry their steps as comments. 202, 207 to 209, 222, 223, 228, 234, 245, 247 and
// 258 are absent.
#include "engine/catalogue/families/board.hpp"
#include "engine/catalogue/families/buffs.hpp"
#include "engine/catalogue/families/cards.hpp"
#include "engine/catalogue/families/damage.hpp"
#include "engine/catalogue/ranges.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "engine/board_access.hpp"
#include "engine/random_draw.hpp"
#include "kit/Card.hpp"
#include "kit/card_face.hpp"

#include <algorithm>
#include <cmath>

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;
namespace skill = battle::skill;

namespace {

constexpr int k_sentinel = 175;   // 203's token
constexpr int k_dire_wolf = 187;  // what 221 turns small monsters into
constexpr int k_thorn_knot = 213;
constexpr int k_mud_doll = 259;  // 226's token
constexpr int k_palsy_turns = 100;

int hand_size(int seat) {
    return battle::valid_seat(seat) ? int(B_d::hand_A[std::size_t(seat)].size()) : 0;
}

// 203: on a surge, 3 mana for a Sentinel in the cell it left.
void paid_sentinel(const Step& s) {
    const int seat = s.own_seat(), cell = s.second_place();
    const bool free = cell >= 0 && cell <= 2 && !B_d::piece_at(seat, cell);
    if (!free) return s.end();
    if (s.step() == 0) {
        if (B_d::check_mana(seat) < 3) return s.end();
        // Step 0: light 1.2, and the mana is paid at once.
        s.open(Opening::light_12);
        B_d::use_mana(seat, 3);
        B_d::change_mana();
        return;
    }
    s.engine().summon_array.push_back({k_sentinel, seat, cell, false, {}, std::nullopt});
    s.engine().summon_monster();
}

// 205 and 246: timed skills on players (205 its own: monster cards 1 less this turn; 246 both:
// every card 2 less until the end of the next turn).
void discount(const Step& s) {
    if (s.step() == 0) return s.open(Opening::light_12);
    s.recompute();
    Step::grant(s.own_player(), 93, 0);
    s.show("buff", s.seat(), k_hero_place);
}

void both_discount(const Step& s) {
    switch (s.step()) {
        case 0:
            return s.open(Opening::cip);
        case 1:
            s.next(2);
            s.show("buff", 0, k_hero_place);
            return s.play_effect("buff", 1, k_hero_place);
        default:
            for (int seat = 0; seat < 2; ++seat) Step::grant(player_at(seat), 306, 1);
            s.recompute();
            return s.end();
    }
}

// 206: another monster's first Shout (a borrowed Shout not counting) runs as its own, from its own
// place, with the arguments a Shout of its own would have: [its seat, its cell, -, -, that skill].
void borrowed_shout(const Step& s) {
    if (s.step() < 2) return s.choose(Target::other_with_shout);
    auto me = s.self();
    auto target = s.second();
    if (!me || !target) return s.end();
    const auto shout = std::find_if(target->skill.begin(), target->skill.end(), [](int sk) {
        return sk != skill::borrowed_shout && timing_of_skill(sk) == battle::timing::shout;
    });
    if (shout == target->skill.end()) return s.end();
    WorkRecord copied = record(ability_of_skill(*shout), s.own_seat(),
                               battle::make_args({s.own_seat(), s.own_cell(), std::nullopt, std::nullopt, *shout}));
    copied.source_piece = me->total_field_number;
    Step::queue(std::move(copied));
    s.show("buff", s.own_seat(), s.own_cell());
    s.play_effect("debuff", s.second_seat(), s.second_place());
}

// 210: the turn owner discards a card of its choice until 4 are left.
void discard_to_four(const Step& s) {
    const int owner = B_d::turn_owner();
    if (hand_size(owner) <= 4) return s.end();
    switch (s.step()) {
        case 0:
            return s.open(Opening::light);
        case 1: {
            // Step 1: a discard, for the turn owner; over 5 cards a repeat of this step behind it.
            B_d::set_selecting_type(0);
            if (s.seat() != owner) {
                s.set_arg(0, owner);
                Step::queue(record(s.id(), owner, s.args(), 1));
                return s.end();
            }
            std::optional<WorkRecord> repeat;
            if (hand_size(owner) > 5) repeat = record(s.id(), owner, s.args(), 1);
            return s.engine().selecting_ability(false, repeat, 2);
        }
        default:
            return s.engine().selecting_ability_2();
    }
}

// 211, 212: dead, it comes back in its lane's cell of seat 0 (211) or seat 1 (212).
std::array<int, 2> lane_cell(const Step& s, int seat) {
    return {seat, s.own_seat() == seat ? s.own_cell() : 2 - s.own_cell()};
}

int dead_card(const Step& s) {
    return s.arg(3);
}

// 213: every other monster of its seat with an empty facing cell passes to the other seat, one at a
// time, lowest cell first.
int first_unfaced(const Step& s) {
    for (int cell : occupied_cells(s.own_seat(), s.own_cell()))
        if (!B_d::piece_at(1 - s.own_seat(), 2 - cell)) return cell;
    return -1;
}

void exodus(const Step& s) {
    const int seat = s.own_seat();
    switch (s.step()) {
        case 0:
            return first_unfaced(s) < 0 ? s.end() : s.open(Opening::light);
        case 1: {
            PlaceList leaving;
            for (int cell : occupied_cells(seat, s.own_cell()))
                if (!B_d::piece_at(1 - seat, 2 - cell)) leaving.push_back({seat, cell});
            if (leaving.empty()) return s.end();
            s.next(2);
            return show_each(s, "buff", leaving);
        }
        default: {
            const int cell = first_unfaced(s);
            if (cell < 0) return s.end();
            s.recompute();
            s.next(2);
            return s.engine().change_control(seat, cell, 1 - seat, 2 - cell);
        }
    }
}

// 219: a random 1-cost monster in an empty cell of its seat, chosen by its seat.
void summon_one_cost(const Step& s) {
    switch (s.step()) {
        case 0:
            return empty_cells(s.own_seat()).empty() ? s.end() : s.open(Opening::cip);
        case 1:
            return s.choose_then(Target::self_seat_empty_cell, s.own_place(), 2);
        default: {
            const int seat = s.second_seat(), cell = s.second_place();
            if (seat != s.own_seat() || cell < 0 || cell > 2 || B_d::piece_at(seat, cell)) return s.end();
            s.engine().summon_array.push_back(
                {Ability::choose_random(Pool::one_cost), seat, cell, false, {}, std::nullopt});
            return s.engine().summon_monster();
        }
    }
}

// 220: another monster becomes a random monster of its cost.
Run reshape() {
    return on_chosen({.target_class = Target::other_monster, .effect = "buff"},
                     [](const Step& s, const battle::Monster_spritePtr& target) {
                         s.recompute();
                         s.engine().change_monster(s.second_seat(), s.second_place(),
                                                   Ability::choose_random(Pool::same_cost, target->card_number));
                     });
}

// 221: every monster of 3 or less in its seat's deck (by the table's cost) and hand (by the cost
// now) becomes a Dire Wolf.
void wolf_pack(const Step& s) {
    if (s.step() == 0) return s.open(Opening::cip);
    const int seat = s.own_seat();
    if (!battle::valid_seat(seat)) return s.end();
    s.recompute();
    for (auto& card : B_d::mut_deck()[std::size_t(seat)]) {
        const auto row = kit::card_row_values(card);
        if (row.monster() && row.cost <= 3) card = k_dire_wolf;
    }
    s.show_at("buff", deck_x(seat), deck_y(seat));
    const bool face_down = !is_local(seat) && !shows_all();
    for (const auto& card : B_d::hand_A[std::size_t(seat)])
        if (card && card->type == "monster" && card->cost <= 3) card->change_card_with_effect(k_dire_wolf, face_down);
}

// 224: its seat's mana maximum 1 lower (never below 0), and the mana in hand with it.
void mana_drain(const Step& s) {
    const int seat = s.own_seat();
    switch (s.step()) {
        case 0:
            return s.open(Opening::cip);
        case 1:
            s.next(2);
            return s.show("debuff", seat, k_hero_place);
        default:
            B_d::set_mana_max(seat, std::max(0, B_d::mana_max(seat) - 1));
            if (B_d::mana_now(seat) > B_d::mana_max(seat)) B_d::set_mana_now(seat, B_d::mana_max(seat));
            B_d::change_mana();
            return s.wait(0.2);
    }
}

// 225: +1 attack for each monster card and +1 health for each other card of the other seat's hand.
void read_the_hand(const Step& s) {
    const int other = 1 - s.own_seat();
    if (hand_size(other) == 0) return s.end();
    switch (s.step()) {
        case 0:
            return s.open(Opening::cip);
        case 1:
            s.next(2);
            return s.show("buff", s.own_seat(), s.own_cell());
        default: {
            auto m = s.self();
            if (!m) return s.end();
            int monsters = 0, rest = 0;
            for (const auto& c : B_d::hand_A[std::size_t(other)]) (c && c->type == "monster" ? monsters : rest) += 1;
            s.recompute();
            Step::enchant(m, {monsters, rest, k_for_good});
            return s.end();
        }
    }
}

// 226: a Mud Doll in an empty cell of its seat, then every monster but itself takes the average of
// their attacks and of their health left, whole and unenchanted.
int floor_div(int a, int n) {
    return int(std::floor(double(a) / double(n)));
}

void mud_average(const Step& s) {
    switch (s.step()) {
        case 0:
            if (Ability::check_target(false, Target::self_seat_empty_cell, s.own_place()).count > 0)
                return s.choose(Target::self_seat_empty_cell);
            s.next(3);
            return s.show("cip", s.own_seat(), s.own_cell());
        case 1:
            return s.choose(Target::self_seat_empty_cell);
        case 2: {
            s.next(3);
            const int seat = s.own_seat(), cell = s.second_place();
            if (s.second_seat() != seat || cell < 0 || cell > 2 || B_d::piece_at(seat, cell)) return s.end();
            s.engine().summon_array.push_back({k_mud_doll, seat, cell, false, {}, std::nullopt});
            return s.engine().summon_monster();
        }
        default: {
            const auto rest = others(s);
            const int n = int(rest.size());
            if (n <= 1) return s.end();
            int attack = 0, health = 0;
            for (const auto& [seat, cell] : rest) {
                auto m = monster_at(seat, cell);
                attack += m->attack;
                health += m->remaining();
            }
            show_each(s, "buff", rest);
            for (const auto& [seat, cell] : rest) {
                auto m = monster_at(seat, cell);
                m->damage = 0;
                m->attack_default = floor_div(attack, n);
                m->health_default = floor_div(health, n);
                m->enchant_status.clear();
            }
            return s.recompute();
        }
    }
}

// 227: another monster with 5 or more attack: -2/-2 for good and Palsy.
void cripple(const Step& s) {
    if (s.step() < 2) return s.choose(Target::other_attack_5_up, 0.5);
    auto target = s.second();
    if (!target) return s.end();
    Step::enchant(target, {-2, -2, k_for_good});
    Step::grant(target, skill::palsy, k_palsy_turns);
    s.recompute();
    s.show("debuff", s.second_seat(), s.second_place());
}

PlaceList neighbours(const Step& s) {
    return Ability::around_effect(s.own_seat(), s.own_cell());
}

// 231: a random entry of the destroyed monsters, its card into its seat's hand.
void recollect(const Step& s) {
    if (s.step() == 0) return s.open(Opening::death_light);
    const auto& list = B_d::destroyed_monster();
    const int i = rule_draw(int(list.size()));
    if (list.empty()) return s.end();
    give_card(s.own_seat(), list[std::size_t(i)].card_number);
    s.engine().add_card();
}

// 232: one step: +2 attack for good, "cip" at hue 0.5 on itself.
void flare(const Step& s) {
    auto m = s.self();
    if (!m) return s.end();
    s.recompute();
    Step::enchant(m, {2, 0, k_for_good});
    s.show("cip", s.own_seat(), s.own_cell(), 0.5);
}

// 233: another place, players included, healed by 4.
Run mend() {
    return on_chosen_piece({.target_class = Target::other_place, .effect = "buff"},
                           [](const Step& s, const battle::FieldPtr&) {
                               s.heal(4, s.second_seat(), s.second_place());
                               s.damage();
                           });
}

// 237: damaged, it goes back to its controller's hand at 3 less.
void retreat(const Step& s) {
    if (s.step() == 0) return s.open(Opening::light_12);
    auto m = s.self();
    if (!m) return s.end();
    s.engine().bounce_array.push_back(
        {m->total_field_number, {skill::card_cheaper, skill::card_cheaper, skill::card_cheaper}});
    s.engine().bounce();
}

// 238: +1 health for good for each spell of its seat's hand (counted at step 0, kept in args 3).
void spell_ward(const Step& s) {
    if (s.step() == 0) {
        int spells = 0;
        if (battle::valid_seat(s.own_seat()))
            for (const auto& c : B_d::hand_A[std::size_t(s.own_seat())]) spells += c && c->type == "spell";
        if (spells == 0) return s.end();
        s.set_arg(3, spells);
        return s.open(Opening::cip);
    }
    auto m = s.self();
    if (!m) return s.end();
    s.recompute();
    Step::enchant(m, {0, s.arg(3), k_for_good});
    s.show("buff", s.own_seat(), s.own_cell());
}

// 239: 1 or 2 (one draw each, in board order) to every other monster.
void scatter(const Step& s) {
    if (s.step() == 0) return others(s).empty() ? s.end() : s.open(Opening::light_12);
    if (s.step() >= 2) return s.damage();
    const auto targets = others(s);
    if (targets.empty()) return s.end();
    s.next(2);
    for (const auto& [seat, cell] : targets) s.hit(1 + rule_draw(2), seat, cell);
    show_each(s, "explosion", targets);
}

// 240: +3 attack for good and 1 damage to itself, in one damage run.
void reckless(const Step& s) {
    switch (s.step()) {
        case 0:
            return s.open(Opening::light_12);
        case 1:
            if (!s.self()) return s.end();
            s.next(2);
            return s.show("explosion", s.own_seat(), s.own_cell());
        default: {
            auto m = s.self();
            if (!m) return s.end();
            Step::enchant(m, {3, 0, k_for_good});
            s.hit(1, s.own_seat(), s.own_cell());
            return s.damage();
        }
    }
}

// 241: its player's spell cards cost 1 less; 265: both players' Forces cost 2 more.
void spell_discount(const Step& s) {
    if (auto p = player_at(s.own_seat())) p->skill.push_back(298);
}

void dear_force(const Step&) {
    for (int seat = 0; seat < 2; ++seat)
        if (auto p = player_at(seat)) p->skill.push_back(skill::force_cost_up_2);
}

// 243: dead, a random monster of the other seat (its cell kept in args 3) takes 1 and Palsy.
void last_sting(const Step& s) {
    const int other = 1 - s.own_seat();
    switch (s.step()) {
        case 0: {
            const auto cells = occupied_cells(other);
            if (cells.empty()) return s.end();
            s.set_arg(3, cells[std::size_t(rule_draw(int(cells.size())))]);
            return s.open(Opening::death_light);
        }
        case 1:
            if (!monster_at(other, s.arg(3))) return s.end();
            s.next(2);
            return s.show("explosion", other, s.arg(3));
        default: {
            auto m = monster_at(other, s.arg(3));
            if (!m) return s.end();
            Step::grant(m, skill::palsy, k_palsy_turns);
            s.hit(1, other, s.arg(3));
            return s.damage();
        }
    }
}

// 248: every doll with 3 or less attack, itself included, is destroyed.
PlaceList small_dolls() {
    return board_monsters([](int, int, const battle::Monster_sprite& m) { return m.doll && m.attack <= 3; });
}

void doll_breaker(const Step& s) {
    if (s.step() == 0) return small_dolls().empty() ? s.end() : s.open(Opening::cip_05);
    const auto dolls = small_dolls();
    if (dolls.empty()) return s.end();
    s.recompute();
    for (const auto& [seat, cell] : dolls) monster_at(seat, cell)->dead = true;
    show_each(s, "explosion", dolls);
}

// 251: another place +3 attack: a player's own attack, a monster's for good.
void empower(const Step& s) {
    if (s.step() < 2) return s.choose(Target::other_place, 0.5);
    auto target = s.second_piece();
    if (!target) return s.end();
    s.show("buff", s.second_seat(), s.second_place());
    if (s.second_place() == k_hero_place)
        target->attack += 3;
    else
        Step::enchant(target, {3, 0, k_for_good});
    s.recompute();
}

// 257: a random doll (the turn owner's first) is destroyed.
void doll_hunter(const Step& s) {
    if (s.step() == 0) return draw_target(s, Target::list_dolls) ? s.open(Opening::light_12) : s.end();
    auto m = s.second();
    if (!m) return s.end();
    s.recompute();
    m->dead = true;
    s.show("explosion", s.second_seat(), s.second_place());
}

// 260: the monster at args 2-3 (the one it damaged) gains Illness; no recomputation.
void infect(const Step& s) {
    if (s.step() == 0) return s.open(Opening::light);
    auto m = s.second();
    if (!m) return s.end();
    Step::add_keyword(m, skill::illness);
    s.engine().overlap_check(s.second_seat(), s.second_place());
    s.show("debuff", s.second_seat(), s.second_place());
}

PlaceList living_neighbours_not_dolls(const Step& s) {
    return Ability::limit_around_effect(s.own_seat(), s.own_cell(), 0);
}

// 262: 2 to its own player; inside an exchange one more unit of damage_time, so that its batch does
// not spend the exchange's.
void self_wound(const Step& s) {
    switch (s.step()) {
        case 0:
            return s.open(Opening::light);
        case 1:
            if (B_d::damage_time() != 0) B_d::set_damage_time(B_d::damage_time() + 1);
            s.next(2);
            return s.show("explosion", s.seat(), k_hero_place);
        default:
            s.hit(2, s.seat(), k_hero_place);
            return s.damage();
    }
}

// 264: a random other non-doll monster becomes a doll, and it gains +2 attack for good.
void doll_curse(const Step& s) {
    if (s.step() == 0) {
        const auto found = Ability::check_target(false, Target::other_non_doll, s.own_place());
        PlaceList map;
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell)
                if (found.select_array.places[std::size_t(seat)][std::size_t(cell)]) map.push_back({seat, cell});
        if (map.empty()) return s.end();
        const auto pick = map[std::size_t(rule_draw(int(map.size())))];
        s.set_arg(2, pick[0]);
        s.set_arg(3, pick[1]);
        return s.open(Opening::cip_05);
    }
    auto me = s.self();
    auto target = s.second();
    if (!me || !target) return s.end();
    s.show("buff", s.own_seat(), s.own_cell());
    s.play_effect("debuff", s.second_seat(), s.second_place());
    Step::enchant(me, {2, 0, k_for_good});
    target->dollize();
    s.recompute();
}

// 266: the facing monster with 4 or less attack goes into its own seat's deck, not its owner's.
void press_gang(const Step& s) {
    auto target = s.facing();
    if (!target || target->attack > 4) return s.end();
    switch (s.step()) {
        case 0:
            return s.open(Opening::light_12);
        case 1:
            s.next(2);
            return s.show("debuff", 1 - s.own_seat(), 2 - s.own_cell());
        default:
            return s.engine().deck_bounce(1 - s.own_seat(), 2 - s.own_cell(), s.own_seat());
    }
}

}  // namespace

Rows monsters_200_266() {
    return {
        {200,
         "spell tax",
         fixed_damage({.amount = 4,
                       .where =
                           [](const Step& s) {
                               return std::array{s.second_seat(), k_hero_place};
                           }}),
         {},
         {}},
        {201,
         "spell find",
         add_cards({.entries = [](const Step& s) { give_card(s.own_seat(), Ability::choose_random(Pool::spell)); },
                    .opening = Opening::light_12}),
         {},
         {}},
        {203, "paid sentinel", paid_sentinel, {}, {}},
        {204, "firebrand", chosen_hit({.amount = 2, .target_class = Target::other_monster}), {}, {}},
        {205, "bargain", discount, {}, {}},
        {206, "borrowed shout", borrowed_shout, {}, {}},
        {210, "discard to four", discard_to_four, {}, {}},
        {211,
         "return to the first",
         token_summon({.card = dead_card,
                       .cell = [](const Step& s) { return lane_cell(s, 0); },
                       .opening = Opening::death_light}),
         {},
         {}},
        {212,
         "return to the second",
         token_summon({.card = dead_card,
                       .cell = [](const Step& s) { return lane_cell(s, 1); },
                       .opening = Opening::death_light}),
         {},
         {}},
        {213, "exodus", exodus, {}, {}},
        {214,
         "echo",
         add_cards(
             {.entries =
                  [](const Step& s) {
                      give_card(s.own_seat(), s.arg(3), {skill::card_dearer, skill::card_dearer, skill::card_dearer});
                  },
              .opening = Opening::light}),
         {},
         {}},
        {215, "draw three", draw({.cards = 3, .opening = Opening::cip}), {}, {}},
        {216, "doom", fixed_damage({.amount = 10, .where = own_player_place, .opening = Opening::death_light}), {}, {}},
        {217,
         "heir",
         token_summon({.card = [](const Step&) { return Ability::choose_random(Pool::five_cost); },
                       .cell = own_place,
                       .opening = Opening::death_light}),
         {},
         {}},
        {218,
         "doll gifts",
         add_cards({.entries =
                        [](const Step&) {
                            give_card(0, Ability::choose_random(Pool::doll));
                            give_card(1, Ability::choose_random(Pool::doll));
                        },
                    .opening = Opening::cip}),
         {},
         {}},
        {219, "summon one cost", summon_one_cost, {}, {}},
        {220, "reshape", reshape(), {}, {}},
        {221, "wolf pack", wolf_pack, {}, {}},
        {224, "mana drain", mana_drain, {}, {}},
        {225, "read the hand", read_the_hand, {}, {}},
        {226, "mud average", mud_average, {}, {}},
        {227, "cripple", cripple, {}, {}},
        {229,
         "wilting",
         area_status({.status = {0, -2, k_for_good},
                      .places = neighbours,
                      .opening = Opening::death_light,
                      .effect = "debuff"}),
         {},
         {}},
        {230, "card rush", self_buff({.status = {1, 0, k_for_good}, .opening = Opening::light_12}), {}, {}},
        {231, "recollect", recollect, {}, {}},
        {232, "flare", flare, {}, {}},
        {233, "mend", mend(), {}, {}},
        {235, "spark", chosen_hit({.amount = 1, .target_class = Target::other_monster}), {}, {}},
        {236,
         "repel",
         chosen_return({.target_class = Target::enemy_attack_3_down, .effect = "debuff", .hue = 0.5}),
         {},
         {}},
        {237, "retreat", retreat, {}, {}},
        {238, "spell ward", spell_ward, {}, {}},
        {239, "scatter", scatter, {}, {}},
        {240, "reckless", reckless, {}, {}},
        {241, "spell discount", {}, {}, spell_discount},
        {242,
         "tremor",
         when([](const Step&) { return Ability::check_target(false, Target::count_monsters).count >= 2; },
              area_damage({.amount = 1, .places = others, .opening = Opening::cip_05})),
         {},
         {}},
        {243, "last sting", last_sting, {}, {}},
        {244,
         "parting blow",
         fixed_damage(
             {.amount = 3, .where = facing_place, .opening = Opening::death_light, .condition = facing_occupied}),
         {},
         {}},
        {246, "both discount", both_discount, {}, {}},
        {248, "doll breaker", doll_breaker, {}, {}},
        {249,
         "numbing",
         area_status({.status = {0, 0, 1},
                      .places = neighbours,
                      .opening = Opening::death_light,
                      .effect = "debuff",
                      .skill = skill::palsy}),
         {},
         {}},
        {250,
         "alms",
         fixed_damage({.amount = 4, .where = other_player_place, .opening = Opening::death_light, .heal = true}),
         {},
         {}},
        {251, "empower", empower, {}, {}},
        {252, "shove", chosen_move({}), {}, {}},
        {253, "lift the small", trigger_piece_status({.status = {2, 0, k_for_good}, .effect = "buff"}), {}, {}},
        {254, "glimpse", draw({.cards = 1, .opening = Opening::cip_05, .direct = true}), {}, {}},
        {255,
         "thorn knot",
         token_summon(
             {.card = [](const Step&) { return k_thorn_knot; }, .cell = own_place, .opening = Opening::death_light}),
         {},
         {}},
        {256, "force insight", draw({.cards = 1, .opening = Opening::light, .direct = true}), {}, {}},
        {257, "doll hunter", doll_hunter, {}, {}},
        {259, "grave volley", repeated_hits({.amount = 2, .hits = 2, .opening = Opening::death_light}), {}, {}},
        {260, "infect", infect, {}, {}},
        {261,
         "spark ring",
         when([](const Step& s) { return !living_neighbours_not_dolls(s).empty(); },
              area_damage({.amount = 1, .places = living_neighbours_not_dolls, .opening = Opening::cip})),
         {},
         {}},
        {262, "self wound", self_wound, {}, {}},
        {263, "hearty", self_buff({.status = {1, 1, k_for_good}}), {}, {}},
        {264, "doll curse", doll_curse, {}, {}},
        {265, "dear force", {}, {}, dear_force},
        {266, "press gang", press_gang, {}, {}},
    };
}

}  // namespace engine::catalogue
