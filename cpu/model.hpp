#pragma once
// The CPU opponent's rules model: its own simplified rules, played on copies of the snapshot's
// board. It never sees the live battle and draws no random numbers; the same board and request give
// the same result on every machine. One Model serves one request: it reads the set-up and the
// request and keeps only the evaluation counter and the two search settings the evaluation reads.
#include "cpu/board.hpp"
#include "cpu/request.hpp"
#include "cpu/setup.hpp"

#include <optional>
#include <string>
#include <vector>

namespace cpu {

// Damage kinds.
enum DamageKind : int { combat = 0, effect = 1, player_combat = 2, force_spell = 3 };

// One term of an evaluation, for reading why a board is worth what it is.
struct EvalTerm {
    int seat = 0;
    int place = 0;  // 0-3, or -1 for the counters
    std::string what;
    int worth = 0;
};
using EvalTrace = std::vector<EvalTerm>;

class Model {
public:
    Model(const Setup& setup, const Request& request) : setup_(setup), req_(request) {}

    const Setup& setup() const { return setup_; }
    const Request& request() const { return req_; }
    const Tables& tables() const { return setup_.tables; }
    int player() const { return setup_.player; }
    int enemy() const { return 1 - setup_.player; }

    // ------------------------------------------------------------ board changes
    // Rebuilds every monster's attack and health from its defaults, buffs and the board's auras and
    // marks those whose damage has reached their health. end leaves this turn's buffs out.
    void buff_update(Board& b, bool end = false) const;
    // Damage (negative: healing) to one place, with every modifier the model knows; source is the
    // dealing monster's piece id or -1.
    void damage(Board& b, int amount, int seat, int place, int kind, int source = -1) const;
    // A monster moves to another cell and meets what waits there.
    void move_field(Board& b, int from_seat, int from_cell, int to_seat, int to_cell) const;
    // A monster goes to another place as if it had just arrived; nothing else happens.
    static void control_change(Board& b, int from_seat, int from_place, int to_seat, int to_place);
    // The first cell (seat 0 first) holding that piece id, occupied or not.
    static std::optional<Target> detect_monster_position(const Board& b, int piece);
    // Removes the dead with their death effects and the reactions of the living.
    void death_check(Board& b) const;

    // ------------------------------------------------------------ the model's stand-ins for the engine
    // The end of the CPU's turn, applied to every position before it is weighed.
    void turn_end_effect(Board& b) const;
    // One monster ability by id, from the CPU's monster in source_cell (a place outside the cells
    // means no source monster), on the target if the ability takes one.
    void use_effect_card(Board& b, int ability, int source_cell, const std::optional<Target>& target) const;
    // One spell by card number: the board's reactions to a spell, then the spell.
    void use_spell_card(Board& b, int card, const std::optional<Target>& target) const;
    // The place record of a card just summoned (not yet recomputed).
    Place make_monster(int card) const;

    // ------------------------------------------------------------ the plan search's steps
    // The CPU's place attacks code t of the other seat (0-2 a cell, 3 or 4 its player).
    void attack_step(Board& b, int place, int code) const;
    // The CPU's monster moves from one own cell to another.
    void move_step(Board& b, int from, int to) const;

    // ------------------------------------------------------------ what the CPU seat may do
    bool attack_enable(const Board& b, int cell) const;
    bool move_enable(const Board& b, int cell) const;
    // May attack the other seat's cell 0, 1, 2 and its player.
    std::array<bool, 4> attack_selectable(const Board& b, int place) const;
    // Moves as [cell, 5 + destination cell].
    struct Move {
        int cell = 0;
        int code = 0;
    };
    struct Moves {
        std::array<Move, 2> m{};
        int n = 0;
    };
    Moves move_selectable(const Board& b, int cell) const;

    // ------------------------------------------------------------ worth
    // The worth of a board seen from the CPU seat; counts one evaluation.
    int field_value(const Board& b, EvalTrace* trace = nullptr);
    // The worth of one monster (0 for an empty or dying place).
    int monster_value(const Board& b, int seat, int cell) const;

    // Evaluations made for this request.
    int ai_count = 0;
    // The worth of one free own cell during a search, 0 outside one.
    int sapphire_worth = 0;
    // Whether a monster can still be summoned this turn after the play the search weighs.
    bool monster_available = false;

private:
    const Setup& setup_;
    const Request& req_;
};

// The base worth of a monster of that attack and remaining health: the integer part of
// (attack x 0.3 + the root of (attack + 1) x (remaining + 1)) x 10; 0 when the product is negative.
int base_worth(int attack, int remaining);

}  // namespace cpu
