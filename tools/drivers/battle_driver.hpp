#pragma once
// Plays one battle to its end through the real battle scene and the real engine, on the null
// renderer with the clock as fast as it goes: a CPU battle whose local seat (B_d::player) and CPU
// seat are both answered by agents between frames, or whose CPU seat is the scene's own host on the
// real worker thread. The end is read from the battle state (B_d::end, set by the engine's finish),
// never from a result screen.
#include "tools/drivers/agents.hpp"
#include "tools/drivers/decks.hpp"
#include "tools/drivers/world.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drivers {

// An opponent of the CPU table (0-11) at a level (1-5).
struct CpuOpponent {
    int opponent = 0;
    int level = 5;
};

struct BattleSetup {
    std::int32_t seed = 1;  // the battle's seed, 0 to 9999 as the game draws them
    std::array<SeatDeck, 2> decks;
    // A seat given an opponent plays it as the hub sets up a CPU battle: the deck of the level's
    // column and the level's perks (its entry of decks is then not read). The local seat takes the
    // perks too, though the game gives them only to the CPU seat, so that two levels can meet.
    std::array<std::optional<CpuOpponent>, 2> opponents;
    int local = 0;                  // B_d::player; the other seat is the CPU battle's CPU seat
    int turn_cap = 150;             // a battle not decided by then is stopped (and counts as not ended)
    long long frame_cap = 4000000;  // frames before a run counts as hung
    // Frames between draws through the null renderer: 1 draws every frame as a window does, 0 never
    // (as the headless game runs: stepped, drawn only for a picture).
    int draw_every = 1;
    // The CPU seat: answered by its agent, or by the scene's own host on the worker thread (its
    // agent is then not asked).
    bool cpu_seat_on_worker = false;
    // The rules as fast as they go: the clock passes at once over the frames in which nothing acts, and no
    // animation is drawn or written between its ends (effects build no clips). The records and the rule
    // digests are those of a frame-by-frame run.
    bool instant = false;
    // Called after every frame, before the end is read; a program that watches the battle (the frame
    // bench) may step and draw frames of its own in it. True stops the battle there (not ended).
    std::function<bool(battle::Battle&)> after_frame;
};

struct BattleResult {
    bool ended = false;
    int losing_seat = -2;  // -1 a draw, -2 not ended
    int turns = 0;
    long long frames = 0;  // frames of the battle's clock
    long long steps = 0;   // advances of the application (one per frame unless instant)
    battle::Log log;
    // The rule digest whenever a record has begun (sampled at the end of that frame, or at once when an
    // agent's answer began it between frames), then at the end.
    std::vector<std::uint64_t> digests;
    // Records and CPU replies the battle refused.
    int refused = 0;
    // A request to an agent or to the worker that was still waiting when the run stopped.
    bool unanswered = false;
    // The longest frame (step and draw) while the CPU seat's turn ran, in milliseconds.
    double longest_cpu_turn_frame_ms = 0;
    std::string stopped;  // why a battle that did not end was stopped
};

class BattleDriver {
public:
    explicit BattleDriver(World& world) : world_(world) {}
    // agents[s] answers seat s.
    BattleResult run(const BattleSetup& setup, Agent& seat0, Agent& seat1);

private:
    World& world_;
};

}  // namespace drivers
