// The turn machine: the start of a turn, the offer to the turn owner, the CPU's requests, the
// end of a turn with its discards down to the hand limit, the engine's single return point and
// the frame handler that counts the online turn limit in frames.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Monster_sprite.hpp"
#include "battle/board.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"
#include "battle/prompt_ids.hpp"
#include "battle/step_ids.hpp"
#include "kit/Card.hpp"
#include "platform/random_source.hpp"

namespace battle {

using app::S_d;

// Stopping a tween leaves the icon at whatever size the pulse had reached, so each scale is set
// back to 1. The status_tween flag is not touched here; game_end_remove clears it itself.
void flow::stop_status_pulse() {
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p <= k_hero_place; ++p) {
            auto piece = B_d::piece_at(s, p);
            if (!piece) continue;
            for (int icon = 1; icon <= 6; ++icon)
                if (const auto& image = piece->status_icon(icon)) {
                    stop_tweens(image.get());
                    image->set_scale(1);
                }
        }
}

namespace {

constexpr int k_floor_frames = 250;
constexpr int k_after_time_out_frames = 500;

// Only ever lengthens the time: 100 frames left become 250, while 400 stay 400.
void raise_to_floor() {
    if (B_d::rest_time() < k_floor_frames) B_d::set_rest_time(k_floor_frames);
}

// A record the scene makes itself (time limit, turn end by effect) goes the way of a touch.
void append(Record r) {
    B_d::mut_phase().push_back(std::move(r));
}

bool record_waits() {
    // The clamp matters because a now_phase of -1 cast to size_t would be a huge number, and a
    // waiting record would go unseen. With it, one record at -1 compares as 1 > 0.
    return B_d::phase().size() > std::size_t(std::max(0, B_d::now_phase()));
}

// A friend battle in a "match" room counts as met once it reaches its fourth turn: the
// opponent's id joins every league entry of that room, or starts one.
void record_league() {
    const std::string& password = S_d::battle_password();
    // start_turn calls this before it moves now_turn on, so the 3 is the number of the turn just
    // played.
    if (S_d::replay() || !flow::online() || S_d::connect_type() != "friend" || !password.starts_with("match") ||
        B_d::now_turn() != 3)
        return;
    const std::string opponent = B_d::player_id(1 - B_d::player());
    nlohmann::json league = app::save_store::load_data("league").value_or(nlohmann::json::array());
    if (!league.is_array()) {
        // Writing over it would lose every room recorded so far.
        flow::trace("the saved league is not a list; this room is not recorded");
        return;
    }
    bool matched = false;
    for (auto& entry : league)
        if (entry.is_array() && !entry.empty() && entry[0] == password) {
            entry.push_back(opponent);
            matched = true;
            app::save_store::save_data({{"league", league}});
        }
    if (!matched) {
        league.push_back(nlohmann::json::array({password, opponent}));
        app::save_store::save_data({{"league", league}});
    }
}

}  // namespace

void Battle::turn_start() {
    start_turn(false);
}

// Prepares the turn and hands over to the ability engine; turn_start_2 follows when
// after_use_ability picks up next_function. The first turn and a puzzle leave now_turn as it is.
void Battle::start_turn(bool first_turn) {
    B_d::set_surrender_enable(true);
    B_d::set_enemy_pick(-1);
    B_d::set_enemy_pick_count(0);
    record_league();
    if (!first_turn && !S_d::tumemasu()) {
        const int played = B_d::turn_owner();
        // An extra turn is paid for here: with add_turn at 2 it drops to 1 and now_turn stands
        // still.
        if (B_d::add_turn(played) > 0)
            B_d::set_add_turn(played, B_d::add_turn(played) - 1);
        else
            B_d::set_now_turn(B_d::now_turn() + 1);
    }
    if (S_d::tumemasu()) {
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < k_cells; ++c)
                if (auto* m = dynamic_cast<Monster_sprite*>(B_d::piece_at(s, c).get())) ++m->turn_count;
        B_d::message_change(prompt::your_turn, true);
    }
    const int owner = B_d::turn_owner();
    const bool local = owner == B_d::player();
    B_d::turn_start_mana_change(owner);
    if (S_d::replay())
        B_d::message_change(prompt::replay_turn, false, owner);
    else
        B_d::message_change(prompt::turn, local);
    if (flow::online() && local) B_d::time_on();
    B_d::gem_to_light(owner);
    // Must be set before the engine runs below, or after_use_ability would find nothing to
    // continue with and go on as after an ordinary play.
    B_d::set_next_function([this] { turn_start_2(); });
    B_d::set_rest_time(B_d::rest_time_default());
    // use_time was set when the local player let an earlier turn run out. It waits through the
    // opponent's turn, cuts the next local one to 500 frames, and is then spent.
    if (use_time && local) {
        B_d::set_rest_time(k_after_time_out_frames);
        use_time = false;
    }
    B_d::set_time_up(false);
    for (auto& p : B_d::mut_play_card_num()) --p.age;
    for (auto& d : B_d::mut_destroyed_monster()) --d.age;
    B_d::set_gem_used_time(owner, 0);
    B_d::set_gem_available(owner, true);
    if (local && !S_d::replay()) {
        flow::sound("turn");
        B_d::set_rest_time_change(true);
        B_d::time_change();
    }
    wait(1, [this] {
        if (ability) ability->turn_start();
    });
}

void Battle::turn_start_2() {
    B_d::set_next_function(nullptr);
    if (S_d::tutorial()) {
        // The script steps from here: half a second late on the opponent's turn, at once on the local one.
        if (B_d::turn_owner() != B_d::player())
            wait(0.5, [this] { tutorial_choice(); });
        else
            tutorial_choice();
        return;
    }
    // The timer also runs while a start-of-turn effect waits for a choice, so those choices may
    // have used up most of the time. Free play still begins with at least 250 frames.
    raise_to_floor();
    S_d::set_exe(false);
    field_selectable();
    if (S_d::tumemasu()) return;
    wait_for_turn_owner(true);
}

// Called once the input lock is off and the offer is laid out. Without a CPU to ask or a record
// already stored it simply returns, and the next record is started by whoever adds it.
void Battle::wait_for_turn_owner(bool ask_cpu) {
    const int owner = B_d::turn_owner();
    if (ask_cpu && S_d::ai() && owner != B_d::player()) {
        ai_wait();
        return;
    }
    if (owner != B_d::player()) B_d::set_taiki(true);
    // A replay always asks its step rule, which also knows what to do when the log is used up.
    if (S_d::replay())
        next_replay();
    else if (record_waits())
        execute_message();
}

void Battle::ai_wait() {
    // draw_wait is good for one delay: it is cleared before the wait, so later requests go to the
    // CPU at once.
    if (B_d::draw_wait()) {
        B_d::set_draw_wait(false);
        wait(ai_delay, [this] { ai_wait_2(); });
        return;
    }
    ai_wait_2();
}

void Battle::ai_wait_2() {
    ask_cpu(false);
}

void Battle::ai_select() {
    ask_cpu(true);
}

// The end of a turn is a chain through next_function: turn_end_2 repeats until the hand fits the
// limit, then turn_end_3 starts the next turn. Each link is set before the engine is called.
void Battle::turn_end() {
    remove_selectable();
    B_d::set_next_function([this] { turn_end_2(); });
    if (ability) ability->turn_end();
}

void Battle::turn_end_2() {
    const int owner = B_d::turn_owner();
    // One card goes per pass, so a hand of 9 with a limit of 7 comes through here twice before the
    // turn can end. A negative limit counts as 0.
    if (B_d::hand_A[std::size_t(owner)].size() > std::size_t(std::max(0, B_d::hand_limit(owner)))) {
        // After a time-out time_up is still set, and each_frame skips the timer while it is.
        // Clearing it lets the discard choice be timed too.
        B_d::set_time_up(false);
        raise_to_floor();
        B_d::set_next_function([this] { turn_end_2(); });
        B_d::mut_stock().push_front(WorkRecord{step::choose_discard, owner, false, make_args({owner, 1, 1, 1}), 0});
        if (!B_d::turn_end_discard_board()) {
            B_d::board_message(banner::hand_limit_over, owner);
            B_d::set_turn_end_discard_board(true);
        }
        if (ability) ability->next_play();
        return;
    }
    // The opponent's hand is laid out again at every turn end, which also lays back a card the
    // frame handler shows lifted.
    if (ability) ability->make_hand(1 - B_d::player());
    B_d::set_enemy_pick(-1);
    B_d::set_turn_end_discard_board(false);
    B_d::set_next_function([this] { turn_end_3(); });
    if (ability) ability->turn_end_2();
}

void Battle::turn_end_3() {
    B_d::set_next_function(nullptr);
    B_d::time_off();
    turn_start();
}

void Battle::after_use_ability() {
    // The function is taken out and cleared before it is called, because it may set the next link
    // itself, as turn_end_2 does. Clearing afterwards would wipe that link and break the chain.
    if (auto next = B_d::next_function()) {
        B_d::set_next_function(nullptr);
        next();
        return;
    }
    after_use_ability_2();
}

void Battle::after_use_ability_2() {
    // Running out of time counts only on the local player's turn, whereas turn_end_flag ends the
    // turn whoever owns it. A replay adds no record of its own here.
    const bool local_time_up = B_d::time_up() && B_d::turn_owner() == B_d::player();
    if ((local_time_up || B_d::turn_end_flag()) && !S_d::replay()) {
        B_d::set_turn_end_flag(false);
        B_d::message_change(prompt::turn);
        append(turn_end_record());
        network_message();
        return;
    }
    B_d::set_turn_end_flag(false);
    wait(0.3, [this] { after_use_ability_3(); });
}

void Battle::after_use_ability_3() {
    if (S_d::tutorial()) {
        tutorial_choice();
        return;
    }
    S_d::set_exe(false);
    field_selectable();
    B_d::message_change(prompt::turn);
    wait_for_turn_owner(!S_d::tumemasu());
}

void Battle::game_end_remove() {
    // The frame hook stops before anything else is torn down, so no later frame can count the time
    // down and append a time-out record to a decided battle.
    marigan_hook_.stop();
    each_frame_hook_.stop();
    flow::stop_status_pulse();
    status_tween = false;
    S_d::set_exe(true);
    B_d::set_effect_exe(false);
    B_d::set_selecting_exe(false);
    B_d::set_taiki(false);
    B_d::set_end(true);
    remove_selectable();
    // The time limit is over with the battle: its seconds must not stand beside the result panel.
    B_d::time_off();
}

void Battle::start_each_frame() {
    // The callback holds only a weak handle to alive_, so it does not prolong the scene's life and
    // does nothing once the scene is gone.
    each_frame_hook_.start([alive = std::weak_ptr<bool>(alive_), this] {
        auto a = alive.lock();
        if (a && *a) each_frame();
    });
}

void Battle::each_frame() {
    B_d::turn_end_usable(turn_end_answers());
    // The count runs on below 0, so it equals 0 on exactly one frame and the button is brought
    // back once. From 500, that is the 500th frame; emotion_touch accepts a stamp from the 501st.
    B_d::set_emotion_time(B_d::emotion_time() - 1);
    if (B_d::emotion_time() == 0) B_d::emotion_start();
    if (disconnect_step(true)) return;
    enemy_hand_frame();
    // Without the time_up test, time_up_now would run again on the next frame and append a second
    // record for the same time-out.
    if (B_d::time_up() || S_d::tutorial()) return;
    turn_timer_frame();
}

// Shows the opponent toying with a card, and changes no game state. enemy_pick is -1 while the
// hand rests and otherwise the index of the lifted card; enemy_pick_count times both states.
void Battle::enemy_hand_frame() {
    const int enemy = 1 - B_d::player();
    if (!flow::online() || B_d::turn_owner() != enemy || B_d::net_disconnect() || B_d::net_disconnect_enemy()) return;
    if (B_d::selecting_exe() && B_d::effect_exe() && S_d::exe()) return;
    auto& random = B_d::general_random();
    if (B_d::enemy_pick_reset()) {
        B_d::set_enemy_pick_reset(false);
        B_d::set_enemy_pick_count(150 + int(200 * random.next_double()));
    }
    const auto& hand = B_d::hand_A[std::size_t(enemy)];
    const int pick = B_d::enemy_pick();
    if (pick == -1) {
        if (hand.empty()) return;
        if (B_d::enemy_pick_count() > 0) {
            B_d::set_enemy_pick_count(B_d::enemy_pick_count() - 1);
            return;
        }
        // This count is how long the card stays lifted; the one set on lowering is the pause
        // before the next lift. The mask keeps the index within 0 to 3, so a position of 5 reads
        // entry 1.
        B_d::set_enemy_pick_count(enemy_hand_wait_A[std::size_t(enemy_hand_wait_posi & 3)] +
                                  int(150 * random.next_double()));
        // With five cards a draw of 0.99 gives index 4; the clamp keeps even a draw of 1 inside
        // the hand.
        const int index = std::min(int(random.next_double() * double(hand.size())), int(hand.size()) - 1);
        B_d::set_enemy_pick(index);
        const auto& card = hand[std::size_t(index)];
        if (card) tween(card, 0.5, "easeOut")->move_to(card->x(), card->y() + 30);
        return;
    }
    // The hand may have shrunk while a card was up. The index then points past the end and nothing
    // moves until a turn start or turn end resets it to -1.
    if (pick < 0 || std::size_t(pick) >= hand.size()) return;
    B_d::set_enemy_pick_count(B_d::enemy_pick_count() - 1);
    if (B_d::enemy_pick_count() != 0) return;
    const auto& card = hand[std::size_t(pick)];
    if (card) tween(card, 0.3)->move_to(card->x(), card->y() - 30);
    B_d::set_enemy_pick(-1);
    B_d::set_enemy_pick_count(enemy_hand_choice_A[std::size_t(enemy_hand_choice_posi & 3)] +
                              int(150 * random.next_double()));
}

void Battle::turn_timer_frame() {
    if (S_d::ai() || B_d::turn_owner() != B_d::player()) return;
    // Under the input lock the time runs only while a choice is being asked for, so animations
    // cost the player nothing.
    if (S_d::exe() && !B_d::selecting_exe() && !B_d::effect_exe()) return;
    if (B_d::rest_time() > 0) {
        if (B_d::rest_time() % 50 == 0) B_d::set_rest_time_change(true);
        // While active() is false 20 frames go at a time, so 250 last 13 frames. The value may end
        // below 0, which the test above treats as run out. A disconnected opponent holds the
        // count.
        if (!B_d::net_disconnect_enemy()) B_d::set_rest_time(B_d::rest_time() - (B_d::active() ? 1 : 20));
        B_d::time_change();
        return;
    }
    time_up_now();
}

void Battle::time_up_now() {
    B_d::set_time_up(true);
    remove_selectable();
    if (B_d::effect_exe()) {
        if (auto layer = board::layer("selectable")) layer->remove_touch_listeners();
        if (auto pieces = board::layer("field")) pieces->set_touchable(true);
        // Takes the place last selected by touch, or -1, -1 if there was none. time_up stays set,
        // so after_use_ability_2 ends the turn once this effect has finished.
        append(effect_target_record(0, selection[0], selection[1]));
        flow::sound("decide");
        network_message();
        return;
    }
    if (B_d::selecting_exe()) {
        append(hand_choice_record(B_d::turn_owner(), -1));
        flow::sound("decide");
        network_message();
        return;
    }
    // Reached only when no choice was open, so a time-out in the middle of a choice does not
    // shorten the player's next turn.
    use_time = true;
    B_d::message_change(prompt::turn);
    append(turn_end_record());
    network_message();
}

}  // namespace battle
