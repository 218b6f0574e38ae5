#pragma once
// A battle run by the rules alone, off screen: B_d set up for two seats with given decks and a
// seed, the board built without a window, the engine over a scene of its own, and a plain scripted
// player for both seats (summon what it can pay for, cast the spells it can, use the jewel's Force, step aside,
// attack, end the turn; a spell that ends the turn ends it). It
// drives the same turn cycle as the battle scene, on the same clock, so what it reaches depends only on the decks, the
// seed and the script. Every action, choices included, is an action record that goes into the log and through the
// record check and the rule half of its applier (battle/record_rules.hpp), as on every client; only the display half
// (card flights, pulses, pauses) is left out. Used to compare runs (digests), to time the engine, and by tests.
#include "battle/B_d.hpp"
#include "engine/Ability.hpp"
#include "engine/Effect.hpp"
#include "engine/battle_engine.hpp"
#include "engine/scene.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class HeadlessBattle final : public Scene {
public:
    struct Setup {
        std::int32_t seed = 1;
        battle::PerSeat<battle::IntList> decks;  // card numbers, shuffled at the start
        battle::PerSeat<int> gems{0, 2};
        int first_hand = 4;
    };

    // frame advances the battle's clock by one frame (by default the kit's clock).
    // A CPU battle with the local player at seat 0.
    explicit HeadlessBattle(const Setup& setup, std::function<void()> frame = nullptr);
    ~HeadlessBattle() override;
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    Ability& ability() { return engine_->ability(); }
    battle::Engine& engine() { return *engine_; }

    // Appends the record to the log and runs it as every client does: the record check first (a
    // refused record is traced and changes nothing: false), then the rule half of its applier, and
    // the clock until the engine hands control back (false when the battle ended or the frames ran out).
    bool submit(const battle::Record& record);

    // One whole turn of the turn owner: start, summons, a step aside, attacks, end and discards.
    // False once the battle has ended (or the engine stopped handing control back).
    bool play_turn();
    // Runs the clock until the engine hands control back (true), the battle ends, or the frames run out.
    bool settle(int max_frames = 20000);

    bool ended() const { return battle::B_d::end(); }
    std::optional<int> losing_seat() const { return losing_; }
    std::uint64_t frames_run() const { return frames_; }
    int turns_played() const { return turns_; }

    // Scene.
    void after_use_ability() override;
    void effect_select(const SelectArray& candidates, const battle::ArgsPtr& args, bool lane) override;
    void card_select() override;
    void ai_select() override;
    // Runs the next logged record that has not run (one the engine logged itself: a lane's default).
    void execute_message() override;
    void next_replay() override {}
    void game_end(int losing_seat) override { losing_ = losing_seat; }
    void game_end_remove() override {}
    bool hand_touch_release() override { return false; }
    void use_card_2(bool add) override;
    void listen_piece(const std::shared_ptr<battle::Field_sprite>&, bool, bool) override {}
    void listen_card(const battle::CardPtr&, bool, bool) override {}

private:
    // Runs the call and waits for the stack to hand back.
    bool act(const std::function<void()>& call);
    // The rule half of the record's applier (the record has passed the check).
    void apply(const battle::Record& record);
    // A card the engine has taken over from the hand: laid aside at once (no flight).
    static void lay_aside(const battle::CardPtr& card);
    void begin_turn();
    void summons(int seat);
    void casts(int seat);
    void use_force(int seat);
    void step_aside(int seat);
    void attacks(int seat);
    void end_turn(int seat);

    std::function<void()> frame_;
    std::unique_ptr<EngineHost> engine_;
    int idle_ = 0;
    bool first_turn_ = true;
    int turns_ = 0;
    std::uint64_t frames_ = 0;
    std::optional<int> losing_;
    // A choice the engine asked for, answered by the record a run-out timer makes: the engine's own
    // first target, or a random hand card.
    enum class Pending { none, target, card } pending_ = Pending::none;
};

}  // namespace engine
