// The CPU opponent's snapshot, read from B_d only, in the order the request carries it.
#include "battle/cpu_snapshot.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Monster_sprite.hpp"
#include "battle/Player_sprite.hpp"
#include "battle/record_rules.hpp"
#include "kit/Card.hpp"

#include <set>

namespace battle {

using app::S_d;
using nlohmann::json;

namespace {

// Changes that last longer than this many turns are the lasting ones.
constexpr int k_temporary_turns = 10;
// The sapphire's Force brings card 14 at jewel level 0 and card 15 at level 1.
constexpr int k_sapphire_dolls[2] = {14, 15};
// Card table columns the CPU's offer reads.
constexpr std::size_t k_cpu_playable_column = 20;
constexpr std::size_t k_cpu_side_column = 8;
constexpr int k_never_offered = 1, k_not_on_a_thin_deck = 2, k_thin_deck = 5;
// Card 166 costs its player life: never offered at 3 life or less.
constexpr int k_life_cost_card = 166, k_life_cost_floor = 3;
// Looked for among the hero's default_skill; finding it sets the last item of make_other_data.
constexpr int k_one_more_force = 53;
// The values of B_d::gem. Topaz, ruby and amethyst have rules of their own in make_gem_enable;
// sapphire and emerald keep every place the engine marks.
enum Jewel { topaz = 0, sapphire = 1, ruby = 2, emerald = 3, amethyst = 4 };
// Skills that shield a piece from the ruby: the first only at jewel level 0, the other two at both
// levels.
constexpr int k_armor = 10, k_di_armor = 11, k_super_armor = 12;
// The amethyst draws only with room in hand and cards in the deck, and at level 0 above 5 life.
constexpr std::size_t k_amethyst_hand_room = 7;
constexpr std::size_t k_amethyst_deck = 3;
constexpr int k_amethyst_life = 5;

json pair(int a, int b) {
    return json::array({a, b});
}

json ints(const std::vector<std::int32_t>& v) {
    json out = json::array();
    for (int x : v) out.push_back(x);
    return out;
}

// Has the same sixteen slots as the other records, since position is the only label a value has.
// The eleventh is true here and false for a hero or monster, which tells an empty place from an
// occupied one.
json empty_record() {
    return json::array({0, 0, 0, json::array(), 0, 0, 0, false, -1, -1, true, false, pair(0, 0), pair(0, 0), 0, 0});
}

json rows(const app::Table& table) {
    json out = json::array();
    for (const auto& row : table) out.push_back(row.to_json());
    return out;
}

// A missing hero counts as 0 life, so the offers that depend on life are withheld.
int hero_life(int seat) {
    auto hero = B_d::piece_at(seat, k_hero_place);
    return hero ? hero->remaining() : 0;
}

// A missing row or column reads as 0, which the callers take as no restriction: the card is not
// held back and its targets may be on either side.
int table_int(const app::Table& table, int row, std::size_t column) {
    if (row < 0 || std::size_t(row) >= table.size() || column >= table[std::size_t(row)].size()) return 0;
    return table[std::size_t(row)].i(column);
}

// The Force ability of the seat's jewel at that level, -1 for none.
int force_at_level(int gem, int level) {
    const auto& gems = S_d::gem_data();
    if (gem < 0 || std::size_t(gem) >= gems.size()) return -1;
    // Column 3 lists one ability per jewel level, so level 1 reads the second entry.
    const auto& list = gems[std::size_t(gem)].list(3);
    return level >= 0 && std::size_t(level) < list.size() ? list[std::size_t(level)] : -1;
}

}  // namespace

// The leading 0 tells this message from the action request (1) and the target request (2).
json cpu_setup_message(int cpu, long long battle_number) {
    return json::array({0, cpu, B_d::gem(cpu), rows(S_d::skill_data()), rows(S_d::card_data()), battle_number});
}

// A hero carries its attack and health in the first two slots. A monster has zeros there and its
// default attack and health in the last two, with its changes summed in the pairs before them.
json make_place_record(int seat, int place) {
    auto piece = B_d::piece_at(seat, place);
    if (!piece) return empty_record();
    if (place == k_hero_place)
        return json::array({piece->attack, piece->health, piece->damage, ints(piece->skill), 0, 0, 0, false, -100, -100,
                            false, false, pair(0, 0), pair(0, 0), 0, 0});
    auto* m = dynamic_cast<Monster_sprite*>(piece.get());
    // A piece in a cell that is not a monster is reported as an empty place.
    if (!m) return empty_record();
    int temporary[2] = {0, 0}, lasting[2] = {0, 0};
    for (const auto& change : m->enchant_status) {
        // A change of exactly 10 turns is still temporary. For example, +2/+1 for 3 turns and
        // +1/+0 for 50 turns give temporary [2, 1] and lasting [1, 0].
        int* sum = change.turns > k_temporary_turns ? lasting : temporary;
        sum[0] += change.attack;
        sum[1] += change.health;
    }
    json record = json::array({0, 0, m->damage, ints(m->skill), m->action_count, 0, m->turn_count, m->doll,
                               m->total_field_number, m->card_number, false, false, pair(temporary[0], temporary[1]),
                               pair(lasting[0], lasting[1]), m->attack_default, m->health_default});
    // The CPU rebuilds attack from defaults, changes and the auras it knows, which can differ from the
    // attack the board holds (an aura it does not model, a change not yet recomputed). The attack
    // record is checked against the board's own numbers, so the turn owner's monsters also carry the
    // rules' own answer to whether they may attack now.
    if (seat == B_d::turn_owner()) record.push_back(rules::action_enable(place).attack);
    return record;
}

// Two sides in seat order, each with places 0 to 3; the jewel place has no record. Two [0, 0]
// pairs close the array.
json make_field_data() {
    json out = json::array();
    for (int s = 0; s < 2; ++s) {
        json side = json::array();
        for (int p = 0; p <= k_hero_place; ++p) side.push_back(make_place_record(s, p));
        out.push_back(std::move(side));
    }
    out.push_back(pair(0, 0));
    out.push_back(pair(0, 0));
    return out;
}

json make_other_data(int cpu) {
    // Pairs run by seat and do not put the CPU first: when cpu is 1, its mana is the second
    // number.
    auto per_seat = [](auto f) { return pair(f(0), f(1)); };
    bool force_kept = false;
    if (auto hero = B_d::piece_at(cpu, k_hero_place))
        for (int k : hero->default_skill) force_kept = force_kept || k == k_one_more_force;
    // The items carry no names, so a new one must not shift those already here.
    return json::array({
        per_seat([](int s) { return B_d::check_mana(s); }),
        per_seat([](int s) { return B_d::soul_now(s); }),
        per_seat([](int s) { return B_d::gem_level(s); }),
        per_seat([](int s) { return int(B_d::deck(s).size()); }),
        per_seat([](int s) { return B_d::gem_cost(s); }),
        B_d::now_turn(),
        per_seat([](int s) { return B_d::gem(s); }),
        pair(k_sapphire_dolls[0], k_sapphire_dolls[1]),
        json::array({B_d::gem_available(0), B_d::gem_available(1)}),
        per_seat([](int s) { return B_d::static_mana(s); }),
        force_kept,
    });
}

// True only at jewel level 0, with two soul and the mana for the gem cost; an awakened jewel gives
// false.
bool make_awake_enable(int cpu) {
    return B_d::check_mana(cpu) >= B_d::gem_cost(cpu) && B_d::soul_now(cpu) >= 2 && B_d::gem_level(cpu) == 0;
}

// An empty list means the Force can't be used now. The amethyst needs no target and answers with a
// single [0, 0], which for another jewel would mean seat 0, place 0.
json make_gem_enable(int cpu, Engine* ability) {
    json out = json::array();
    if (!B_d::gem_available(cpu) || B_d::gem_cost(cpu) > B_d::check_mana(cpu)) return out;
    const int gem = B_d::gem(cpu), level = B_d::gem_level(cpu);
    if (gem == amethyst) {
        // With 7 cards in hand and 3 in the deck, a level 0 amethyst is offered at 6 life but not
        // at 5. At level 1 life is not looked at.
        if (B_d::hand_A[std::size_t(cpu)].size() <= k_amethyst_hand_room && B_d::deck(cpu).size() >= k_amethyst_deck &&
            (level == 1 || hero_life(cpu) > k_amethyst_life))
            out.push_back(pair(0, 0));
        return out;
    }
    // Without an engine the amethyst has still been answered above; the other jewels give an empty
    // list.
    if (!ability) return out;
    // The topaz's targets are those of its awakened Force, whatever its level.
    const int force = force_at_level(gem, gem == topaz ? 1 : level);
    const auto answer = ability->check(force, cpu);
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p <= k_hero_place; ++p) {
            // Only the marked places count, not the check value, so an answer that marks none
            // yields an empty list.
            if (!answer.select_array.places[std::size_t(s)][std::size_t(p)]) continue;
            auto piece = B_d::piece_at(s, p);
            bool keep = true;
            if (gem == topaz) {
                // Topaz: on the CPU's own side a damaged piece, hero included; on the other side
                // the cells only, never the hero.
                keep = s == cpu ? piece && piece->damage > 0 : p < k_cells;
            } else if (gem == ruby) {
                keep = s != cpu && piece && !piece->has_skill(k_di_armor) && !piece->has_skill(k_super_armor) &&
                       (level == 1 || !piece->has_skill(k_armor));
            }
            if (keep) out.push_back(pair(s, p));
        }
    return out;
}

json make_hand_enable(int cpu, Engine* ability) {
    json out = json::array();
    std::set<int> listed;
    const auto& cards = S_d::card_data();
    const auto& skills = S_d::skill_data();
    const std::size_t deck = B_d::deck(cpu).size();
    for (const auto& card : B_d::hand_A[std::size_t(cpu)]) {
        // One entry per card number. The number is noted only after the cost tests below, so with
        // 4 mana a copy costing 5 does not hide a later copy costing 3.
        if (!card || listed.count(card->card_number)) continue;
        const int code = table_int(cards, card->card_number, k_cpu_playable_column);
        // A card with code 2 is withheld at 4 cards in the deck and offered at 5.
        if (code == k_never_offered || (code == k_not_on_a_thin_deck && deck < k_thin_deck)) continue;
        if (card->card_number == k_life_cost_card && hero_life(cpu) <= k_life_cost_floor) continue;
        if (card->cost > B_d::check_mana(cpu) || card->soul > B_d::soul_now(cpu)) continue;
        listed.insert(card->card_number);
        // Monster entries have four items; spell entries add their targets as a fifth.
        if (card->type == "monster") {
            out.push_back(json::array({card->total_card_number, "monster", card->cost, card->card_number}));
            continue;
        }
        json targets = json::array();
        const auto answer = ability ? ability->check(Battle::spell_ability(card->card_number), B_d::turn_owner())
                                    : CheckAnswer{{}, check_code::unusable};
        // The fifth item has three forms: null for a spell without a target, a list of places for
        // one with targets, and an empty list when it is unusable or there is no engine. An
        // unusable spell is therefore still listed.
        if (answer.check == check_code::untargeted) {
            targets = nullptr;
        } else if (answer.check == check_code::targeted) {
            // The card's first skill decides the side: 1 keeps the CPU's own places, 2 the
            // opposing ones, and other values both. A card without skills counts as 0.
            const int side = card->skill.empty() ? 0 : table_int(skills, card->skill[0], k_cpu_side_column);
            for (int s = 0; s < 2; ++s) {
                if ((side == 1 && s != cpu) || (side == 2 && s == cpu)) continue;
                for (int p = 0; p <= k_hero_place; ++p)
                    if (answer.select_array.places[std::size_t(s)][std::size_t(p)]) targets.push_back(pair(s, p));
            }
        }
        out.push_back(json::array({card->total_card_number, "spell", card->cost, card->card_number, targets}));
    }
    return out;
}

json make_hand_array() {
    json out = json::array();
    for (int s = 0; s < 2; ++s) {
        json hand = json::array();
        // Null slots are left out, so an index here can be lower than the card's index in hand_A.
        for (const auto& card : B_d::hand_A[std::size_t(s)])
            if (card) hand.push_back(card->card_number);
        out.push_back(std::move(hand));
    }
    return out;
}

// Lists each monster in the hand, repeats and unaffordable ones included, unlike make_hand_enable.
json make_monster_cost(int cpu) {
    json out = json::array();
    for (const auto& card : B_d::hand_A[std::size_t(cpu)])
        if (card && card->type == "monster") out.push_back(json::array({card->card_number, card->cost, card->soul}));
    return out;
}

json cpu_request_message(int cpu, Engine* ability, bool target) {
    json m = json::array({target ? 2 : 1, make_field_data(), make_other_data(cpu), make_awake_enable(cpu),
                          make_gem_enable(cpu, ability), make_hand_enable(cpu, ability), make_hand_array(),
                          make_monster_cost(cpu)});
    if (target) {
        const auto& stock = B_d::stock();
        // Both stay -1 when no work is waiting. The place alone stays -1 when the front record has
        // no args, fewer than two, or an unset second one.
        int id = -1, place = -1;
        if (!stock.empty()) {
            id = stock.front().ability;
            const auto& args = stock.front().args;
            if (args && args->size() > 1 && (*args)[1]) place = *(*args)[1];
        }
        m.push_back(pair(id, place));
    }
    return m;
}

}  // namespace battle
