// Monster abilities 268 to 313, the last of the monster catalogue. Rows name their family
// (families/) with what they differ in; the one-offs below carry their steps as comments. 277, 278,
// 293, 308, 309 and 310 are absent.
#include "engine/catalogue/families/board.hpp"
#include "engine/catalogue/families/buffs.hpp"
#include "engine/catalogue/families/cards.hpp"
#include "engine/catalogue/families/damage.hpp"
#include "engine/catalogue/ranges.hpp"

#include "battle/B_d.hpp"
#include "engine/board_access.hpp"
#include "engine/random_draw.hpp"
#include "kit/Card.hpp"

#include <algorithm>
#include <set>

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;
namespace skill = battle::skill;

namespace {

constexpr int k_beggar = 225;          // 272's tokens, for the other seat
constexpr int k_ember = 230;           // 285 leaves one in the cell it left
constexpr int k_fallen_paladin = 233;  // 290 looks for its death
constexpr int k_spark = 252;           // 303's cards
constexpr int k_nuisance = 255;        // 307's gift
constexpr int k_combat_blow = 0;       // damage type of a monster's blow

int hand_size(int seat) {
    return battle::valid_seat(seat) ? int(B_d::hand_A[std::size_t(seat)].size()) : 0;
}

std::array<int, 2> turn_owner_player(const Step&) {
    return {B_d::turn_owner(), k_hero_place};
}

// 268: the turn owner takes 1 for each hand card it holds fewer than 3.
int short_hand(const Step&) {
    return std::max(0, 3 - hand_size(B_d::turn_owner()));
}

// 270: monster cards cost 4 more in both hands this turn.
void heavy_toll(const Step& s) {
    if (s.step() == 0) return s.open(Opening::death_light);
    s.recompute();
    for (int seat = 0; seat < 2; ++seat) Step::grant(player_at(seat), 333, 0);
    s.show("debuff", 0, k_hero_place);
    s.play_effect("debuff", 1, k_hero_place);
}

// 272: every empty cell of the other seat gets a Beggar of that seat.
void beggars(const Step& s) {
    const int other = 1 - s.own_seat();
    const auto free = empty_cells(other);
    if (free.empty()) return s.end();
    if (s.step() == 0) return s.open(Opening::cip);
    for (int cell : free) s.engine().summon_array.push_back({k_beggar, other, cell, false, {}, std::nullopt});
    s.engine().summon_monster();
}

// 273: +2 attack in a side cell; 280: +3 while damaged; 283: +3 while an enemy monster is damaged.
void flank(const Step& s) {
    if (auto m = s.self(); m && s.own_cell() != 1) m->attack += 2;
}

void wounded_fury(const Step& s) {
    if (auto m = s.self(); m && m->damage > 0) m->attack += 3;
}

void blood_scent(const Step& s) {
    auto m = s.self();
    if (!m) return;
    for (int cell = 0; cell < 3; ++cell)
        if (auto e = monster_at(1 - s.own_seat(), cell); e && e->damage > 0) {
            m->attack += 3;
            return;
        }
}

// 274: with 4 colours (grey not counting) in its seat's hand, 10 as a blow to every enemy monster
// and 10 to the enemy player.
bool four_colours(const Step& s) {
    if (!battle::valid_seat(s.own_seat())) return false;
    std::set<std::string> colours;
    for (const auto& c : B_d::hand_A[std::size_t(s.own_seat())])
        if (c && c->color != "grey") colours.insert(c->color);
    return colours.size() >= 4;
}

void prism(const Step& s) {
    const int other = 1 - s.own_seat();
    switch (s.step()) {
        case 0:
            return four_colours(s) ? s.open(Opening::cip) : s.end();
        case 1:
            s.next(2);
            for (int cell : occupied_cells(other)) {
                s.hit(10, other, cell, k_combat_blow);
                s.play_effect("explosion", other, cell);
            }
            s.hit(10, other, k_hero_place, k_combat_blow);
            return s.show("explosion", other, k_hero_place);
        default:
            return s.damage();
    }
}

// 276: dead, 1 to a random doll (the turn owner's side first; Camouflage does not hide it).
void doll_shot(const Step& s) {
    switch (s.step()) {
        case 0:
            return draw_target(s, Target::list_dolls) ? s.open(Opening::death_light) : s.end();
        case 1:
            if (!s.second()) return s.end();
            s.next(2);
            return s.show("explosion", s.second_seat(), s.second_place());
        default:
            if (!s.second()) return s.end();
            s.hit(1, s.second_seat(), s.second_place());
            return s.damage();
    }
}

// 279: every monster with Taunt, own or granted, loses it.
PlaceList taunting() {
    return board_monsters([](int seat, int cell, const battle::Monster_sprite& m) {
        return Step::holds_own(monster_at(seat, cell), skill::taunt) ||
               std::any_of(m.enchant_skill.begin(), m.enchant_skill.end(),
                           [](const battle::SkillGrant& e) { return !e.empty() && e[0] == skill::taunt; });
    });
}

void silence_taunts(const Step& s) {
    if (s.step() == 0) return taunting().empty() ? s.end() : s.open(Opening::cip);
    const auto list = taunting();
    if (list.empty()) return s.end();
    s.recompute();
    for (const auto& [seat, cell] : list) {
        s.engine().delete_skill(seat, cell, skill::taunt);
        monster_at(seat, cell)->untauntize();
    }
    show_each(s, "debuff", list);
}

// 282: alone against three (the other seat 2 monsters ahead): Taunt and +3/+3 for good.
bool outnumbered(const Step& s) {
    return int(occupied_cells(1 - s.own_seat()).size()) == int(occupied_cells(s.own_seat()).size()) + 2;
}

void last_guard(const Step& s) {
    if (s.step() == 0) return outnumbered(s) ? s.open(Opening::cip) : s.end();
    auto m = s.self();
    if (!m) return s.end();
    Step::add_keyword(m, skill::taunt);
    Step::enchant(m, {3, 3, k_for_good});
    s.recompute();
    s.end();
}

// 284: every other monster -1/-1 for good, and it +1/+1 for each.
void drain_all(const Step& s) {
    if (s.step() == 0)
        return Ability::check_target(false, Target::count_monsters).count >= 2 ? s.open(Opening::cip) : s.end();
    auto me = s.self();
    if (!me) return s.end();
    const auto rest = others(s);
    for (const auto& [seat, cell] : rest) {
        Step::enchant(monster_at(seat, cell), {-1, -1, k_for_good});
        s.play_effect("debuff", seat, cell);
    }
    const int n = int(rest.size());
    Step::enchant(me, {n, n, k_for_good});
    s.show("buff", s.own_seat(), s.own_cell());
    s.recompute();
}

// 285: on a surge it is destroyed, and an Ember is left in the cell it moved from if that is empty.
void burn_out(const Step& s) {
    switch (s.step()) {
        case 0:
            return s.open(Opening::light_12);
        case 1:
            if (!s.self()) return s.end();
            s.next(2);
            return s.show("explosion", s.own_seat(), s.own_cell());
        case 2:
            if (auto m = s.self()) m->dead = true;
            s.next(3);
            s.recompute();
            return s.end();
        default: {
            const int seat = s.own_seat(), cell = s.second_place();
            if (cell < 0 || cell > 2 || B_d::piece_at(seat, cell)) return s.end();
            s.engine().summon_array.push_back({k_ember, seat, cell, false, {}, std::nullopt});
            return s.engine().summon_monster();
        }
    }
}

// 286: the turn owner's one-off mana +2 (+1 to reach exactly 15 with its maximum).
int mana_reach(int seat) {
    return B_d::mana_max(seat) + B_d::static_mana(seat);
}

void mana_well(const Step& s) {
    const int owner = B_d::turn_owner();
    if (mana_reach(owner) > 14) return s.end();
    if (s.step() == 0) return s.open(Opening::light);
    B_d::set_static_mana(owner, B_d::static_mana(owner) + (mana_reach(owner) == 14 ? 1 : 2));
    B_d::change_mana();
    s.show("buff", owner, k_hero_place);
}

// 287: a random spell of its seat's hand (by instance id) costs 2 less for good.
void spell_polish(const Step& s) {
    if (s.step() == 0) {
        if (!battle::valid_seat(s.own_seat())) return s.end();
        std::vector<battle::CardPtr> spells;
        for (const auto& c : B_d::hand_A[std::size_t(s.own_seat())])
            if (c && c->type == "spell") spells.push_back(c);
        if (spells.empty()) return s.end();
        std::sort(spells.begin(), spells.end(), [](const battle::CardPtr& a, const battle::CardPtr& b) {
            return a->total_card_number < b->total_card_number;
        });
        auto& pick = spells[std::size_t(rule_draw(int(spells.size())))];
        pick->cost_change_default.push_back(skill::card_cheaper);
        pick->cost_change_default.push_back(skill::card_cheaper);
        return s.open(Opening::light);
    }
    s.show("buff", s.seat(), k_hero_place);
    s.recompute();
}

// 289: the top half of its seat's deck is destroyed.
void mill_half(const Step& s) {
    const int seat = s.seat();
    const int size = int(B_d::deck(seat).size());
    if (s.step() == 0) return size > 1 ? s.open(Opening::light) : s.end();
    s.engine().deck_p_break(seat, size / 2);
}

// 290: a Fallen Paladin died in this battle.
bool paladin_fell(const Step&) {
    const auto& list = B_d::destroyed_monster();
    return std::any_of(list.begin(), list.end(),
                       [](const battle::DestroyedMonster& d) { return d.card_number == k_fallen_paladin; });
}

PlaceList enemy_monsters(const Step& s) {
    PlaceList out;
    for (int cell : occupied_cells(1 - s.own_seat())) out.push_back({1 - s.own_seat(), cell});
    return out;
}

// 294: another random monster of its seat is destroyed, and it +2/+2 for good.
void sacrifice(const Step& s) {
    const auto rest = occupied_cells(s.own_seat(), s.own_cell());
    if (s.step() == 0) return rest.empty() ? s.end() : s.open(Opening::light);
    auto me = s.self();
    if (!me || rest.empty()) return s.end();
    const int cell = rest[std::size_t(rule_draw(int(rest.size())))];
    monster_at(s.own_seat(), cell)->dead = true;
    s.play_effect("explosion", s.own_seat(), cell);
    Step::enchant(me, {2, 2, k_for_good});
    s.show("buff", s.own_seat(), s.own_cell());
    s.recompute();
}

// 295: its seat's soul is spent, +2/+2 for good for each point.
void soul_feast(const Step& s) {
    const int seat = s.own_seat();
    if (B_d::soul_now(seat) == 0) return s.end();
    if (s.step() == 0) return s.open(Opening::cip);
    auto me = s.self();
    if (!me) return s.end();
    const int soul = B_d::soul_now(seat);
    Step::enchant(me, {2 * soul, 2 * soul, k_for_good});
    s.show("buff", seat, s.own_cell());
    B_d::set_soul_now(seat, 0);
    B_d::change_soul();
    s.recompute();
}

// 297: dead, a random monster of its seat +2/+2 for good.
void bequest(const Step& s) {
    const auto cells = occupied_cells(s.own_seat());
    if (cells.empty()) return s.end();
    if (s.step() == 0) return s.open(Opening::death_light);
    const int cell = cells[std::size_t(rule_draw(int(cells.size())))];
    Step::enchant(monster_at(s.own_seat(), cell), {2, 2, k_for_good});
    s.show("buff", s.own_seat(), cell);
    s.recompute();
}

// 298: a card of its seat's hand, chosen by that seat, is discarded (one card goes at once).
void chosen_discard(const Step& s) {
    switch (s.step()) {
        case 0:
            return hand_size(s.seat()) == 0 ? s.end() : s.open(Opening::cip);
        case 1:
            B_d::set_selecting_type(0);
            return s.engine().selecting_ability(false, record(battle::step::recompute, s.seat(), s.args()), 2);
        default:
            return s.engine().selecting_ability_2();
    }
}

// 299: two cards for each seat, its own first.
void shared_draw(const Step& s) {
    switch (s.step()) {
        case 0:
            return s.open(Opening::cip);
        case 1:
            s.next(2);
            return s.engine().draw_card(s.seat(), 2);
        default:
            return s.engine().draw_card(s.other(), 2);
    }
}

// 302: its seat's deck becomes a shuffled copy of the other seat's.
void deck_copy(const Step& s) {
    const int seat = s.seat();
    if (!battle::valid_seat(seat)) return s.end();
    if (s.step() == 0) return B_d::deck(0).empty() && B_d::deck(1).empty() ? s.end() : s.open(Opening::cip);
    B_d::set_deck(seat, B_d::deck(s.other()));
    s.engine().shuffle(seat);
    B_d::deck_rest_change();
    s.recompute();
    s.show_at("buff", deck_x(0), deck_y(0));
    if (auto layer = s.engine().effect()) layer->make("buff", deck_x(1), deck_y(1), 2, false);
}

// 304: damaged, it is shuffled into the other seat's deck without dying.
void defect(const Step& s) {
    if (s.step() == 0) return s.open(Opening::cip);
    if (!s.self()) return s.end();
    s.engine().deck_bounce(s.own_seat(), s.own_cell(), s.other());
}

// 305: another monster's attack becomes its health left; its attack changes are cancelled.
void even_out(const Step& s) {
    if (s.step() < 2) return s.choose(Target::other_monster);
    auto target = s.second();
    if (!target) return s.end();
    s.recompute();
    target->attack_default = target->remaining();
    for (auto& e : target->enchant_status) e.attack = 0;
    s.show("buff", s.second_seat(), s.second_place());
}

// 306: all its seat's mana spent, it becomes a random monster of that cost, without skills.
void gamble(const Step& s) {
    const int seat = s.own_seat();
    switch (s.step()) {
        case 0:
            return s.open(Opening::cip);
        case 1: {
            if (!s.self()) return s.end();
            const int mana = B_d::check_mana(seat);
            s.set_arg(3, mana);
            B_d::use_mana(seat, mana);
            B_d::change_mana();
            s.next(2);
            return s.show("buff", seat, s.own_cell());
        }
        case 2: {
            auto m = s.self();
            if (!m) return s.end();
            s.next(3);
            return s.engine().change_monster(seat, s.own_cell(),
                                             Ability::choose_random(Pool::same_mana, m->card_number, s.arg(3)));
        }
        default: {
            auto m = s.self();
            if (!m) return s.end();
            if (Step::holds_own(m, skill::taunt)) m->untauntize();
            m->default_skill.clear();
            m->enchant_skill.clear();
            s.recompute();
            return s.end();
        }
    }
}

// 311: at its turn's end it is destroyed.
void wither(const Step& s) {
    if (s.step() == 0) return s.open(Opening::light);
    auto m = s.self();
    if (!m) return s.end();
    s.recompute();
    m->dead = true;
    s.show("debuff", s.own_seat(), s.own_cell());
}

// 312: one step: every card of its seat's hand 1 cheaper for good.
void bargain_all(const Step& s) {
    if (hand_size(s.seat()) == 0) return s.end();
    for (const auto& c : B_d::hand_A[std::size_t(s.seat())])
        if (c) c->cost_change_default.push_back(skill::card_cheaper);
    s.recompute();
    s.show("cip", s.own_seat(), s.own_cell());
}

// 313: dead, its seat's monsters enter with +2/+2 from now on.
void blessing(const Step& s) {
    if (s.step() == 0) return s.open(Opening::death_light);
    Step::grant(s.own_player(), skill::enter_plus_two_two, k_for_good);
    s.show("buff", s.seat(), k_hero_place);
}

}  // namespace

Rows monsters_268_313() {
    return {
        {268,
         "short hand",
         fixed_damage({.where = turn_owner_player,
                       .condition = [](const Step&) { return hand_size(B_d::turn_owner()) < 3; },
                       .amount_of = short_hand}),
         {},
         {}},
        {269,
         "hunter",
         self_buff({.status = {2, 0, k_for_good}, .shown = Shown::at_once, .recompute_at_once = true}),
         {},
         {}},
        {270, "heavy toll", heavy_toll, {}, {}},
        {271,
         "doll breaker's farewell",
         fixed_damage({.amount = 2,
                       .where = facing_place,
                       .opening = Opening::death_light,
                       .condition = [](const Step& s) { return s.facing() && s.facing()->doll; }}),
         {},
         {}},
        {272, "beggars", beggars, {}, {}},
        {273, "flank", {}, {}, flank},
        {274, "prism", prism, {}, {}},
        {275, "nudge", chosen_move({.ask_first = false, .hit_after = false}), {}, {}},
        {276, "doll shot", doll_shot, {}, {}},
        {279, "silence taunts", silence_taunts, {}, {}},
        {280, "wounded fury", {}, {}, wounded_fury},
        {281,
         "parting mercy",
         fixed_damage({.amount = 7,
                       .where = own_player_place,
                       .opening = Opening::death_light,
                       .condition = [](const Step& s) { return s.own_player() && s.own_player()->damage > 0; },
                       .heal = true}),
         {},
         {}},
        {282, "last guard", last_guard, {}, {}},
        {283, "blood scent", {}, {}, blood_scent},
        {284, "drain all", drain_all, {}, {}},
        {285, "burn out", burn_out, {}, {}},
        {286, "mana well", mana_well, {}, {}},
        {287, "spell polish", spell_polish, {}, {}},
        {288, "chill", trigger_piece_status({.status = {-1, 0, k_for_good}, .effect = "debuff"}), {}, {}},
        {289, "mill half", mill_half, {}, {}},
        {290,
         "avenger",
         self_buff({.status = {3, 3, k_for_good}, .opening = Opening::cip, .condition = paladin_fell}),
         {},
         {}},
        {291, "war cry", own_player_attack({.amount = 2, .opening = Opening::cip}), {}, {}},
        {292,
         "surge sparks",
         when([](const Step& s) { return !enemy_monsters(s).empty(); },
              area_damage({.amount = 1, .places = enemy_monsters, .opening = Opening::light_12})),
         {},
         {}},
        {294, "sacrifice", sacrifice, {}, {}},
        {295, "soul feast", soul_feast, {}, {}},
        {296, "twin sparks", repeated_hits({.amount = 1, .hits = 2, .opening = Opening::cip}), {}, {}},
        {297, "bequest", bequest, {}, {}},
        {298, "chosen discard", chosen_discard, {}, {}},
        {299, "shared draw", shared_draw, {}, {}},
        {300,
         "call back",
         chosen_return({.target_class = Target::own_monster_off_self_cell, .effect = "buff", .hue = 0}),
         {},
         {}},
        {301, "morning drill", own_player_attack({.amount = 2, .opening = Opening::light}), {}, {}},
        {302, "deck copy", deck_copy, {}, {}},
        {303,
         "sparks",
         add_cards({.entries =
                        [](const Step& s) {
                            for (int i = 0; i < 3; ++i) give_card(s.own_seat(), k_spark);
                        }}),
         {},
         {}},
        {304, "defect", defect, {}, {}},
        {305, "even out", even_out, {}, {}},
        {306, "gamble", gamble, {}, {}},
        {307,
         "nuisance",
         add_cards({.entries =
                        [](const Step& s) {
                            give_card(1 - s.own_seat(), k_nuisance,
                                      {skill::card_dearer, skill::card_dearer, skill::card_dearer});
                        }}),
         {},
         {}},
        {311, "wither", wither, {}, {}},
        {312, "bargain all", bargain_all, {}, {}},
        {313, "blessing", blessing, {}, {}},
    };
}

}  // namespace engine::catalogue
