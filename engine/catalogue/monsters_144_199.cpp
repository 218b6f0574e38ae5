// Monster abilities 144 to 199. Rows name their family (families/) with what they differ in; the
// one-offs below carry their steps as comments. 149, 153, 154, 156, 157, 161, 163, 172, 174 and 199
// are absent.
#include "engine/catalogue/families/board.hpp"
#include "engine/catalogue/families/buffs.hpp"
#include "engine/catalogue/families/cards.hpp"
#include "engine/catalogue/families/damage.hpp"
#include "engine/catalogue/families/keywords.hpp"
#include "engine/catalogue/ranges.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "engine/random_draw.hpp"

#include <algorithm>

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;

namespace {

constexpr int k_cursed_idol = 137;    // what 162 gives the other seat
constexpr int k_ancient_relic = 148;  // what 183 leaves behind
constexpr int k_grave_lantern = 153;  // 180's token
constexpr int k_mushling = 260;       // 193's token
constexpr int k_mirror_twin = 168;    // the printed number 196 counts

// 148: every monster with 5 or less attack, itself included, back to its controller's hand at 2
// more.
void recall(const Step& s) {
    const auto weak = board_monsters([](int, int, const battle::Monster_sprite& m) { return m.attack <= 5; });
    if (weak.empty()) return s.end();
    // Step 0: the cip.
    if (s.step() == 0) return s.open(Opening::cip);
    // Step 1: the returns, in board order, and bounce.
    for (const auto& [seat, cell] : weak)
        s.engine().bounce_array.push_back(
            {monster_at(seat, cell)->total_field_number, {battle::skill::card_dearer, battle::skill::card_dearer}});
    s.engine().bounce();
}

// 164: 1 to the piece at args 2-3 (the monster that moved), its damage inside the count of the
// exchange it may fall in.
void mover_sting(const Step& s) {
    if (!s.second_piece()) return s.end();
    switch (s.step()) {
        case 0:
            return s.open(Opening::light);
        case 1:
            s.next(2);
            return s.show("explosion", s.second_seat(), s.second_place());
        default:
            // Step 2: one more unit of damage_time, which the batch's own recomputation takes off.
            B_d::set_damage_time(B_d::damage_time() + 1);
            s.hit(1, s.second_seat(), s.second_place());
            return s.damage();
    }
}

// 165: with its seat's deck empty, +8/+5 for good and Camouflage.
void last_stand(const Step& s) {
    if (s.step() == 0) {
        if (!B_d::deck(s.own_seat()).empty()) return s.end();
        return s.open(Opening::cip);
    }
    auto m = s.self();
    if (!m) return s.end();
    Step::enchant(m, {8, 5, k_for_good});
    Step::add_keyword(m, battle::skill::camouflage);
    s.recompute();
    s.show("buff", s.own_seat(), s.own_cell());
}

// 166: every other monster is destroyed, and the other seat takes one more turn.
void cataclysm(const Step& s) {
    // Step 0: the cip.
    if (s.step() == 0) return s.open(Opening::cip);
    // Step 1: the marks, the explosions (no continuation), the extra turn and "debuff" on its player.
    for (const auto& [seat, cell] : others(s)) {
        monster_at(seat, cell)->dead = true;
        s.play_effect("explosion", seat, cell);
    }
    B_d::set_add_turn(s.other(), B_d::add_turn(s.other()) + 1);
    s.recompute();
    s.show("debuff", s.seat(), k_hero_place);
}

// 168: on the other seat's turn, the other seat's monsters lose 1 attack for every 3 cards of its
// seat's hand.
void hand_shadow(const Step& s) {
    const int seat = s.own_seat();
    if (!battle::valid_seat(seat) || B_d::turn_owner() == seat) return;
    const int n = int(B_d::hand_A[std::size_t(seat)].size()) / 3;
    if (n == 0) return;
    for (int cell = 0; cell < 3; ++cell)
        if (auto m = monster_at(1 - seat, cell)) m->attack -= n;
}

// 169: an enemy monster takes its own attack.
Run mirror_blow() {
    return on_chosen({.target_class = Target::monster_off_self_seat},
                     [](const Step& s, const battle::Monster_spritePtr& target) {
                         s.hit(target->attack, s.second_seat(), s.second_place());
                         s.damage();
                     });
}

// 171: another monster of the turn owner is halved (the larger half of its attack and of its health
// left), made whole, stripped of its statuses, and may act again.
void halve(const Step& s) {
    if (s.step() < 2) return s.choose(Target::own_monster_off_self_cell);
    auto target = s.second();
    if (!target) return s.end();
    // Step 2, at once: a recomputation, the new numbers, "explosion" on it.
    s.recompute();
    target->attack_default = (target->attack + 1) / 2;
    target->health_default = (target->remaining() + 1) / 2;
    target->damage = 0;
    target->enchant_status.clear();
    target->action_count = std::max(0, target->action_count - 1);
    s.show("explosion", s.second_seat(), s.second_place());
}

// 173: its player's Force costs nothing.
void free_force(const Step& s) {
    if (auto p = player_at(s.own_seat())) p->skill.push_back(battle::skill::force_free);
}

// 175: its changes count twice; 176: its changes are reversed.
void doubled_changes(const Step& s) {
    if (auto m = s.self()) {
        m->attack += m->attack - m->attack_default;
        m->health += m->health - m->health_default;
    }
}

void reversed_changes(const Step& s) {
    if (auto m = s.self()) {
        m->attack -= 2 * (m->attack - m->attack_default);
        m->health -= 2 * (m->health - m->health_default);
    }
}

// 179: 3 to itself and 3 to the other seat's player, in one damage run.
void backfire(const Step& s) {
    switch (s.step()) {
        case 0:
            return s.open(Opening::cip);
        case 1:
            s.next(2);
            s.show("explosion", s.own_seat(), s.own_cell());
            return s.play_effect("explosion", s.other(), k_hero_place);
        default:
            s.hit(3, s.own_seat(), s.own_cell());
            s.hit(3, s.other(), k_hero_place);
            return s.damage();
    }
}

// 181: it loses every skill and keyword.
void shatter(const Step& s) {
    if (s.step() == 0) return s.open(Opening::light);
    auto m = s.self();
    if (!m) return s.end();
    s.recompute();
    s.show("buff", s.own_seat(), s.own_cell());
    if (s.engine().check_skill(s.own_seat(), s.own_cell(), battle::skill::taunt)) m->untauntize();
    m->default_skill.clear();
    m->enchant_skill.clear();
}

// 188: 4 to the facing monster, or to the other seat's player when no monster faces it.
std::array<int, 2> facing_or_player(const Step& s) {
    return s.facing() ? facing_place(s) : other_player_place(s);
}

// 190: Camouflage for good unless it holds it; 191: every Camouflage taken away. Neither queues a
// recomputation: the skill list follows at the next one.
void hide(const Step& s) {
    const bool holds = s.engine().check_skill(s.own_seat(), s.own_cell(), battle::skill::camouflage);
    if (s.step() == 0) return holds ? s.end() : s.open(Opening::light);
    auto m = s.self();
    if (!m) return s.end();
    Step::grant(m, battle::skill::camouflage, k_for_good);
    s.show("buff", s.own_seat(), s.own_cell());
}

void unhide(const Step& s) {
    const bool holds = s.engine().check_skill(s.own_seat(), s.own_cell(), battle::skill::camouflage);
    if (s.step() == 0) return holds ? s.open(Opening::light) : s.end();
    if (!s.self()) return s.end();
    s.engine().delete_skill(s.own_seat(), s.own_cell(), battle::skill::camouflage);
    s.show("debuff", s.own_seat(), s.own_cell());
}

// 192: the facing monster is shuffled into its controller's deck.
void tide_back(const Step& s) {
    if (!s.facing()) return s.end();
    switch (s.step()) {
        case 0:
            return s.open(Opening::light);
        case 1:
            s.next(2);
            return s.show("buff", 1 - s.own_seat(), 2 - s.own_cell());
        default:
            return s.engine().deck_bounce(1 - s.own_seat(), 2 - s.own_cell());
    }
}

// 193: a Mushling in an empty cell of its seat. With exactly the two other cells empty one draw
// picks between them; with one empty cell, or with its own cell among the empty ones, the first
// empty cell (no draw), so the token never lands on a piece.
int sprout_cell(const Step& s) {
    const auto free = empty_cells(s.own_seat());
    if (free.empty()) return -1;
    const int own = s.own_cell();
    const bool own_free = std::find(free.begin(), free.end(), own) != free.end();
    if (free.size() != 2 || own_free) return free.front();
    switch (own) {
        case 1:
            return rule_draw(2) * 2;
        case 0:
            return rule_draw(2) + 1;
        default:
            return rule_draw(2);
    }
}

void sprout(const Step& s) {
    if (empty_cells(s.own_seat()).empty()) return s.end();
    if (s.step() == 0) return s.open(Opening::light);
    const int cell = sprout_cell(s);
    s.engine().summon_array.push_back({k_mushling, s.own_seat(), cell, false, {}, std::nullopt});
    s.engine().summon_monster();
}

// 195: a monster destroyed this turn.
bool destroyed_this_turn(const Step&) {
    const auto& list = B_d::destroyed_monster();
    return std::any_of(list.begin(), list.end(), [](const battle::DestroyedMonster& d) { return d.age == 0; });
}

// 196: +3 attack for each other monster on the board printed as a Mirror Twin (card column 14).
void mirror_twins(const Step& s) {
    auto me = s.self();
    if (!me) return;
    const auto& cards = app::S_d::card_data();
    int twins = 0;
    for (const auto& [seat, cell] : others(s)) {
        const int card = monster_at(seat, cell)->card_number;
        if (card >= 0 && std::size_t(card) < cards.size() && cards[std::size_t(card)].i(14) == k_mirror_twin) ++twins;
    }
    me->attack += 3 * twins;
}

// 197: another monster of its seat, drawn at random, +1/+1 for good.
void rally(const Step& s) {
    const auto cells = occupied_cells(s.own_seat(), s.own_cell());
    if (cells.empty()) return s.end();
    if (s.step() == 0) return s.open(Opening::light);
    // Step 1: a recomputation, one draw over its other cells, the status and "buff" on it.
    s.recompute();
    const int cell = cells[std::size_t(rule_draw(int(cells.size())))];
    Step::enchant(monster_at(s.own_seat(), cell), {1, 1, k_for_good});
    s.show("buff", s.own_seat(), cell);
}

// 198: dead, it takes the facing monster over into its own cell.
void claim(const Step& s) {
    if (s.self() || !s.facing()) return s.end();
    if (s.step() == 0) return s.open(Opening::death_light);
    s.recompute();
    s.engine().change_control(1 - s.own_seat(), 2 - s.own_cell(), s.own_seat(), s.own_cell());
}

}  // namespace

Rows monsters_144_199() {
    namespace skill = battle::skill;
    return {
        {144, "give haste", chosen_keyword({.keyword = skill::haste}), {}, {}},
        {145, "give taunt", chosen_keyword({.keyword = skill::taunt}), {}, {}},
        {146, "give pierce", chosen_keyword({.keyword = skill::pierce}), {}, {}},
        {147, "give illness", chosen_keyword({.keyword = skill::illness, .effect = "debuff", .overlap = true}), {}, {}},
        {148, "recall", recall, {}, {}},
        {150, "hard blow", self_status({2, 0, k_for_good}), {}, {}},
        {151, "facing blast", fixed_damage({.amount = 3, .where = facing_place, .condition = facing_occupied}), {}, {}},
        {152, "long fury", self_status({2, 0, 1}), {}, {}},
        {155,
         "withering step",
         area_status({.status = {-1, 0, k_for_good},
                      .places =
                          [](const Step& s) {
                              return board_monsters([&](int seat, int cell, const battle::Monster_sprite& m) {
                                  return !m.doll && !(seat == s.own_seat() && cell == s.own_cell());
                              });
                          },
                      .opening = Opening::light_12,
                      .effect = "debuff"}),
         {},
         {}},
        {158, "charge", self_status({3, 0, 0}), {}, {}},
        {159, "brace", self_status({0, 3, k_for_good}), {}, {}},
        {160, "war cry", own_player_attack({.amount = 2, .opening = Opening::light, .shown = false}), {}, {}},
        {162,
         "cursed gift",
         add_cards({.entries = [](const Step& s) { give_card(s.other(), k_cursed_idol); }, .opening = Opening::cip}),
         {},
         {}},
        {164, "mover sting", mover_sting, {}, {}},
        {165, "last stand", last_stand, {}, {}},
        {166, "cataclysm", cataclysm, {}, {}},
        {167, "draw two", draw({.cards = 2, .opening = Opening::cip, .direct = true}), {}, {}},
        {168, "hand shadow", {}, {}, hand_shadow},
        {169, "mirror blow", mirror_blow(), {}, {}},
        {170, "taunting shot", fixed_damage({.amount = 2, .where = other_player_place}), {}, {}},
        {171, "halve", halve, {}, {}},
        {173, "free force", {}, {}, free_force},
        {175, "doubled changes", {}, {}, doubled_changes},
        {176, "reversed changes", {}, {}, reversed_changes},
        {177, "thorns", trigger_piece_status({.status = {-1, 0, k_for_good}, .effect = "debuff"}), {}, {}},
        {178,
         "parting jab",
         fixed_damage(
             {.amount = 1, .where = facing_place, .opening = Opening::death_light, .condition = facing_occupied}),
         {},
         {}},
        {179, "backfire", backfire, {}, {}},
        {180,
         "grave lantern",
         token_summon(
             {.card = [](const Step&) { return k_grave_lantern; }, .cell = own_place, .opening = Opening::death_light}),
         {},
         {}},
        {181, "shatter", shatter, {}, {}},
        {182, "fury", self_status({3, 0, k_for_good}), {}, {}},
        {183,
         "relic",
         add_cards({.entries =
                        [](const Step& s) {
                            give_card(s.own_seat(), k_ancient_relic, {skill::card_dearer, skill::card_dearer});
                        }}),
         {},
         {}},
        {184,
         "underdog",
         when([](const Step& s) { return s.self() && s.self()->attack <= 2; }, self_status({1, 0, k_for_good})),
         {},
         {}},
        {185, "thicken", self_status({0, 1, k_for_good}), {}, {}},
        {186, "enrage", self_buff({.status = {1, 0, k_for_good}, .condition = self_damaged}), {}, {}},
        {187, "plunder", draw({.cards = 1, .opening = Opening::light}), {}, {}},
        {188, "sentry fire", fixed_damage({.amount = 4, .where = facing_or_player}), {}, {}},
        {189, "grow", self_status({1, 1, k_for_good}), {}, {}},
        {190, "hide", hide, {}, {}},
        {191, "unhide", unhide, {}, {}},
        {192, "tide back", tide_back, {}, {}},
        {193, "sprout", sprout, {}, {}},
        {194, "blood price", fixed_damage({.amount = 2, .where = own_player_place}), {}, {}},
        {195, "grim harvest", self_buff({.status = {1, 2, k_for_good}, .condition = destroyed_this_turn}), {}, {}},
        {196, "mirror twins", {}, {}, mirror_twins},
        {197, "rally", rally, {}, {}},
        {198, "claim", claim, {}, {}},
    };
}

}  // namespace engine::catalogue
