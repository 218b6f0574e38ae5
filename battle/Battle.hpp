#pragma once
// The battle scene. The menu hub makes one per battle after resetting B_d and, for the CPU,
// online and replay modes, filling both seats; the constructor settles the tutorial's and the
// puzzle's seats, builds the board and the decks, makes the engine and the CPU opponent's host,
// and hands the scene back to the hub (or, online, reports ready). game_start then opens the
// battle into the mulligan, the replay's mulligan or the puzzle's board.
//
// The battle's flow (mulligan, turn machine, record executor, touch input, option menu, end)
// builds on this; its entry points are declared here as virtual functions so that the engine,
// the hub and tests can reach them, and each part of the flow gives them their bodies.
#include "battle/B_d.hpp"
#include "battle/Engine.hpp"
#include "battle/Shell.hpp"
#include "battle/board_image.hpp"
#include "battle/record_rules.hpp"
#include "battle/results.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/frame_hook.hpp"
#include "platform/geometry.hpp"
#include "platform/http.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace cpu {
class Host;
}  // namespace cpu

namespace platform {
class ParticleSystem;
class Quad;
class TextField;
struct TouchEvent;
}  // namespace platform

namespace kit {
class New_window;
class New_button;
}  // namespace kit

namespace battle {

// One entry of a puzzle: the hand, the board, the opponent's life, the own mana, soul, jewel and
// player skills, as the save key "tumemasu" holds it.
struct PuzzleRecord {
    IntList hand;
    std::array<int, 6> board{-1, -1, -1, -1, -1, -1};  // index seat * 3 + cell, -1 empty
    int enemy_life = 30;
    int mana_max = 0;
    int soul = 0;
    int gem = 2;
    IntList skills;
};
// The puzzle record read from its save form; a damaged record is refused entry by entry (traced)
// and the refused parts keep their empty values, so a bad download never stops the game.
PuzzleRecord read_puzzle_record(const nlohmann::json& value);

// One frame's step of the disconnect counter: down while the local connection is lost (in the
// background by tens, first cut toward zero onto a multiple of ten), up while the opponent is away
// (by ten in the background), and otherwise, with drift, one back toward zero.
int next_disconnect_count(int count, bool lost, bool away, bool active, bool drift);

// The fixed tutorial decks, top first: at the battle start and after the mulligan.
PerSeat<IntList> tutorial_decks(bool after_marigan);

// The shuffle every client runs alike: for i from 0 to n - 1, swap i with nextInt(n).
void shuffle_deck(IntList& deck);
// A CPU deck made playable on top: the cards of cost above 3 and the repeated low costs go to
// the bottom (three moves at most), then all but the top four are shuffled again.
void arrange_cpu_deck(IntList& deck, int moves);

class Battle : public kit::New_Sprite {
public:
    Battle(Shell& title, EngineFactory make_engine);
    ~Battle() override;

    Shell& title;
    std::unique_ptr<Engine> ability;
    std::shared_ptr<platform::DisplayObject> effect;
    // The non-local seat's deck as first shuffled; the replay's mulligan reads it.
    IntList replay_top_A;
    int enemy_hand_wait_posi = 0;
    int enemy_hand_choice_posi = 0;
    double ai_delay = 0.5;
    // The place under the finger during a drag: [seat, place] (or [0, lane]).
    std::array<int, 2> selection{-1, -1};

    // ---------------------------------------------------------------- set-up and start
    void load_ready_2();
    void game_start();
    void game_start_2();
    // Builds both decks from moto_deck (after the mulligan: less the cards in hand) and shuffles them.
    void deck_make(bool after_marigan = false);
    // The CPU's reply: one action record, appended to the log and run, when its tag answers the
    // request that waits; any other reply is dropped (traced).
    void toMain_channelMessageHandler(const nlohmann::json& message);
    // The record as the CPU's host sends it in answer to the request that waits (tests and drivers).
    nlohmann::json cpu_reply(const Record& record) const;
    // A request has been sent and waits for its answer.
    bool cpu_waiting() const { return cpu_waiting_.has_value(); }
    // The seat the CPU plays in this battle.
    int cpu_seat() const { return cpu_seat_; }
    // Records and CPU replies refused so far in this battle (each one is also traced).
    int refused_records() const { return refused_records_; }

    // The loading cover and the versus card on the top layer, made once per battle.
    const std::shared_ptr<platform::Quad>& black_screen() const { return black_screen_; }
    const std::shared_ptr<kit::New_Sprite>& versus_card() const { return taizi_; }

    // ---------------------------------------------------------------- board geometry
    bool area_hit(int seat, int place, int x, int y) const;
    bool line_area_hit(int column, int x, int y) const;
    bool turn_end_area_hit(int x, int y) const;
    bool deck_area_hit(int x, int y) const;
    // Calls the continuation once that time has passed on the board's clock (bound to the scene:
    // disposing the scene cancels what is still waiting).
    void wait(double seconds, std::function<void()> continuation);
    void selected(int seat, int place, bool lane = false);

    // ---------------------------------------------------------------- the flow's entry points
    // Called by the engine when its stack runs empty: the continuation, if one is set.
    virtual void after_use_ability();
    virtual void effect_select(const TargetArray& candidates, const ArgsPtr& args, bool lane);
    virtual void card_select();
    virtual void ai_select();
    virtual void execute_message();
    virtual void next_replay();
    virtual void game_end(int losing_seat);
    virtual void game_end_remove();
    // Battle_hand.cpp: puts the held card (pick of B_d) back at the end of its hand.
    virtual bool hand_touch_release();
    // Moves the held card within its seat's hand to that index of the hand without it (the battle's
    // and the mulligan's drags both end in it).
    void hand_replace(int place, int seat);
    virtual void use_card_2(bool add);
    virtual void listen_piece(const FieldPtr& piece, bool zoom, bool action);
    virtual void listen_card(const CardPtr& card, bool zoom, bool drag);
    // The turn machine's start of a turn.
    virtual void turn_start();
    // The lockstep gateway: online it sends before it runs; elsewhere it runs the record at once.
    virtual void network_message(bool start = false);
    virtual void marigan_draw_card();
    virtual void marigan_draw_card_replay();
    // Touch handlers of the turn-end button, the decks and a local piece (jewel or hero).
    virtual void attach_turn_end_handler();
    virtual void attach_marigan_decide_handler();
    virtual void attach_deck_handler();
    virtual void attach_action_handler(const std::shared_ptr<platform::DisplayObject>& piece);

    // ---------------------------------------------------------------- turn machine
    // The battle's first turn keeps the counter at 0 (seat 0 opens); later ones advance it.
    void start_turn(bool first_turn);
    void turn_start_2();
    void ai_wait();
    void ai_wait_2();
    // One request to the CPU (refused, traced, while another waits for its answer).
    void ask_cpu(bool target);
    void turn_end();
    void turn_end_2();
    void turn_end_3();
    void after_use_ability_2();
    void after_use_ability_3();
    // The turn is open again: the CPU is asked for its move (when ask_cpu), the opponent's turn
    // waits for its record, and a record already in the log runs.
    void wait_for_turn_owner(bool ask_cpu);
    // One frame of a running battle: stamp cool-down, the opponent's hand animation, the turn timer.
    void each_frame();
    void start_each_frame();
    bool each_frame_running() const { return each_frame_hook_.running(); }
    // Set when the local turn ran out with no choice open: the next local turn gets 500 frames.
    bool use_time = false;
    // Sends the CPU opponent an action request (false) or a target request (true) with its
    // snapshot; the CPU battle's host sets it (tests and drivers may put their own in its place).
    // Unset, the request is only traced.
    std::function<void(bool target)> cpu_request;
    static constexpr std::array<int, 4> enemy_hand_wait_A{30, 80, 130, 180};
    static constexpr std::array<int, 4> enemy_hand_choice_A{150, 200, 250, 300};

    // ---------------------------------------------------------------- record executor and appliers
    void set_field(int seat, int id, int cell);
    void use_spell(int id, int seat, int place);
    void move_field(int seat, int from, int to);
    void attack(int seat, int from, int target);
    void gem_power(int seat, int a, int target_seat, int target_place);
    void gem_awaking(int seat);
    void card_selected(int seat, int id);
    void effect_selected(int seat, int place);
    void use_card();
    // The arguments of the action under way, between an applier and its continuation.
    IntList n_A;
    // An applier's second half: it runs from after_use_ability once the engine's stack, which the
    // applier has just started (a recomputation), is empty again.
    void resume_after_stack(std::function<void()> second_half);

    // ---------------------------------------------------------------- legal moves
    using Actions = rules::Actions;
    // What the turn owner's monster in that cell may do now.
    Actions action_enable(int cell) const;
    // The offer table: rows by seat of six place flags, and the third row's flag.
    std::array<std::array<bool, 6>, 2> e_A{};
    bool e_A_flag = false;
    bool status_tween = false;
    void field_selectable();
    void hand_enable(int seat);
    void card_selectable();
    void remove_selectable();
    // The offer after the local player touched its piece at that place (a cell, the player, or
    // the jewel with the engine's targets); the awakening drop when awake.
    void action_selectable(int place, const std::optional<TargetArray>& targets = std::nullopt, bool awake = false,
                           bool attackable = true);
    // Shows the effect-target offer already in e_A (places, or lanes), with the source mark on the actor.
    void effect_selectable(const std::optional<std::array<int, 2>>& actor = std::nullopt, bool lanes = false);
    // The current tutorial step's place mask of that column (6 targets, 10 hand drops, 11 actors),
    // by seat and place; none outside the tutorial or when the step gives none.
    using PlaceMask = rules::PlaceMask;
    std::optional<PlaceMask> tutorial_mask(int column) const;
    // The instance id of the only card the current tutorial step lets be played, 0 for any.
    int tutorial_only_card() const;
    bool tutorial_turn_end_allowed() const;
    // Whether a tap on the turn-end button now ends the turn (outside a replay).
    bool turn_end_answers() const;
    // Whether a record may run on the board as it stands, by the rules the local offer uses;
    // records from outside (peer, CPU, replay) pass here before anything changes (record_rules.hpp).
    bool record_allowed(const Record& record, std::string* why = nullptr) const;
    // A spell's ability number (column 1 of the skill row named by its first skill), -1 for none.
    static int spell_ability(int card_number);
    // The seat's Force ability at its jewel level, -1 for none.
    static int force_ability(int seat);
    static bool detect_skill(int skill, const FieldPtr& piece);
    // The other seat's places 0 to 3 that the seat's piece at that place may attack.
    static std::array<bool, 4> attack_targets(int seat, int from);

    // ---------------------------------------------------------------- mulligan
    // The agreement of both peers: ids by ascending card number, decks rebuilt and reshuffled.
    void marigan_decide_2();
    // A mulligan list from outside: card numbers the seat could have returned, three at most.
    static bool marigan_list_ok(int seat, const IntList& list, std::string* why = nullptr);
    // One exchange of the local player: the card goes back, the deck's top card comes in.
    void marigan_change(int id);
    void marigan_change_2(const CardPtr& old, const CardPtr& card);
    // Closes the local player's mulligan (its exchanges are in marigan_cards).
    void marigan_decide();
    // The peer's list as it arrives: stored by seat, and the agreement runs when the local list
    // is already decided. A second list for the same seat is refused.
    bool marigan_peer_list(const IntList& list);
    void reconnect_marigan_execute();
    // One frame of the live mulligan: the stamp cool-down and, online, the 1000-frame limit.
    void marigan_each_frame();
    bool marigan_frame_running() const { return marigan_hook_.running(); }
    // Opens the exchanges 1.5 s after the first hands are dealt.
    void marigan_draw_card_2();
    // A local hand card during the mulligan: dragged above the hand line it is exchanged.
    void marigan_hand_touch(const CardPtr& card, platform::TouchEvent& e);
    // The turn-end button while it carries the mulligan face (decide; next in a replay).
    void marigan_end_touch(platform::TouchEvent& e);
    // Lights every local hand card with the green glow.
    void marigan_selectable();
    // The replay's mulligan: one stored exchange of each seat per step, then the agreement.
    void marigan_draw_card_replay_2();
    void marigan_draw_card_replay_3();
    void marigan_draw_card_replay_4();
    void marigan_decide_replay();
    // The tutorial's step counter: the script raises it, the mulligan reads it and steps it back once.
    int tutorial_number = 0;

    // ---------------------------------------------------------------- touch input
    // The offer for the hand card being dragged (pick of B_d, its seat pick_player).
    void hand_selectable();
    void hand_touch(const CardPtr& card, platform::TouchEvent& e);
    // The offered place that a held hand card stands over ([seat, place]; for a monster one of
    // its seat's cells), none for a spell without target.
    std::optional<std::array<int, 2>> offered_place_under(const kit::Card& card) const;
    void turn_end_touch(platform::TouchEvent& e);
    // A local monster (its cell), the player (3) or the jewel (4): drags to a target, taps.
    void action_touch(int seat, int place, platform::TouchEvent& e);
    // The effect-target choice on the layer of highlights: a place, or a lane.
    void effect_touch(platform::TouchEvent& e);
    // The offered target under the finger in an effect-target choice: [seat, place], or [0, lane].
    std::optional<std::array<int, 2>> effect_target_under(int x, int y) const;
    // Either deck touched: its remaining count shows.
    void deck_check_touch(platform::TouchEvent& e);
    // The stamp button: the palette opens, the release picks a stamp or the mute switch.
    void emotion_touch(platform::TouchEvent& e);
    virtual void attach_emotion_handler();
    // The peer's stamp n (called by the realtime listener).
    virtual void got_emotion(int n);
    // A card, a monster or a used-pile card held still opens its zoom; a touch on the zoom closes it.
    void samune_touch(const std::shared_ptr<platform::DisplayObject>& target, platform::TouchEvent& e);

    // ---------------------------------------------------------------- lockstep
    void reconnect_execute();
    // A record from the peer that the rules refuse: the battle ends as a broken connection would.
    // A refused mulligan list leaves the log as no exchange.
    void broken_peer(const std::string& why, bool marigan_list = false);

    // Called with the record's log index right before an accepted record runs (tools compare the
    // rule state there, record by record, between a battle and its replay).
    std::function<void(int index)> before_record;

    // ---------------------------------------------------------------- disconnection endings
    // One step of the disconnect counter (the battle's frame handler drifts it back toward 0, the
    // mulligan's does not); true when the battle has just been won by the opponent's absence.
    bool disconnect_step(bool drift);
    // Called by the shell's reconnection watcher below -1000, and by the frame handlers and the
    // shell's watcher of the peer's answer above 1000. Each ends the battle once.
    void disconnect_lose();
    void disconnect_win();

    // ---------------------------------------------------------------- replay controls
    void attach_replay_handler();
    // The end of a touch on "replay_auto", "replay_auto_stop" or "replay_end".
    void replay_touch(const std::string& name, platform::TouchEvent& e);
    // A stored record that cannot run: the replay rests where it broke, with the input free and
    // the end-of-replay controls shown.
    void stop_replay(const std::string& why);
    bool replay_stopped() const { return replay_stopped_; }

    // ---------------------------------------------------------------- tutorial script
    // Shows a step: with preview 1 the step after the current one, without moving to it; unless
    // no_advance, the counter then moves on.
    void tutorial_move(bool no_advance = false, int preview = 0);
    void tutorial_touch(platform::TouchEvent& e);
    // At each turn start and after each action: the scripted opponent's record, or the local step.
    void tutorial_choice();
    // The executor hides the finger before each record.
    void hide_finger();
    // The step shown last (-1 before the first), and whether the next button takes a press now.
    int tutorial_step_shown() const { return tutorial_shown_; }
    bool tutorial_next_ready() const { return tutorial_touch_id_ != 0; }

    // ---------------------------------------------------------------- option menu and result screen
    // -1 no menu window, 0 the option window, 1 the sound window.
    int gamen_state = -1;
    // The touch handler of every button of the menu and of the result screen's OK button.
    void touch_event(const std::shared_ptr<platform::DisplayObject>& button, platform::TouchEvent& e);
    // What the battle end settled (lines, gold, replay id), and the "battle.php" fields it posted.
    const results::Settlement& settlement() const { return settlement_; }
    // The losing seat game_end was given, or a replay's board decided (-1 a draw); -2 before the end.
    int losing_seat() const { return losing_seat_; }
    void replay_decided(int losing_seat) { losing_seat_ = losing_seat; }
    const std::optional<platform::FormFields>& battle_post() const { return battle_post_; }
    const std::shared_ptr<kit::New_Sprite>& result_panel() const { return end_panel_; }
    const std::shared_ptr<kit::New_window>& option_window() const { return option_window_; }
    const std::shared_ptr<kit::New_window>& sound_window() const { return sound_window_; }

    void dispose() override;

private:
    void run_record(const Record& record, bool paced);
    // Why the record may not run now, if it may not; made_here: it was made on this client.
    std::optional<std::string> refusal(const Record& record, bool made_here) const;
    // What the time limit would make in place of a refused record of this client.
    Record replacement_record() const;
    // The record just appended here, checked (and replaced when refused) before it is sent or run;
    // false when nothing is left to run.
    bool settle_local_record();
    // The log indices of the records made on this client.
    std::set<std::size_t> local_records_;
    void drop_lifted_card();
    void pulse(const std::shared_ptr<platform::DisplayObject>& piece, double after_seconds);
    void set_field_2();
    void use_spell_2();
    void gem_power_2();
    void enemy_hand_frame();
    void turn_timer_frame();
    void time_up_now();
    kit::FrameHook each_frame_hook_;
    kit::FrameHook marigan_hook_;
    // The piece being dragged from by action_touch, -1 for none.
    int acting_place_ = -1;
    // The prompt the drag opened with (see opening_prompt for what leaving every target shows).
    int acting_prompt_ = 0;
    // What leaving every target brings back: the opening prompt, the player's awakening prompt
    // as the offer now stands.
    int opening_prompt(int seat) const;
    bool lane_choice_ = false;

    // Mulligan state (the mulligan's own files).
    // The seat's deck top as a new card, face down at the deck at scale 0.4, with the next id;
    // the top leaves the deck.
    static CardPtr deck_top_card(int seat);
    static void renumber_hand(int seat, int n);
    static IntList derive_hand(const IntList& first_hand, const IntList& deck_top, const IntList& returned, int n);
    // The zoom and the mulligan's drag on a local hand card; the drag's id is kept to take it off again.
    void marigan_listen(const CardPtr& card);
    void marigan_unlisten();
    // The local hand laid out, and the drag handler put back on each card (the layout renews listeners).
    void marigan_lay_out();
    void detach_marigan_decide_handler();
    void marigan_frame_start();
    std::vector<std::pair<std::weak_ptr<kit::Card>, int>> marigan_touch_ids_;
    std::weak_ptr<platform::DisplayObject> marigan_button_;
    int marigan_button_id_ = 0;
    // The replay's stored lists as accepted at its start (a list the seat could not have made is
    // shown as no exchange).
    PerSeat<IntList> replay_lists_{};

    // Touch state of the decks, stamps and zoom (the touch files).
    void open_samune(const std::shared_ptr<platform::DisplayObject>& target);
    void close_samune();
    // The open zoom, null when none shows.
    std::shared_ptr<kit::Card> samune_;
    // Counts the holds begun: a hold's timer opens the zoom only while it is still the latest one.
    int samune_hold_ = 0;
    bool samune_waiting_ = false;
    double samune_from_x_ = 0;
    double samune_from_y_ = 0;

    void set_up_scripted_cpu();
    void set_up_tutorial();
    void set_up_puzzle();
    void start_cpu_host();
    void stop_cpu_host();

    // The option menu (Battle_option.cpp).
    void make_option();
    void make_menu_bar(bool rate);
    void make_tutorial_panel();
    void listen_menu_button(const std::shared_ptr<platform::DisplayObject>& button);
    double menu_rest_scale(const platform::DisplayObject& button);
    void menu_action(const std::string& name);
    void show_sound_switches();
    void open_menu_window(const std::shared_ptr<kit::New_window>& window);
    void close_menu_window(const std::shared_ptr<kit::New_window>& window);
    void slide_menu_windows(const std::shared_ptr<kit::New_window>& incoming,
                            const std::shared_ptr<kit::New_window>& outgoing);
    std::function<void()> menu_done();
    void finish_menu_window();
    std::shared_ptr<platform::Quad> black_back_;
    std::shared_ptr<kit::New_window> option_window_;
    std::shared_ptr<kit::New_window> sound_window_;
    std::shared_ptr<kit::New_button> surrender_button_;
    // The sound window's rows, music first: the state picture and the switch button.
    std::array<Board_imagePtr, 2> sound_states_{};
    std::array<std::shared_ptr<kit::New_button>, 2> sound_switches_{};
    platform::Point menu_touch_start_{};
    std::map<const platform::DisplayObject*, double> menu_rest_scales_;

    // The battle end (Battle_end.cpp).
    void make_result_pieces();
    void upload_battle(const Log& log, int winner);
    // A rated battle this side does not upload: its own row of the ranking board.
    void post_own_rating();
    void show_results(const results::Outcome& outcome);
    void start_star_burst(kit::New_Sprite& banner);
    // The log ends after the records that ran, with the ending record.
    void close_log(Record ending);
    bool game_ended_ = false;
    int losing_seat_ = -2;
    results::Settlement settlement_;
    std::optional<platform::FormFields> battle_post_;
    std::shared_ptr<kit::New_Sprite> end_panel_;
    std::shared_ptr<platform::TextField> end_text_;
    std::shared_ptr<platform::ParticleSystem> stars_;

    // The replay (Battle_replay.cpp).
    bool replay_stopped_ = false;

    // The tutorial (Battle_tutorial.cpp).
    void show_finger(const IntList& at, const IntList& to);
    void show_tutorial_card(int number);
    void show_next_button(int n, const app::Row& row);
    std::shared_ptr<kit::New_Sprite> tutorial_panel_;
    std::array<std::shared_ptr<platform::TextField>, 2> tutorial_text_{};
    Board_imagePtr hutu_;
    Board_imagePtr warai_;
    CardPtr tutorial_card_;
    Board_imagePtr tutorial_card_back_;
    int finger_loop_ = 0;
    std::shared_ptr<std::function<void()>> finger_loop_call_;
    int next_button_shows_ = 0;
    int tutorial_touch_id_ = 0;
    int tutorial_shown_ = -1;
    void send_cpu_request(bool target);
    nlohmann::json cpu_tag() const;

    std::shared_ptr<platform::Quad> black_screen_;
    std::shared_ptr<kit::New_Sprite> taizi_;
    PuzzleRecord puzzle_;
    // The CPU's host: the battle's number and the request that waits for its answer.
    struct CpuWaiting {
        long long request = 0;
        bool target = false;
    };
    long long cpu_battle_ = 0;
    long long cpu_request_no_ = 0;
    std::optional<CpuWaiting> cpu_waiting_;
    int cpu_seat_ = 1;
    int refused_records_ = 0;
    // The developer mode's host, answering in the display thread.
    std::unique_ptr<cpu::Host> ai_host_;
    bool listening_ = false;
    // Set in the destructor and at disposal, so that late callbacks do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using BattlePtr = std::shared_ptr<Battle>;

}  // namespace battle
