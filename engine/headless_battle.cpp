/*
 * Plays a battle to its end without a screen, with one script choosing for both seats. The
 * constructor sets up the static battle state and deals; play_turn then walks through a turn, and
 * the script's choices become records that submit logs, checks and passes to apply, which starts
 * the engine. The engine finishes over later frames and reports through after_use_ability, which
 * runs a queued continuation or raises idle_; act and settle wait for that rise. Choices the
 * engine asks for on the way are parked in pending_ and answered by settle. Since B_d and S_d are
 * shared, two of these battles cannot run side by side.
 */
#include "engine/headless_battle.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "battle/record_rules.hpp"
#include "kit/Card.hpp"
#include "kit/card_face.hpp"
#include "kit/juggler.hpp"

#include <algorithm>

namespace engine {

using battle::B_d;
using battle::make_args;
namespace rules = battle::rules;

HeadlessBattle::HeadlessBattle(const Setup& setup, std::function<void()> frame) : frame_(std::move(frame)) {
    if (!frame_) frame_ = [] { kit::juggler().advance_frame(); };
    // The generator has to be in place before the engine makes a rule draw: without one, rule_draw
    // answers 0 each time.
    app::S_d::set_random(std::make_shared<app::Sfmt>(setup.seed));
    app::S_d::set_ai(true);
    app::S_d::set_replay(false);
    app::S_d::set_debug(false);
    app::S_d::set_tutorial(false);
    app::S_d::set_tumemasu(false);
    B_d::reset();
    B_d::set_player(0);
    B_d::set_seed(setup.seed);
    B_d::set_character({0, 1});
    B_d::set_gem(setup.gems);
    B_d::set_deck(setup.decks);
    B_d::init();
    engine_ = std::make_unique<EngineHost>(*this);
    if (B_d::total_sprite && engine_->effect()) B_d::total_sprite->add_child(engine_->effect());
    for (int seat = 0; seat < 2; ++seat) ability().shuffle(seat);

    // The opening hands, without a mulligan; then the log's two mulligan entries, both empty.
    for (int seat = 0; seat < 2; ++seat) engine_->cards_from_deck(seat, setup.first_hand, true);
    // A fixed run of frames, not a wait for idle_, gives the deal time to advance. Rises of idle_
    // during it do no harm, because act and settle compare with a count they take themselves.
    for (int i = 0; i < 60; ++i) {
        frame_();
        ++frames_;
    }
    B_d::mut_phase() = {battle::Record{}, battle::Record{}};
    B_d::set_now_phase(2);
}

// The engine goes first, while the battle state it works on still exists.
HeadlessBattle::~HeadlessBattle() {
    engine_.reset();
    B_d::drop_battle();
}

// The continuation is cleared before it is called, since it may start a stack that ends at once
// and comes back here; clearing later would run it twice or wipe a newly set one. idle_ stays put
// meanwhile, because the action is only half done.
void HeadlessBattle::after_use_ability() {
    if (auto next = B_d::next_function()) {
        B_d::set_next_function(nullptr);
        next();
        return;
    }
    ++idle_;
}

// The request is just noted, so the engine's call can return before settle answers it.
void HeadlessBattle::effect_select(const SelectArray&, const battle::ArgsPtr&, bool) {
    pending_ = Pending::target;
}
void HeadlessBattle::card_select() {
    pending_ = Pending::card;
}
void HeadlessBattle::ai_select() {
    pending_ = Pending::target;
}

void HeadlessBattle::use_card_2(bool) {
    if (!B_d::temp.empty()) B_d::temp.erase(B_d::temp.begin());
}

// card must not be null, nor a reference into temp itself: the erase moves temp's elements before
// card is used again.
void HeadlessBattle::lay_aside(const battle::CardPtr& card) {
    auto& temp = B_d::temp;
    temp.erase(std::remove(temp.begin(), temp.end(), card), temp.end());
    card->remove_from_parent(true);
}

// Waits for idle_ to differ from its value on entry, so a hand-back that came before the call goes
// unseen. Answering a choice uses up one pass of the loop but advances no frame.
bool HeadlessBattle::settle(int max_frames) {
    const int start = idle_;
    for (int i = 0; i < max_frames && idle_ == start && !B_d::end(); ++i) {
        if (pending_ != Pending::none) {
            const Pending asked = pending_;
            // Cleared before the answer is applied, because the engine may ask again from inside
            // apply and that new request must survive.
            pending_ = Pending::none;
            const battle::Record answer = asked == Pending::card ? battle::hand_choice_record(B_d::turn_owner(), -1)
                                                                 : battle::effect_target_record(0, -1, -1);
            B_d::mut_phase().push_back(answer);
            // The answer is applied right here, so now_phase moves past it; otherwise
            // execute_message would run it a second time.
            B_d::set_now_phase(int(B_d::phase().size()));
            std::string why;
            if (rules::record_allowed(answer, engine_.get(), &why)) {
                apply(answer);
            } else {
                // The default answer is what the engine takes anyway; the battle must not stall on it.
                app::S_d::add_trace("HeadlessBattle: answer refused (" + why + "), the engine's default stands");
                ability().next_play();
            }
            continue;
        }
        frame_();
        ++frames_;
    }
    return idle_ != start && !B_d::end();
}

// The count is taken before the call because the stack may finish inside it. settle alone would
// start from the raised count and wait through all its frames for another rise.
bool HeadlessBattle::act(const std::function<void()>& call) {
    const int start = idle_;
    call();
    if (idle_ != start) return !B_d::end();
    return settle();
}

bool HeadlessBattle::submit(const battle::Record& record) {
    B_d::mut_phase().push_back(record);
    B_d::set_now_phase(int(B_d::phase().size()));
    std::string why;
    if (!rules::record_allowed(record, engine_.get(), &why)) {
        app::S_d::add_trace("HeadlessBattle: record refused: " + why);
        return false;
    }
    return act([&] { apply(record); });
}

// Expects a record that passed the check. A path that returns without starting the engine, such as
// a card not found, leaves act waiting until the frames run out.
void HeadlessBattle::apply(const battle::Record& r) {
    const int seat = r[1];
    switch (r[0]) {
        case battle::summon:
        case battle::spell: {
            // The card's owner is the turn owner: the check has made sure of it.
            const int owner = B_d::turn_owner();
            auto card = B_d::hand_card(r[2], owner);
            if (!card) return;
            rules::pay_for_card(owner, *card);
            const int id = r[2], number = card->card_number;
            // Built now and captured by value: r may be gone when the continuation runs, as
            // execute_message passes a local copy.
            const battle::ArgsPtr args =
                r[0] == battle::summon ? rules::summon_args(number, r[4]) : rules::spell_args(number, r[3], r[4]);
            // The applier's second half, once the recomputation has run: the card leaves the hand
            // and is played.
            B_d::set_next_function([this, owner, id, args] {
                if (auto taken = rules::take_from_hand(owner, id)) lay_aside(taken);
                engine_->play(step::card_play, owner, args);
            });
            // Comes after set_next_function, because the recomputation's end is what fires the
            // continuation.
            engine_->status_check();
            return;
        }
        case battle::move:
            // Counted while the monster still stands on the cell the record names.
            rules::count_action(seat, r[2]);
            engine_->play(step::move, seat, rules::move_args(seat, r[2], r[4]));
            return;
        case battle::attack:
            rules::count_action(seat, r[2]);
            engine_->play(step::attack, seat, rules::attack_args(seat, r[2], r[4]));
            return;
        case battle::force: {
            rules::pay_for_force(seat);
            const int id = rules::force_ability(seat);
            const battle::ArgsPtr args = rules::force_args(seat, r[2], r[3], r[4]);
            B_d::set_next_function([this, id, seat, args] {
                engine_->gem_use();
                engine_->play(id, seat, args);
            });
            engine_->status_check();
            return;
        }
        case battle::effect_target:
            // A place of -1 means that no choice was made; the stack then moves on with the
            // engine's default.
            if (r[3] != -1) rules::answer_choice(r[3], r[4]);
            engine_->next_play();
            return;
        case battle::hand_choice:
            rules::answer_choice(seat, r[2]);
            engine_->next_play();
            return;
        case battle::turn_end:
            engine_->turn_end();
            return;
        default:
            return;
    }
}

void HeadlessBattle::execute_message() {
    const int at = B_d::now_phase();
    if (at < 0 || std::size_t(at) >= B_d::phase().size()) return;
    // A copy, since apply can append to the log and move its entries. now_phase advances before
    // the record runs, so a nested call takes the following entry instead of repeating this one.
    const battle::LogEntry entry = B_d::phase()[std::size_t(at)];
    B_d::set_now_phase(at + 1);
    std::string why;
    if (entry && rules::record_allowed(*entry, engine_.get(), &why))
        apply(*entry);
    else
        app::S_d::add_trace("HeadlessBattle: logged record refused: " + why);
}

// The first turn has no predecessor to close. Later, an extra turn is spent in place of advancing
// now_turn: with 2 extra turns left the count drops to 1 and now_turn stays.
void HeadlessBattle::begin_turn() {
    if (first_turn_) {
        first_turn_ = false;
    } else {
        const int ended = B_d::turn_owner();
        if (B_d::add_turn(ended) > 0)
            B_d::set_add_turn(ended, B_d::add_turn(ended) - 1);
        else
            B_d::set_now_turn(B_d::now_turn() + 1);
    }
    // Read after the step above, which can change whose turn it is.
    const int owner = B_d::turn_owner();
    B_d::turn_start_mana_change(owner);
    B_d::set_gem_used_time(owner, 0);
    for (auto& d : B_d::mut_destroyed_monster()) d.age -= 1;
    for (auto& p : B_d::mut_play_card_num()) p.age -= 1;
}

// Hand and board are read afresh for each summon, as the last one changed both. It takes the
// lowest free cell and the first payable monster in hand order, not the cheapest; a refusal ends
// the loop, which would otherwise pick the same card again.
void HeadlessBattle::summons(int seat) {
    while (!B_d::end()) {
        const auto& hand = B_d::hand_A[std::size_t(seat)];
        int cell = -1;
        for (int c = 0; c < 3 && cell < 0; ++c)
            if (!B_d::piece_at(seat, c)) cell = c;
        if (cell < 0) return;
        battle::CardPtr pick;
        for (const auto& card : hand)
            if (card && card->type == "monster" && card->cost <= B_d::check_mana(seat) &&
                card->soul <= B_d::soul_now(seat)) {
                pick = card;
                break;
            }
        if (!pick) return;
        if (!submit(battle::summon_record(seat, pick->total_card_number, cell))) return;
    }
}

void HeadlessBattle::casts(int seat) {
    // Each spell of the hand in hand order that can be cast now, once, on the first place it offers.
    std::vector<int> tried;
    while (!B_d::end() && !B_d::turn_end_flag()) {
        battle::CardPtr pick;
        battle::CheckAnswer answer;
        for (const auto& card : B_d::hand_A[std::size_t(seat)]) {
            if (!card || card->type != "spell" || card->cost > B_d::check_mana(seat) ||
                card->soul > B_d::soul_now(seat) ||
                std::find(tried.begin(), tried.end(), card->total_card_number) != tried.end())
                continue;
            answer = engine_->check(rules::spell_ability(card->card_number), seat);
            if (answer.check == check_code::unusable) continue;
            pick = card;
            break;
        }
        if (!pick) return;
        // Noted before the attempt, so a refused spell is not picked again and the loop is sure to
        // run out of cards.
        tried.push_back(pick->total_card_number);
        int ts = 0, tp = 0;
        if (answer.check == check_code::targeted) {
            bool found = false;
            // Seat 0's places come first whichever seat is casting: with [0][3] and [1][0] both
            // offered, the spell goes to seat 0, place 3.
            for (int i = 0; i < 2 && !found; ++i)
                for (int p = 0; p < 4 && !found; ++p)
                    if (answer.select_array.places[std::size_t(i)][std::size_t(p)]) {
                        ts = i;
                        tp = p;
                        found = true;
                    }
        }
        if (!submit(battle::spell_record(seat, pick->total_card_number, ts, tp)) && B_d::end()) return;
    }
}

void HeadlessBattle::use_force(int seat) {
    // The jewel's Force once a turn, on the first place it offers, when the record check allows it.
    if (B_d::gem_used_time(seat) != 0 || !B_d::gem_available(seat) || B_d::gem_cost(seat) > B_d::check_mana(seat))
        return;
    const auto answer = engine_->check(rules::force_ability(seat), seat);
    if (answer.check == check_code::unusable) return;
    if (answer.check == check_code::untargeted) {
        submit(battle::force_record(seat, 0, -1, -1));
        return;
    }
    // A targeted answer with no place marked falls through both loops, and no record is sent.
    for (int i = 0; i < 2; ++i)
        for (int p = 0; p < 4; ++p)
            if (answer.select_array.places[std::size_t(i)][std::size_t(p)]) {
                submit(battle::force_record(seat, battle::k_hero_place, i, p));
                return;
            }
}

void HeadlessBattle::step_aside(int seat) {
    // A monster that has stood a turn in cell 0 takes the middle cell when it is free.
    auto m = monster_at(seat, 0);
    // A turn_count of 0 marks a monster that has not yet stood a turn. The move is counted as an
    // action, and attacks skips monsters whose action_count is not 0.
    if (!m || B_d::piece_at(seat, 1) || m->turn_count == 0 || m->action_count != 0) return;
    submit(battle::move_record(seat, 0, 1));
}

void HeadlessBattle::attacks(int seat) {
    for (int cell = 0; cell < 3 && !B_d::end(); ++cell) {
        // Looked up anew for each cell, since an earlier attack may have removed a monster.
        auto m = monster_at(seat, cell);
        if (!m || m->action_count != 0 || m->attack <= 0 || m->has_skill(skill::palsy)) continue;
        if (m->turn_count == 0 && !m->has_skill(skill::haste)) continue;
        // The facing monster, else the player, else the first place the rules leave it (Taunt).
        const auto reach = rules::attack_targets(seat, cell);
        // The two rows are mirrored: cell 0 faces cell 2, and cell 1 faces cell 1.
        const int facing = 2 - cell;
        int target = B_d::piece_at(1 - seat, facing) ? facing : battle::k_hero_place;
        if (!reach[std::size_t(target)]) {
            const auto first = std::find(reach.begin(), reach.end(), true);
            if (first == reach.end()) continue;
            target = int(first - reach.begin());
        }
        if (!submit(battle::attack_record(seat, cell, target))) return;
    }
}

void HeadlessBattle::end_turn(int seat) {
    if (!submit(battle::turn_end_record())) return;
    // The hand is measured again after each discard, and turn_end_2 waits until it fits the limit.
    // A failed act leaves the loop, which might otherwise not end.
    while (!B_d::end() && int(B_d::hand_A[std::size_t(seat)].size()) > B_d::hand_limit(seat)) {
        Ability::push(record(step::choose_discard, seat, make_args({seat, 1, 1, 1})));
        if (!act([&] { engine_->next_play(); })) return;
    }
    act([&] { engine_->turn_end_2(); });
}

bool HeadlessBattle::play_turn() {
    if (B_d::end()) return false;
    begin_turn();
    const int seat = B_d::turn_owner();
    if (!act([&] { engine_->turn_start(); })) return false;
    // A spell that ends the turn (the turn-end flag) skips what the turn had left.
    auto going = [] { return !B_d::end() && !B_d::turn_end_flag(); };
    summons(seat);
    if (going()) casts(seat);
    if (going()) use_force(seat);
    if (going()) step_aside(seat);
    if (going()) attacks(seat);
    // Cleared for the next turn, whose casts, Force, step aside and attacks would be skipped if it
    // stayed set. The turn's end is still submitted below, even when a spell cut the turn short.
    B_d::set_turn_end_flag(false);
    if (!B_d::end()) end_turn(seat);
    ++turns_;
    return !B_d::end();
}

}  // namespace engine
