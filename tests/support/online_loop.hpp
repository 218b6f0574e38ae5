#pragma once
// The scripted loop of two players who keep meeting in room matches (online_peer processes through the
// room server): they play, one of them is killed now and then (in the hand-shake, the mulligan or the
// battle) and started again with its save, and they host and join again. A watchdog reads every
// process's TICK lines: frames that stop moving on, and the start's black cover left on the stage. Each
// run is checked: a battle that both sides end is the same battle with one winner (no double win); a
// player killed in a battle is told of it at its next start. The soak in bench/ runs it long, a ctest its
// short form.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/online_match.hpp"

namespace online_support {

struct LoopOptions {
    std::string program;   // online_peer
    int port = 0;          // the room server
    std::string ids[2];    // the two players (IDs of the ID alphabet: no capital O, which joins a room name's fields)
    std::string password;  // their room match
    std::filesystem::path dir;  // their saves, one folder each
    std::string server;         // a game server the battles' ends post to, or none
    std::uint64_t seed = 1;     // what each run does
    std::chrono::seconds run_limit{300};
    bool quiet = true;
};

struct LoopReport {
    int runs = 0;
    int battles = 0;  // battles both sides played to an end
    int kills = 0;
    int told = 0;           // restarts that told of the battle the kill interrupted
    int black_covers = 0;   // a cover left on the stage for more than 5 s
    int double_wins = 0;    // one battle that both sides won
    int stalls = 0;         // frames that stopped, or a run past its limit
    int disagreements = 0;  // one battle ended differently on the two sides
    std::vector<std::string> problems;
};

class PeerLoop {
public:
    explicit PeerLoop(LoopOptions o) : o_(std::move(o)) {
        for (int s = 0; s < 2; ++s) start(s);
    }
    ~PeerLoop() {
        for (auto& p : peers_)
            if (p.process) p.process->stop();
    }

    // One run: 0 plays the battle to its end; 1 and 2 kill the first or second player at a moment (0 in
    // the hand-shake, 1 in the mulligan, 2 and up at turn moment - 2) and start it again. Both are drawn
    // from the run's seed unless given.
    void run(int index, LoopReport& report, std::optional<int> given_action = std::nullopt,
             std::optional<int> given_moment = std::nullopt) {
        ++report.runs;
        std::uint64_t x = o_.seed * 6364136223846793005ULL + std::uint64_t(index) * 1442695040888963407ULL + 1;
        const auto draw = [&x](int n) {
            x ^= x >> 33;
            x *= 0xff51afd7ed558ccdULL;
            x ^= x >> 33;
            return int(x % std::uint64_t(n));
        };
        const int action = given_action ? *given_action : draw(3);
        const std::size_t had[2] = {peers_[0].results.size(), peers_[1].results.size()};
        const auto began = std::chrono::steady_clock::now();
        const auto late = [&] { return std::chrono::steady_clock::now() - began > o_.run_limit; };
        if (action == 0) {
            if (!read_until([&] { return peers_[0].results.size() > had[0] && peers_[1].results.size() > had[1]; },
                            late))
                return fail(report, index, "no end of the battle from both sides");
            check_battle(peers_[0].results.back(), peers_[1].results.back(), report, index);
            ++report.battles;
            return;
        }
        const int victim = action - 1, survivor = 1 - victim;
        // The moment: 0 in the hand-shake, 1 in the mulligan, 2 and more at a turn.
        const int moment = given_moment ? *given_moment : draw(6);
        const std::string line = moment == 0   ? "STATE 13"
                                 : moment == 1 ? "STATE 20"
                                               : "TURN " + std::to_string(moment - 2);
        const std::size_t seen = peers_[victim].lines.size();
        const auto said = [&] {
            for (std::size_t i = seen; i < peers_[victim].lines.size(); ++i)
                if (peers_[victim].lines[i] == line || (moment == 0 && peers_[victim].lines[i] == "STATE 3"))
                    return true;
            return false;
        };
        if (!read_until(said, late)) {
            // The battle may have ended before that turn: the run counts as played to its end.
            if (peers_[0].results.size() > had[0] && peers_[1].results.size() > had[1]) {
                check_battle(peers_[0].results.back(), peers_[1].results.back(), report, index);
                ++report.battles;
                return;
            }
            return fail(report, index, "the moment " + line + " never came");
        }
        const bool in_battle = [&] {
            for (std::size_t i = seen; i < peers_[victim].lines.size(); ++i)
                if (peers_[victim].lines[i] == "STATE 20") return true;
            return false;
        }();
        // The victim's own battle may have ended in the same breath: then this was a normal end.
        const bool ended_first = peers_[victim].results.size() > had[victim];
        peers_[victim].process->stop();
        peers_[victim].process.reset();
        ++report.kills;
        // A battle under way is won by the survivor once the counter passes its limit (or, when the
        // survivor had not begun it yet, given up); either way the survivor searches again.
        const std::size_t after_kill = peers_[survivor].lines.size();
        if (!read_until(
                [&] {
                    for (std::size_t i = after_kill; i < peers_[survivor].lines.size(); ++i)
                        if (peers_[survivor].lines[i] == "STATE 0") return true;
                    return false;
                },
                late))
            return fail(report, index, "the survivor never searched again");
        if (peers_[survivor].results.size() > had[survivor]) {
            const nlohmann::json& r = peers_[survivor].results.back();
            if (result_int(r, "losing", -2) == result_int(r, "player", -1))
                report.problems.push_back("run " + std::to_string(index) +
                                          ": the survivor lost to a killed player: " + r.dump());
        }
        start(victim);
        if (in_battle && !ended_first) {
            if (!read_until([&] { return peers_[victim].unfinished.has_value() || peers_[victim].exit_code; }, late) ||
                !peers_[victim].unfinished)
                return fail(report, index, "the restarted player was not told of the interrupted battle");
            ++report.told;
        }
    }

    // The watchdog's findings over both processes so far (counted once each).
    void watch(LoopReport& report) {
        for (auto& p : peers_) {
            if (p.longest_cover_ticks > 5 && !p.cover_reported) {
                p.cover_reported = true;
                ++report.black_covers;
                report.problems.push_back("a black cover stood " + std::to_string(p.longest_cover_ticks * 50) +
                                          " frames:\n" + tail(p));
            }
        }
    }

private:
    struct Peer : PeerRun {
        std::string id;
        bool cover_reported = false;
    };

    void start(int s) {
        PeerOptions p;
        p.program = o_.program;
        p.id = o_.ids[s];
        p.port = o_.port;
        p.deck_seed = int(o_.seed % 1000) * 2 + s + 1;
        p.type = "friend";
        p.password = o_.password;
        p.matches = 0;
        p.data_dir = (o_.dir / o_.ids[s]).string();
        p.server = o_.server;
        p.limit_seconds = 100000;
        p.quiet = o_.quiet;
        std::filesystem::create_directories(p.data_dir);
        Peer fresh;
        static_cast<PeerRun&>(fresh) = start_peer(p);
        fresh.id = p.id;
        peers_[s] = std::move(fresh);
    }

    // Reads both processes until `done`, watching their frames; false when the run's limit comes first, a
    // process stops telling its frames, or one ends by itself.
    template <class Done, class Late>
    bool read_until(const Done& done, const Late& late) {
        while (!done()) {
            if (late()) return false;
            for (auto& p : peers_) {
                // A player killed on purpose is not read until it is started again.
                if (!p.process) continue;
                const std::size_t had = p.lines.size();
                p.read_some(std::chrono::milliseconds(20));
                // VEXMOOR_LOOP_ECHO shows what the processes say as they say it.
                if (echo_ && p.lines.size() > had && p.lines.back().rfind("TICK ", 0) != 0)
                    std::fprintf(stderr, "[%s] %s\n", p.id.c_str(), p.lines.back().c_str());
                if (p.exit_code) return false;
                if (std::chrono::steady_clock::now() - p.last_tick > std::chrono::seconds(15)) {
                    stalled_ = true;
                    return false;
                }
            }
        }
        return true;
    }

    void check_battle(const nlohmann::json& a, const nlohmann::json& b, LoopReport& report, int index) {
        const auto what = [&] { return "run " + std::to_string(index) + ": " + a.dump() + " / " + b.dump(); };
        if (a.value("seed", -1) != b.value("seed", -2)) {
            ++report.disagreements;
            report.problems.push_back(what() + ": not the same battle");
            return;
        }
        const bool a_won = result_int(a, "losing", -2) == 1 - result_int(a, "player", -1);
        const bool b_won = result_int(b, "losing", -2) == 1 - result_int(b, "player", -1);
        if (a_won && b_won) {
            ++report.double_wins;
            report.problems.push_back(what() + ": both won");
        }
        for (const char* key : {"digest", "log", "losing"})
            if (a.value(key, nlohmann::json()) != b.value(key, nlohmann::json())) {
                ++report.disagreements;
                report.problems.push_back(what() + ": " + key + " differs");
                return;
            }
    }

    void fail(LoopReport& report, int index, const std::string& why) {
        if (stalled_) {
            ++report.stalls;
            stalled_ = false;
        }
        report.problems.push_back("run " + std::to_string(index) + ": " + why + "\n" + tail(peers_[0]) +
                                  tail(peers_[1]));
        // Both start afresh, so that the next run does not inherit a stuck process.
        for (int s = 0; s < 2; ++s) {
            if (peers_[s].process) peers_[s].process->stop();
            start(s);
        }
    }

    static std::string tail(const PeerRun& p, std::size_t n = 10) {
        std::string out;
        std::size_t shown = 0;
        for (std::size_t i = p.lines.size(); i-- > 0 && shown < n;) {
            if (p.lines[i].rfind("TICK ", 0) == 0) continue;
            out = "    " + p.lines[i] + "\n" + out;
            ++shown;
        }
        return out;
    }

    LoopOptions o_;
    Peer peers_[2];
    bool stalled_ = false;
    const bool echo_ = std::getenv("VEXMOOR_LOOP_ECHO") != nullptr;
};

}  // namespace online_support
