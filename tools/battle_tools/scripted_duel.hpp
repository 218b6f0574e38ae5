#pragma once
// An online battle played through the real battle scene and engine with an agent of the battle
// drivers (tools/drivers: the CPU opponent, or seeded random play) on each seat: this client plays
// seat 0 by its touch path (the record is appended and handed to the lockstep gateway), and seat 1
// plays as the peer does (its records are appended and run when the scene waits for them, as the
// realtime listener runs them). Every choice of either seat is an action record, so the log decides
// the whole battle and a replay of its upload must follow it record by record.
#include "tools/battle_tools/replay_run.hpp"

#include "battle/B_d.hpp"
#include "platform/application.hpp"
#include "tools/drivers/agents.hpp"
#include "tools/drivers/decks.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace battle_tools {

struct DuelSetup {
    int seed = 1;
    std::array<battle::IntList, 2> counts;  // card_counts per seat
    std::array<int, 2> gems{0, 2};
    // Mulligan exchanges of each seat (the first cards of its first hand).
    std::array<int, 2> exchanges{0, 0};
};

// The battle of these decks and seed (seed 0 to 9999), with these mulligan exchanges.
DuelSetup duel_for(int seed, const std::array<drivers::SeatDeck, 2>& decks, std::array<int, 2> exchanges);
// Two of the twelve opponents' level-5 decks and jewels, and the exchanges, chosen by the seed.
DuelSetup duel_for_seed(int seed);

struct DuelOutcome {
    bool ended = false;
    int losing_seat = -2;   // -1 a draw
    nlohmann::json record;  // the "battle.php" fields of the battle, as a JSON object of texts
    std::vector<RecordDigest> digests;
    std::uint64_t final_digest = 0;
    std::uint64_t frames = 0;
    int turns = 0;
    std::string why;  // when it did not end
};

// The world (world.hpp) must be open on the application, with a save store to write the results to.
DuelOutcome play_duel(platform::Application& app, const DuelSetup& setup, drivers::Agent& seat0, drivers::Agent& seat1,
                      std::uint64_t max_frames = 600000);

}  // namespace battle_tools
