#pragma once
// The vocabulary every catalogue row is written in: one running step of one ability (or its check
// form, or a static aura), seen through the call's seat, step and argument list, with the few ways
// a step may go on and the one way it must end.
//
// A step ends in exactly one of three ways: one effect shown with the continuation (show; later
// effects of the same step only play), a direct end (end), or an engine routine that resumes the
// stack itself (damage, summon, move, draw, add_card, bounce, change_monster, copy_monster, wait, and
// the choosing blocks). A step that queues its next step does so before it ends.
//
// args as a monster ability reads them: [its seat, its place (a cell; for a hand ability the hand
// card's instance id), second seat, second place, triggering skill]; a spell's are [card number, 0,
// target seat, target place], and its seat is the caster.
#include "engine/Ability.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace engine::catalogue {

// A status enchantment +a/+h (t): turns 0 to the end of this turn, 1 to the end of the next, 100
// for good.
struct Status {
    int attack = 0;
    int health = 0;
    int turns = 100;
};

inline constexpr int k_for_good = 100;

// How a triggered ability announces itself before its first effect (each goes on with step 1).
enum class Opening {
    light,        // the trigger light on its own piece
    light_12,     // the trigger light at hue 1.2 (a tinted "cip")
    death_light,  // "deathrattle" on the place it died in
    hand_light,   // its hand card glows and is shown for 1.5 s
    cip,          // "cip" on its own place
    cip_05,       // "cip" at hue 0.5: the turn owner's jewel flashes too
};

// Damage entry types.
inline constexpr int k_ability_damage = 1;
inline constexpr int k_spell_damage = 3;
inline constexpr int k_hand_damage = 4;

class Step {
public:
    Step(Ability& engine, Ability::Call& call) : a_(engine), c_(call) {}

    Ability& engine() const { return a_; }
    int id() const { return c_.id; }
    int step() const { return c_.step; }
    // The acting seat: its piece's seat (the engine has rewritten it), or a spell's caster.
    int seat() const { return c_.seat; }
    int other() const { return 1 - c_.seat; }
    const ArgsPtr& args() const { return c_.args; }
    int arg(std::size_t i, int fallback = 0) const { return engine::arg(c_.args, i, fallback); }
    bool has_arg(std::size_t i) const { return c_.args && i < c_.args->size() && (*c_.args)[i].has_value(); }
    void set_arg(std::size_t i, battle::Arg value) const { engine::set_arg(c_.args, i, value); }

    // ---------------------------------------------------------------- places
    // Its own place (args 0-1) and the second place (args 2-3).
    int own_seat() const { return arg(0); }
    int own_cell() const { return arg(1); }
    int second_seat() const { return arg(2, -1); }
    int second_place() const { return arg(3, -1); }
    std::array<int, 2> own_place() const { return {own_seat(), own_cell()}; }
    battle::Monster_spritePtr self() const { return monster_at(own_seat(), own_cell()); }
    // The monster at the second place (null for an empty cell or a player).
    battle::Monster_spritePtr second() const { return monster_at(second_seat(), second_place()); }
    battle::FieldPtr second_piece() const { return battle::B_d::piece_at(second_seat(), second_place()); }
    // The monster in the cell facing its own cell (cell 2 - n of the other seat).
    battle::Monster_spritePtr facing() const { return monster_at(1 - own_seat(), 2 - own_cell()); }
    battle::Player_spritePtr own_player() const { return player_at(seat()); }

    // ---------------------------------------------------------------- queueing
    // [id, seat, false, args, n] at the front of the stack.
    void next(int n) const { a_.push_call(n); }
    // [-1, seat, false, args, 0]: a recomputation when it is taken.
    void recompute() const;
    // The draw record [1, seat, false, [0, n, 0, 0], 0].
    void queue_draw(int seat, int cards) const;
    static void queue(WorkRecord record) { Ability::push(std::move(record)); }

    // ---------------------------------------------------------------- ends
    void end() const { a_.next_play(); }
    // An effect at a place; the first shown with the continuation in this step resumes the stack at
    // its end (without an effect layer, at once).
    void show(std::string_view name, int seat, int place, double hue = 0) const;
    // The same at a point of the board that is no place (a seat's deck).
    void show_at(std::string_view name, double x, double y, double hue = 0) const;
    // An effect that only plays.
    void play_effect(std::string_view name, int seat, int place, double hue = 0) const;
    // Resumes the stack after that many seconds.
    void wait(double seconds) const;
    // Runs the damage batch (damage_array), which resumes the stack.
    void damage() const { a_.damage(); }

    // ---------------------------------------------------------------- openings (each goes on with step 1)
    void open(Opening opening) const;

    // ---------------------------------------------------------------- choices
    // The target choice in two steps: at step 0 the search (none ends, one goes on with step 2 after
    // the opening "cip", several with step 1), at step 1 the choice, then step 2 with the target in
    // args 2-3. self is the place that may not be chosen (by default its own place).
    void choose(Target target_class, double hue = 0) const;
    void choose(Target target_class, std::optional<std::array<int, 2>> self, double hue = 0) const;
    // The search and, when needed, the choice in one block, then the step named.
    void choose_then(Target target_class, std::optional<std::array<int, 2>> self, int next_step) const;

    // ---------------------------------------------------------------- damage
    void hit(int amount, int seat, int place, int type = k_ability_damage) const;
    // A heal (never above the damage taken), also of 0.
    void heal(int amount, int seat, int place, int type = k_ability_damage) const;

    // ---------------------------------------------------------------- pieces
    static void enchant(const battle::FieldPtr& piece, Status s);
    static void grant(const battle::FieldPtr& piece, int skill, int turns);
    // A lasting keyword appended to the monster's default_skill (Taunt fades its frame in).
    static void add_keyword(const battle::Monster_spritePtr& m, int skill);
    // The first such keyword taken from its default_skill (Taunt fades its frame out).
    static void remove_keyword(const battle::Monster_spritePtr& m, int skill);
    static bool holds_own(const battle::Monster_spritePtr& m, int skill);

    // ---------------------------------------------------------------- the check form
    bool checking() const { return c_.check; }
    void answer(int check_code, const SelectArray& places = {}) const;
    // The check of a targeted card: marked places when the class has a candidate, else unusable.
    void answer_class(Target target_class, std::optional<std::array<int, 2>> self = std::nullopt) const;

private:
    Ability& a_;
    Ability::Call& c_;
};

}  // namespace engine::catalogue
