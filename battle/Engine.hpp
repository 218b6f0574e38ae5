#pragma once
// What the battle scene calls of the card-effect engine (and its effect layer). The engine
// implements it and is made by the factory the scene is given, once per battle, after the board.
#include "battle/check_codes.hpp"
#include "battle/work_record.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class DisplayObject;
}

namespace battle {

class Battle;

// Two rows (seat 0, seat 1) of four places (cells 0 to 2, the player), true where a target may
// be chosen, and the third row's one flag.
struct TargetArray {
    std::array<std::array<bool, 4>, 2> places{};
    bool no_target = false;
    bool operator==(const TargetArray&) const = default;
};

// The check form of play: check_code::untargeted, targeted (usable on a marked place) or unusable.
struct CheckAnswer {
    TargetArray select_array;
    int check = 0;
};

// A choice the engine waits for: the record kind that answers it (effect_target or hand_choice of
// action_record.hpp) and the seat that chooses.
struct OpenChoice {
    int kind = 0;
    int seat = -1;
    bool operator==(const OpenChoice&) const = default;
};

class Engine {
public:
    virtual ~Engine() = default;

    // The choice the engine has asked for and waits on, if any; while one is open only its answer
    // may run.
    virtual std::optional<OpenChoice> open_choice() const { return std::nullopt; }

    // play in check form: changes nothing on the board.
    virtual CheckAnswer check(int ability, int seat) = 0;
    // One step of one ability (step 3 move, 4 attack, 6 card play, a Force...).
    virtual void play(int ability, int seat, ArgsPtr args = nullptr, int step = 0) = 0;
    virtual void next_play() = 0;
    virtual void status_check(bool end = false) = 0;
    virtual void turn_start() = 0;
    virtual void turn_end() = 0;
    virtual void turn_end_2() = 0;
    virtual void gem_use() = 0;
    virtual void cards_from_deck(int seat, int count, bool marigan = false) = 0;
    virtual void make_hand(int seat = 0) = 0;
    virtual int make_random(int seat) = 0;
    virtual void surrender() = 0;
    virtual void finish(int losing_seat) = 0;
    // A monster for the summon queue, placed by the engine's next summon step.
    virtual void queue_summon(int card_number, int seat, int cell) = 0;
    // A one-shot effect at a point; with resume its last frame continues the work stack.
    virtual void make_effect(const std::string& name, double x, double y, double size = 2, bool resume = false,
                             double hue = 0) = 0;
    // The effect layer, which the scene puts on the board's "effect" layer.
    virtual std::shared_ptr<platform::DisplayObject> effect_layer() = 0;
};

// The engine of a battle that was given none: every call does nothing and every card and Force is
// unusable, so the scene never has to ask whether it has an engine.
class NullEngine final : public Engine {
public:
    CheckAnswer check(int, int) override { return {{}, check_code::unusable}; }
    void play(int, int, ArgsPtr, int) override {}
    void next_play() override {}
    void status_check(bool) override {}
    void turn_start() override {}
    void turn_end() override {}
    void turn_end_2() override {}
    void gem_use() override {}
    void cards_from_deck(int, int, bool) override {}
    void make_hand(int) override {}
    int make_random(int) override { return 0; }
    void surrender() override {}
    void finish(int) override {}
    void queue_summon(int, int, int) override {}
    void make_effect(const std::string&, double, double, double, bool, double) override {}
    std::shared_ptr<platform::DisplayObject> effect_layer() override { return nullptr; }
};

using EngineFactory = std::function<std::unique_ptr<Engine>(Battle& scene)>;

}  // namespace battle
