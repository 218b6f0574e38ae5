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
#include "kit/New_Sprite.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class Quad;
}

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
    // The CPU worker's reply: one action record, appended to the log and run.
    void toMain_channelMessageHandler(const nlohmann::json& message);
    // The request sender counts what it asked; a reply without a request is a stale one from an
    // earlier battle and is dropped.
    void note_cpu_request() { ++cpu_requests_; }
    int cpu_requests() const { return cpu_requests_; }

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
    virtual bool hand_touch_release();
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

    void dispose() override;

private:
    void set_up_tutorial();
    void set_up_puzzle();
    void make_option();
    void start_cpu_host();
    void stop_cpu_host();

    std::shared_ptr<platform::Quad> black_screen_;
    std::shared_ptr<kit::New_Sprite> taizi_;
    PuzzleRecord puzzle_;
    int cpu_requests_ = 0;
    bool listening_ = false;
    // Set in the destructor and at disposal, so that late callbacks do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using BattlePtr = std::shared_ptr<Battle>;

}  // namespace battle
