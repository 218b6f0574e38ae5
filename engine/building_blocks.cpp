// Shared steps that abilities are built from: announcing a trigger, choosing a hand card, the
// piece's shake, and the tests and removal of a piece's own skills.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"

#include "app/S_d.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"

#include <algorithm>
#include <numbers>

namespace engine {

using battle::B_d;
using battle::tween;

// The next step of the current ability is queued before the flash starts. The flash is made with
// its resume flag set; without an effect layer, next_play is called here instead, so the queue
// moves on either way.
void Ability::trigger_ability(double hue) {
    push_call(1);
    const int seat = arg(cur_.args, 0), place = arg(cur_.args, 1);
    const auto p = place_of(seat, place);
    if (effect_)
        effect_->make("wlight", p.x, p.y, 2, true, hue);
    else
        next_play();
    if (auto piece = B_d::piece_at(seat, place))
        battle::legs(piece, 0.2, 2, "easeIn")->animate("scaleX", 0.7).animate("scaleY", 1.3);
}

// An empty hand skips the choice, and neither the follow-up nor a discard is queued. With several
// cards, step n is pushed after the follow-up and so comes out before it. A single card leaves
// nothing to ask: its id goes straight into slot 3 of the arguments, where discard expects it.
void Ability::selecting_ability(bool cip, std::optional<WorkRecord> follow_up, int n) {
    const int seat = cur_.seat;
    if (!battle::valid_seat(seat) || B_d::hand_A[std::size_t(seat)].empty()) {
        next_play();
        return;
    }
    const auto& hand = B_d::hand_A[std::size_t(seat)];
    if (hand.size() > 1) {
        if (follow_up) push(*follow_up);
        push_call(n);
    } else {
        const int id = hand.front()->total_card_number;
        if (follow_up) {
            if (!follow_up->args) follow_up->args = std::make_shared<battle::Args>();
            set_arg(follow_up->args, 3, id);
            push(*follow_up);
        }
        set_arg(cur_.args, 3, id);
        // Pushed after the follow-up, so the discard resolves first. It shares cur_.args, which
        // already holds the id.
        if (B_d::selecting_type() == 0) push(record(step::discard, seat, cur_.args, 0));
    }
    if (cip && effect_) {
        const auto p = place_of(arg(cur_.args, 0), arg(cur_.args, 1));
        effect_->make("cip", p.x, p.y, 2, true);
    } else {
        next_play();
    }
}

void Ability::selecting_ability_2() {
    const int seat = cur_.seat;
    if (B_d::turn_owner() == B_d::player()) bat_.hand_touch_release();
    // Queued before the question, so that the record at the front of the stock exists when the
    // answer is written into its slot 3.
    if (B_d::selecting_type() == 0) push(record(step::discard, seat, cur_.args, 0));

    ask([this] { bat_.card_select(); },
        [this, seat] {
            // The computer's discard is the engine's own pick, which asks nobody: the cheapest card,
            // the lowest instance id of a tie (the hand's order on screen is shuffled for show and
            // must not decide).
            waiting_.reset();
            // With costs 3, 2 and 2 on ids 12, 15 and 9, the pick is id 9.
            battle::CardPtr pick;
            if (battle::valid_seat(seat))
                for (const auto& c : B_d::hand_A[std::size_t(seat)])
                    if (c && (!pick || c->cost < pick->cost ||
                              (c->cost == pick->cost && c->total_card_number < pick->total_card_number)))
                        pick = c;
            auto& stock = B_d::mut_stock();
            if (!stock.empty()) {
                if (!stock.front().args) stock.front().args = std::make_shared<battle::Args>();
                // Without a pick the slot holds -1, which discard reads as a request for a random
                // card.
                set_arg(stock.front().args, 3, pick ? pick->total_card_number : -1);
            }
            wait(1.0, [this] { next_play(); });
        },
        prompt::opponent_discarding, battle::RecordKind::hand_choice);
}

// Makes the given call the current one only while the block runs, then puts the former call back.
// A timer or tween started in the block fires after that, so it must capture the seat or arguments
// it needs rather than read cur_.
void Ability::run_as_step(int id, int seat, ArgsPtr args, int step, const std::function<void()>& block) {
    guarded([&] {
        B_d::set_same_time_effect(false);
        const Call saved = cur_;
        cur_ = Call{id, seat, false, std::move(args), step, nullptr};
        ++steps_;
        if (observer_) observer_(cur_);
        block();
        cur_ = saved;
    });
}

void Ability::chara_move(double time, int kind, int seat, int cell, bool next) {
    auto piece = B_d::piece_at(seat, cell);
    if (kind != 0 || !piece) {
        // Matches the length of the animated path: 0.2 for the turn, 0.05 of delay and 0.15 for
        // the way back make 0.4, so the queue keeps the same pace without a piece.
        if (next) wait(time + 0.4, [this] { next_play(); });
        return;
    }
    const double there = B_d::adjest_radian(piece->rotation() - std::numbers::pi / 4, *piece);
    // Tweens can outlive the Ability, so each callback tests this token before it touches the
    // object.
    std::weak_ptr<int> alive = alive_;
    tween(piece, 0.2)->delay(time).animate("rotation", there).on_complete([this, alive, piece, next] {
        if (alive.expired()) return;
        const double back = B_d::adjest_radian(piece->rotation() + std::numbers::pi / 4, *piece);
        tween(piece, 0.15, "easeInOutBack")->delay(0.05).animate("rotation", back).on_complete([this, alive, next] {
            if (next && !alive.expired()) next_play();
        });
    });
}

// Removes every copy of the skill, both printed and granted. Only these two source lists change;
// the piece's skill list, which play_card_from_hand scans, is left as it is.
void Ability::delete_skill(int seat, int cell, int skill) {
    auto m = monster_at(seat, cell);
    if (!m) return;
    auto& own = m->default_skill;
    own.erase(std::remove(own.begin(), own.end(), skill), own.end());
    auto& granted = m->enchant_skill;
    granted.erase(std::remove_if(granted.begin(), granted.end(),
                                 [skill](const battle::SkillGrant& e) { return !e.empty() && e[0] == skill; }),
                  granted.end());
}

// Reads the same two lists that delete_skill edits, so a deleted skill is reported as gone at
// once. An empty cell answers false.
bool Ability::check_skill(int seat, int cell, int skill) const {
    auto m = monster_at(seat, cell);
    if (!m) return false;
    if (std::find(m->default_skill.begin(), m->default_skill.end(), skill) != m->default_skill.end()) return true;
    return std::any_of(m->enchant_skill.begin(), m->enchant_skill.end(),
                       [skill](const battle::SkillGrant& e) { return !e.empty() && e[0] == skill; });
}

}  // namespace engine
