#pragma once
// The battle to start, as the menus (and the drivers of tests and benchmarks) describe it, and the
// battle's entries around it: the one call that resets the battle state and fills it from that
// description, the reset alone (an online battle, whose handshake fills the rest), and the two ways a
// battle's board is taken down. Nothing outside battle/ writes the battle state to start a battle.
#include "battle/action_record.hpp"
#include "battle/cpu_setup.hpp"

#include <optional>
#include <string>

namespace battle {

struct ReplayRecord;

// One seat of the battle to start.
struct SeatStart {
    std::string name;
    IntList deck;  // copies per card number, as long as the card table
    int gem = 0;   // jewel kind: row of the jewel table
    int character = 0;
    // A seat that plays a CPU level takes the level's deck, jewel, avatar, name and mana bonus in place
    // of the above; the seat facing the local one also takes its perks and names the CPU battle.
    std::optional<CpuLevel> cpu;
};

// A battle against the CPU (the tutorial's and the puzzle's first stage too, which their modes build
// on). Seat 0 has the first turn: the local seat decides whether the player moves first.
struct Start {
    int local_seat = 0;
    int seed = 0;  // 0 to 9999
    PerSeat<SeatStart> seats{};
};

// A start whose local seat and seed are drawn from the platform's general random numbers, never from
// the shared generator (which the seed then seeds), as every battle from the menus takes them.
Start drawn_start();

// The battle state reset, then filled from the start: the flags of a CPU battle, the seat and seed, a
// fresh shared generator seeded with it, and both seats.
void start(const Start& battle);

// The battle state reset, then filled from a stored battle that was read: see set_up_replay.
void start_replay(const ReplayRecord& record, const std::string& own_id);

// The start values every battle begins from (the mulligan's count included); an online battle's
// handshake fills the rest.
void reset_state();

// The player has left a battle that ran to its end: every piece, card and stamp of the board disposed
// and the board taken down.
void take_down_board();

// A battle dropped before its end (or a headless one done): the board, the engine's waiting work and
// the continuation go, so that the next battle starts from nothing.
void drop_battle();

// The opponent the CPU set-up screen shows and the level chosen against it, which the next CPU battle
// faces and its result rewards (the state keeps them across resets).
void choose_cpu(int opponent, int level);

}  // namespace battle
