#pragma once
// What a finished battle settles: the replay's name, the rating stakes, the daily allowance, the
// gold of every reward with its line of the result text, the win counts and milestones, the CPU
// ladder and the stored replay list. The battle scene shows the lines and runs the posts; this file
// only reads and writes the save and reads the battle state, so each rule can be tested on its own.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace battle::results {

// ---------------------------------------------------------------- pure rules

// "r" rate, "f" free, "k" friend (room); "" for any other kind.
std::string kind_letter(std::string_view connect_type);
// The kind letter and four characters of the ID alphabet, from both player IDs and the seed: both
// peers name the one uploaded record alike.
std::string replay_id(std::string_view connect_type, std::string_view id0, std::string_view id1, int seed);
// The stake a seat pays at the start of a rated battle: 16 and one per full 200 points above the
// other's rating (toward zero), between 12 and 20.
int stake(int own_rating, int other_rating);
// month/day hour:minutes, minutes always of two digits ("3/7 9:05").
std::string date_text(const std::tm& local);
// The stored replay list with the entry put first: newest first, at most 10. A full list drops its
// oldest entry that is not locked; when all 10 are locked the list is returned as it was.
nlohmann::json store_replay_entry(const nlohmann::json& list, const nlohmann::json& entry,
                                  const nlohmann::json& locked);

// The result words, the same in both builds.
inline constexpr std::string_view k_win_word = "勝利";
inline constexpr std::string_view k_loss_word = "敗北";
inline constexpr std::string_view k_draw_word = "引分";

// ---------------------------------------------------------------- the settlement

// How the battle came out, from the local seat's side.
struct Outcome {
    int losing_seat = -1;  // -1: a draw
    int me = 0;            // the local seat
    int winner() const { return losing_seat == -1 ? 2 : 1 - losing_seat; }
    bool draw() const { return losing_seat == -1; }
    bool won() const { return !draw() && winner() == me; }
    bool lost() const { return !draw() && losing_seat == me; }
    // The winning peer uploads the battle; on a draw seat 0 does.
    bool uploads() const { return won() || (draw() && me == 0); }
};

// What the battle end granted, for the result panel and the replay list.
struct Settlement {
    std::vector<std::string> lines;
    int gold = 0;             // every gold amount paid
    std::string replay_id;    // online only
    std::string result_word;  // online only
    bool allowance_used = false;
    // The ratings as they stand after the settlement, seat by seat (the upload's p0_rate and p1_rate).
    int rate_after[2] = {0, 0};
    bool replay_stored = false;
};

// The online half of the battle end: the rating settlement, the daily room allowance, the win bonus,
// the loss's battle bonus and the stored replay entry. The battle state names the kind, the players,
// the seed and the ratings at the start; `now` is the local time for the entry's date.
void settle_online(const Outcome& outcome, const std::tm& now, Settlement& out);
// The rewards of every mode but a replay: the puzzle's first clear, the tutorial, and when won the
// daily first win, the online win counts and milestones or the CPU's first win at its level.
void settle_rewards(const Outcome& outcome, Settlement& out);

// The result text: the lines, each on its own line.
std::string result_text(const Settlement& settlement);
// What the result panel shows: the result text, or, when the battle granted nothing (a CPU battle lost, a
// win at a level already beaten), one line that says so, so that the panel is never empty.
std::string shown_text(const Settlement& settlement, const Outcome& outcome);

}  // namespace battle::results
