// Trigger collection at the turn's start and end and at the Force, and the turn-flow entry points.
// Collection scans the board in scan order (the turn owner's cells 0 to 2, then the other seat's,
// each piece's current skills in list order) into the two buffers and merges them at the front.
#include "engine/Ability.hpp"
#include "engine/random_draw.hpp"

#include "kit/Card.hpp"

#include <algorithm>

namespace engine {

using battle::B_d;
using battle::make_args;

// Appends one record for each matching skill, so a piece that lists a skill twice triggers twice.
// Argument slots 2 and 3 are left empty because targeting later writes the chosen seat and place
// there; slot 4 carries the skill.
void Ability::collect_board(std::vector<WorkRecord>& into, int skill_timing,
                            const std::function<bool(int seat)>& holder_ok) {
    for_each_monster_in_turn_order([&](int seat, int cell, const battle::Monster_spritePtr& m) {
        if (!holder_ok(seat)) return;
        for (int s : m->skill)
            if (timing_of_skill(s) == skill_timing)
                into.push_back(trigger_record(ability_of_skill(s), seat,
                                              make_args({seat, cell, std::nullopt, std::nullopt, s}),
                                              m->total_field_number, s));
    });
}

namespace {

// The turn owner's hand in instance-id order. The two peers show the opponent's hand in different
// orders, so nothing the rules decide may follow the order on screen.
std::vector<battle::CardPtr> hand_by_id(int seat) {
    // Works on a copy without the null entries, so the sort leaves the hand on screen as it is.
    std::vector<battle::CardPtr> cards;
    for (const auto& c : B_d::hand_A[std::size_t(seat)])
        if (c) cards.push_back(c);
    std::stable_sort(cards.begin(), cards.end(), [](const battle::CardPtr& a, const battle::CardPtr& b) {
        return a->total_card_number < b->total_card_number;
    });
    return cards;
}

}  // namespace

// Board triggers and the draw are queued as records, while the hand's cost changes are made at
// once. Those changes therefore see the hand as it was before this turn's draw. next_play comes
// last, when everything is in place.
void Ability::turn_start() {
    guarded([&] {
        const int owner = B_d::turn_owner();
        // The flag skips a single draw: it is cleared here instead of the draw being queued.
        if (B_d::no_draw())
            B_d::set_no_draw(false);
        else
            push(record(step::turn_draw, owner, make_args({owner, 0, 0, 0}), 0));

        for_each_monster_in_turn_order([&](int seat, int cell, const battle::Monster_spritePtr& m) {
            const int id = m->total_field_number;
            // The three tests are independent, so one skill may queue more than one record.
            for (int s : m->skill) {
                const int when = timing_of_skill(s);
                auto args = [&] { return make_args({seat, cell, std::nullopt, std::nullopt, s}); };
                if (when == timing::own_turn_start && seat == owner)
                    stock_1st.push_back(trigger_record(ability_of_skill(s), seat, args(), id, s));
                // Countdown skills share one step in place of an ability of their own; the skill
                // in slot 4 tells them apart.
                if ((s == skill::countdown_last || s == skill::countdown_2 || s == skill::countdown_3) && seat == owner)
                    stock_1st.push_back(trigger_record(step::countdown, seat, args(), id, s));
                // This timing fires on both players' turns, apart from the two skills tied to seat
                // 0's or seat 1's turns. The record's seat is the turn owner, while the arguments
                // still name the holder's seat and cell.
                if (when == timing::turn_start && !(s == skill::first_seat_turns && owner != 0) &&
                    !(s == skill::second_seat_turns && owner != 1))
                    stock_1st.push_back(trigger_record(ability_of_skill(s), owner, args(), id, s));
            }
        });
        merge_stock();

        const auto hand = hand_by_id(owner);
        for (const auto& card : hand) {
            for (int s : card->skill) {
                // One more entry is added every turn the card is held, so the reductions pile up.
                if (s == skill::cheaper_each_turn) card->cost_change_default.push_back(skill::card_cheaper);
                if (s != skill::makes_other_dearer) continue;
                std::vector<battle::CardPtr> others;
                for (const auto& o : hand)
                    if (o != card) others.push_back(o);
                // A lone card has no other to affect, and no draw is made for it.
                if (others.empty()) continue;
                // Drawn from the id-ordered list, so that the same index means the same card for
                // both peers.
                const auto& chosen = others[std::size_t(rule_draw(int(others.size())))];
                // Two entries for each trigger: the chosen card gets dearer by two steps.
                chosen->cost_change_default.push_back(skill::card_dearer);
                chosen->cost_change_default.push_back(skill::card_dearer);
            }
        }
        // Queued after the cost entries above have been written.
        push(record(step::recompute, owner, make_args({owner, 0, 0, -1}), 0));
        next_play();
    });
}

void Ability::turn_end() {
    guarded([&] {
        const int owner = B_d::turn_owner();
        for_each_monster_in_turn_order([&](int seat, int cell, const battle::Monster_spritePtr& m) {
            for (int s : m->skill) {
                const int when = timing_of_skill(s);
                // Both timings record the holder's seat, unlike turn_start, where the any-turn
                // timing records the turn owner's.
                if ((when == timing::own_turn_end && seat == owner) || when == timing::turn_end)
                    stock_1st.push_back(trigger_record(ability_of_skill(s), seat,
                                                       make_args({seat, cell, std::nullopt, std::nullopt, s}),
                                                       m->total_field_number, s));
            }
        });
        for (const auto& card : hand_by_id(owner))
            for (int s : card->skill)
                if (timing_of_skill(s) == timing::turn_end_in_hand) {
                    // Slot 1 holds the card's instance id here, not a cell; hand_ability looks the
                    // card up by it.
                    WorkRecord r = record(ability_of_skill(s), owner,
                                          make_args({owner, card->total_card_number, std::nullopt, std::nullopt}), 0);
                    r.hand_card = card->total_card_number;
                    // Hand triggers go to the second buffer, apart from the board's, and one merge
                    // takes in both.
                    stock_2nd.push_back(std::move(r));
                }
        merge_stock();
        next_play();
    });
}

void Ability::turn_end_2() {
    guarded([&] {
        const int owner = B_d::turn_owner();
        push(record(step::turn_end_recompute, owner, make_args({owner, 0, 0, 0}), 0));
        next_play();
    });
}

// Only the turn owner's monsters react. Nothing here calls next_play, so the merged records wait
// until the stack is resumed elsewhere.
void Ability::gem_use() {
    const int owner = B_d::turn_owner();
    collect_board(stock_1st, timing::force_used, [owner](int seat) { return seat == owner; });
    merge_stock();
}

}  // namespace engine
