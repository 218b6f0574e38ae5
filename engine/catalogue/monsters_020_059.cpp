// Monster abilities 20 to 59. Rows name their family (families/) with what they differ in; the
// one-offs below carry their steps as comments. 21, 34 and 51 are absent.
#include "engine/catalogue/families/board.hpp"
#include "engine/catalogue/families/buffs.hpp"
#include "engine/catalogue/families/cards.hpp"
#include "engine/catalogue/families/damage.hpp"
#include "engine/catalogue/families/keywords.hpp"
#include "engine/catalogue/ranges.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "engine/board_access.hpp"
#include "engine/random_draw.hpp"

#include <algorithm>

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;

namespace {

constexpr int k_bannerman = 83;  // the card ability 31 looks for on its side

// 23: a lane (named by seat 0's cell) takes 2 on each of its two cells.
void lane_strike(const Step& s) {
    switch (s.step()) {
        case 0:
            // Step 0: lane 0 unless one is chosen; with the time run out there is no choice.
            s.set_arg(2, 0);
            s.set_arg(3, 0);
            s.next(B_d::time_up() ? 2 : 1);
            return s.show("cip", s.own_seat(), s.own_cell());
        case 1:
            // Step 1: the lane choice; the answer writes seat 0 and its cell of the lane.
            s.next(2);
            return s.engine().lane_ability();
        case 2: {
            // Step 2: a swing and three explosions down the lane, the last resuming the stack.
            s.next(3);
            s.engine().chara_move(0, 0, s.own_seat(), s.own_cell());
            const auto lane = place_of(s.second_seat(), s.second_place());
            const double y = place_of(s.own_seat(), s.own_cell()).y;
            const int dir = s.own_seat();
            if (auto effect = s.engine().effect()) {
                effect->make_delay(0.1, "explosion", lane.x, y);
                effect->make_delay(0.2, "explosion", lane.x, y + 100 - 200 * dir);
                effect->make_delay(0.3, "explosion", lane.x, y + 200 - 400 * dir, 2, true);
            } else {
                s.end();
            }
            return;
        }
        default: {
            // Step 3: 2 to the monster in the lane's cell and 2 to the one facing it.
            const int seat = s.second_seat(), cell = s.second_place();
            bool any = false;
            for (auto [at_seat, at_cell] : {std::pair{seat, cell}, std::pair{1 - seat, 2 - cell}})
                if (monster_at(at_seat, at_cell)) {
                    s.hit(2, at_seat, at_cell);
                    any = true;
                }
            return any ? s.damage() : s.end();
        }
    }
}

// 26: the status enchantment comes from column 4 of the triggering skill's row. That column holds
// the skill's text, so only a row that spells out [attack, health, turns] there gives anything.
void table_buff(const Step& s) {
    if (s.step() == 0) return s.open(Opening::light);
    const int skill = s.arg(4, -1);
    const auto& skills = app::S_d::skill_data();
    if (auto m = s.self(); m && skill >= 0 && std::size_t(skill) < skills.size()) {
        const auto& row = skills[std::size_t(skill)];
        if (row.size() > 4 && row.list(4).size() == 3) {
            const auto& v = row.list(4);
            Step::enchant(m, {v[0], v[1], v[2]});
        }
    }
    s.recompute();
    s.end();
}

// 29: the facing monster's attack - 2.
void facing_weakened(const Step& s) {
    if (auto m = s.facing()) m->attack -= 2;
}

// 31: with a Bannerman (card 83) on its side, itself included: +0/+1 for good and Taunt.
void bannerman_guard(const Step& s) {
    const int seat = s.own_seat();
    switch (s.step()) {
        case 0: {
            bool bannerman = false;
            for (int cell = 0; cell < 3; ++cell)
                if (auto m = monster_at(seat, cell); m && m->card_number == k_bannerman) bannerman = true;
            if (!bannerman) return s.end();
            return s.open(Opening::cip);
        }
        case 1:
            s.next(2);
            return s.show("buff", seat, s.own_cell());
        default: {
            auto m = s.self();
            if (!m) return s.end();
            Step::enchant(m, {0, 1, k_for_good});
            if (!Step::holds_own(m, battle::skill::taunt)) Step::add_keyword(m, battle::skill::taunt);
            s.recompute();
            return s.end();
        }
    }
}

// 38: 1 or 2 (one draw each) to every other monster, seat 0 cells 0-2, then seat 1.
PlaceList others_on_board(const Step& s) {
    PlaceList out;
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell)
            if (monster_at(seat, cell) && !(seat == s.own_seat() && cell == s.own_cell())) out.push_back({seat, cell});
    return out;
}

void sweep(const Step& s) {
    if (s.step() == 0) {
        if (others_on_board(s).empty()) return s.end();
        return s.open(Opening::cip);
    }
    if (s.step() >= 2) return s.damage();
    const auto places = others_on_board(s);
    if (places.empty()) return s.end();
    s.next(2);
    bool first = true;
    for (const auto& [seat, cell] : places) {
        s.hit(1 + rule_draw(2), seat, cell);
        if (first)
            s.show("explosion", seat, cell);
        else
            s.play_effect("explosion", seat, cell);
        first = false;
    }
}

// 42: in the middle cell Taunt and +0/+3 for good, in a side cell Haste.
void stance(const Step& s) {
    if (s.step() == 0) return s.open(Opening::cip);
    auto m = s.self();
    if (!m) return s.end();
    s.recompute();
    s.show("buff", s.own_seat(), s.own_cell());
    if (s.own_cell() == 1) {
        Step::add_keyword(m, battle::skill::taunt);
        Step::enchant(m, {0, 3, k_for_good});
    } else {
        Step::add_keyword(m, battle::skill::haste);
    }
}

// 43: 4 to the own monsters beside it in its row (from the middle both sides, from a side the
// middle); its own side only.
void row_blast(const Step& s) {
    const int seat = s.own_seat();
    if (s.step() == 0) {
        const std::vector<int> cells = s.own_cell() == 1 ? std::vector<int>{0, 2} : std::vector<int>{1};
        int hits = 0;
        for (int cell : cells)
            if (monster_at(seat, cell)) {
                s.hit(4, seat, cell);
                ++hits;
            }
        if (hits == 0) return s.end();
        return s.open(Opening::cip);
    }
    if (s.step() >= 2) return s.damage();
    s.next(2);
    bool first = true;
    for (const auto& e : s.engine().damage_array) {
        if (first)
            s.show("explosion", e.seat, e.place);
        else
            s.play_effect("explosion", e.seat, e.place);
        first = false;
    }
}

// 44: 1 to every occupied place 0-3 of its own seat, itself and its player included.
PlaceList own_side(const Step& s) {
    PlaceList out;
    for (int place = 0; place <= k_hero_place; ++place)
        if (B_d::piece_at(s.own_seat(), place)) out.push_back({s.own_seat(), place});
    return out;
}

// 45: its player draws one more card at each turn draw.
void archivist(const Step& s) {
    if (auto p = player_at(s.own_seat())) p->skill.push_back(battle::skill::extra_turn_draw);
}

// 46: +3 attack while the other seat is on turn.
void off_turn_strength(const Step& s) {
    if (B_d::turn_owner() != s.own_seat())
        if (auto m = s.self()) m->attack += 3;
}

// 48: its player is healed up to 12 life left.
int up_to_twelve(const Step& s) {
    auto p = player_at(s.seat());
    return p ? std::max(0, 12 - p->remaining()) : 0;
}

// 49: its own skills become copies of the target's, which loses all of its own.
void skill_theft(const Step& s) {
    if (s.step() < 2) return s.choose(Target::own_monster_off_self_cell);
    auto me = s.self();
    auto target = s.second();
    if (!me || !target) return s.end();
    s.recompute();
    const bool taunt = s.engine().check_skill(s.second_seat(), s.second_place(), battle::skill::taunt);
    const bool had_taunt = s.engine().check_skill(s.own_seat(), s.own_cell(), battle::skill::taunt);
    me->default_skill = target->default_skill;
    me->enchant_skill = target->enchant_skill;
    if (taunt) {
        target->untauntize();
        me->tauntize();
    } else if (had_taunt) {
        // Its own Taunt went with its old skills: the frame must not show one it no longer has.
        me->untauntize();
    }
    target->default_skill.clear();
    target->enchant_skill.clear();
    s.show("buff", s.own_seat(), s.own_cell());
    s.play_effect("debuff", s.second_seat(), s.second_place());
}

// 52: it becomes a copy of the facing monster, its damage and enchantments included.
void facing_copy(const Step& s) {
    switch (s.step()) {
        case 0:
            if (!s.facing()) return s.end();
            return s.open(Opening::cip);
        case 1:
            s.next(2);
            return s.show("buff", s.own_seat(), s.own_cell());
        default:
            if (!s.facing() || !s.self()) return s.end();
            s.recompute();
            return s.engine().copy_monster(s.own_seat(), s.own_cell(), 1 - s.own_seat(), 2 - s.own_cell());
    }
}

}  // namespace

Rows monsters_020_059() {
    return {
        {20, "shot", chosen_damage({.amount = 1, .target_class = Target::other_place}), {}, {}},
        {22, "war chant", target_buff({.status = {3, 0, 0}, .target_class = Target::other_monster}), {}, {}},
        {23, "lane strike", lane_strike, {}, {}},
        {24, "farewell draw", draw({.cards = 1, .opening = Opening::death_light}), {}, {}},
        {25, "blessing", target_buff({.status = {0, 1, k_for_good}, .target_class = Target::other_monster}), {}, {}},
        {26, "table buff", table_buff, {}, {}},
        {27,
         "vigil",
         self_buff({.status = {1, 0, k_for_good}, .opening = Opening::cip, .condition = facing_occupied}),
         {},
         {}},
        {28, "draw", draw({.cards = 1, .opening = Opening::light}), {}, {}},
        {29, "facing weakened", {}, {}, facing_weakened},
        {30, "scorch", fixed_damage({.amount = 1, .explosion_step = false}), {}, {}},
        {31, "bannerman guard", bannerman_guard, {}, {}},
        {32, "purge", destroy({.target_class = Target::damage_4_up}), {}, {}},
        {33, "entry blessing", target_buff({.status = {0, 1, k_for_good}, .on_trigger_piece = true}), {}, {}},
        {35, "wail", hand_discard(), {}, {}},
        {36,
         "cursed idol",
         fixed_damage({.amount = 1, .where = own_player_place, .opening = Opening::hand_light, .type = k_hand_damage}),
         {},
         {}},
        {37, "thorn", fixed_damage({.amount = 2}), {}, {}},
        {38, "sweep", sweep, {}, {}},
        {39,
         "ruin bell",
         area_damage({.amount = 4,
                      .places =
                          [](const Step&) {
                              return PlaceList{{0, k_hero_place}, {1, k_hero_place}};
                          },
                      .opening = Opening::death_light}),
         {},
         {}},
        {40, "steadfast", self_keyword({.keyword = battle::skill::taunt}), {}, {}},
        {41, "skittish", self_keyword({.keyword = battle::skill::taunt, .remove = true}), {}, {}},
        {42, "stance", stance, {}, {}},
        {43, "row blast", row_blast, {}, {}},
        {44, "pyre", area_damage({.amount = 1, .places = own_side, .carrier = own_player_place}), {}, {}},
        {45, "archivist", {}, {}, archivist},
        {46, "opportunist", {}, {}, off_turn_strength},
        {47, "elemental vessel", transform({.mana = 3, .pool = Pool::elemental}), {}, {}},
        {48,
         "renewal",
         fixed_damage({.where = own_player_place,
                       .condition = [](const Step& s) { return up_to_twelve(s) > 0; },
                       .heal = true,
                       .amount_of = up_to_twelve}),
         {},
         {}},
        {49, "skill theft", skill_theft, {}, {}},
        {50, "rousing", target_keyword({.keyword = battle::skill::haste, .turns = k_for_good}), {}, {}},
        {52, "facing copy", facing_copy, {}, {}},
        {53, "blood duel", player_attack({.amount = 2, .other_seat = true, .opening = Opening::death_light}), {}, {}},
        {54, "brotherhood", self_status({1, 1, k_for_good}), {}, {}},
        {55, "spell eaten", self_status({-3, 0, k_for_good}), {}, {}},
        {56, "arcane surge", self_status({3, 0, 0}), {}, {}},
        {57, "feeding", self_status({2, 0, k_for_good}), {}, {}},
        {58, "rooted", self_status({-3, -3, k_for_good}), {}, {}},
        {59, "vengeance", self_status({1, 0, k_for_good}), {}, {}},
    };
}

}  // namespace engine::catalogue
