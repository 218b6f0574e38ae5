#pragma once
// One online match between two online_peer processes (tools/online_peer: a headless game whose CPU
// answers for its own seat) against a room server, directly or through a relay: the processes
// started, both read line by line until each has printed its result or ended, and their two ends
// compared. The two-process match tests and the online soak play their matches through it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/window/child_process.hpp"

namespace online_support {

// The keys the room server is started with and the processes connect with.
inline const std::string kRealtimeKey = "test-key";
inline const std::string kRealtimeSecret = "test-secret";

struct PeerOptions {
    std::string program;  // the online_peer executable
    std::string id;       // the player's ID (its first five letters are the name)
    int port = 0;         // the room server's or a relay's, on loopback
    // Where the network monitor looks (a relay, so that a cut of it is a lost network); else the
    // program's default.
    std::optional<int> probe;
    int deck_seed = 1;  // the deck, and the process's general random source (the seat and seed draw)
    int rate = 1500;
    int limit_seconds = 400;  // the process gives up (exit 4) after this long
    bool quiet = false;       // its standard error goes nowhere
    std::string type = "rate";
    std::string password;  // room matches
    std::string server;    // the game server the battle's end posts to; none: nothing is posted
    std::string data_dir;  // the save kept across runs; none: a save of the run's own
    int matches = 1;       // played one after another (0: until stopped)
};

struct PeerRun {
    std::optional<window_test::ChildProcess> process;
    std::vector<std::string> lines;
    std::optional<nlohmann::json> result;      // the last RESULT line
    std::vector<nlohmann::json> results;       // every RESULT line, one a battle
    std::optional<nlohmann::json> unfinished;  // the UNFINISHED line at the start
    std::optional<int> exit_code;
    // The watchdog's view of the process (its TICK lines): when the frames last moved on, and the longest
    // run of ticks with the start's black cover on the stage (50 frames a tick).
    std::chrono::steady_clock::time_point last_tick = std::chrono::steady_clock::now();
    int cover_ticks = 0, longest_cover_ticks = 0;

    bool done() const { return result.has_value() || exit_code.has_value(); }
    // One line of the process's output, read into what it says.
    void take(const std::string& line) {
        lines.push_back(line);
        const auto json_after = [&](std::size_t at) { return nlohmann::json::parse(line.substr(at), nullptr, false); };
        if (line.rfind("RESULT ", 0) == 0) {
            auto r = json_after(7);
            if (r.is_object()) {
                results.push_back(r);
                result = std::move(r);
            }
        } else if (line.rfind("UNFINISHED ", 0) == 0) {
            auto u = json_after(11);
            if (u.is_object()) unfinished = std::move(u);
        } else if (line.rfind("TICK ", 0) == 0) {
            last_tick = std::chrono::steady_clock::now();
            const bool covered = !line.empty() && line.back() == '1';
            cover_ticks = covered ? cover_ticks + 1 : 0;
            longest_cover_ticks = std::max(longest_cover_ticks, cover_ticks);
        }
    }
    // Reads what the process says for up to `limit`; false once it has ended.
    bool read_some(std::chrono::milliseconds limit) {
        if (exit_code || !process) return false;
        auto line = process->read_line(limit);
        if (!line) {
            if (auto code = process->wait_exit(std::chrono::milliseconds(0))) exit_code = code;
            return !exit_code;
        }
        take(*line);
        return true;
    }
    bool has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::string output() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};

// Starts one side. VEXMOOR_TRACE in the caller's environment is passed on (the process then prints
// its trace as it goes).
inline PeerRun start_peer(const PeerOptions& o) {
    std::vector<std::string> args = {o.program,
                                     "--realtime",
                                     "127.0.0.1:" + std::to_string(o.port),
                                     "--id",
                                     o.id,
                                     "--name",
                                     o.id.substr(0, 5),
                                     "--rate",
                                     std::to_string(o.rate),
                                     "--deck-seed",
                                     std::to_string(o.deck_seed),
                                     "--random-seed",
                                     std::to_string(std::int64_t(o.deck_seed) * 7 + 1),
                                     "--limit",
                                     std::to_string(o.limit_seconds)};
    if (o.probe) {
        args.push_back("--probe");
        args.push_back("127.0.0.1:" + std::to_string(*o.probe));
    }
    const std::pair<const char*, std::string> more[] = {{"--type", o.type},
                                                        {"--password", o.password},
                                                        {"--server", o.server},
                                                        {"--data-dir", o.data_dir},
                                                        {"--matches", std::to_string(o.matches)}};
    for (const auto& [name, value] : more)
        if (!value.empty()) {
            args.push_back(name);
            args.push_back(value);
        }
    std::vector<std::pair<std::string, std::string>> env = {{"VEXMOOR_REALTIME_KEY", kRealtimeKey},
                                                            {"VEXMOOR_REALTIME_SECRET", kRealtimeSecret}};
    if (std::getenv("VEXMOOR_TRACE")) env.emplace_back("VEXMOOR_TRACE", "1");
    PeerRun run;
    run.process = window_test::ChildProcess::start(args, env, 1, o.quiet);
    if (!run.process) run.exit_code = 127;
    return run;
}

// Reads both until each has printed its result or ended, for at most `limit`; on_line sees every
// line as it comes. Then waits a little for each to exit; one that does not is stopped when its
// PeerRun goes.
inline void play(PeerRun& a, PeerRun& b, std::chrono::seconds limit,
                 const std::function<void(PeerRun&, const std::string&)>& on_line = nullptr) {
    using namespace std::chrono_literals;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until && (!a.done() || !b.done())) {
        for (PeerRun* p : {&a, &b}) {
            if (p->done()) continue;
            const std::size_t had = p->lines.size();
            p->read_some(50ms);
            if (p->lines.size() > had && on_line) on_line(*p, p->lines.back());
        }
    }
    for (PeerRun* p : {&a, &b})
        if (!p->exit_code && p->process) p->exit_code = p->process->wait_exit(20s);
}

// A whole number of a result, or the fallback when it is missing or of another kind.
inline int result_int(const nlohmann::json& result, const char* key, int fallback) {
    const auto it = result.find(key);
    return it != result.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// What departs from one battle played to the same end on both sides: the same rule digest, log,
// loser and seed, each with the other seat, more than two turns, and both ratings as a rated match
// between two players of `rate` leaves them (equal ratings stake 16 each; the winner takes both
// stakes, a draw gives each its own back). Empty when the two agree.
inline std::vector<std::string> disagreements(const PeerRun& a, const PeerRun& b, int rate = 1500) {
    std::vector<std::string> out;
    const PeerRun* runs[] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        const PeerRun& p = *runs[i];
        const std::string side = i == 0 ? "the first process" : "the second process";
        if (!p.exit_code)
            out.push_back(side + " did not end in time");
        else if (*p.exit_code != 0)
            out.push_back(side + " exited " + std::to_string(*p.exit_code));
        if (!p.result) out.push_back("no result from " + side);
    }
    if (!a.result || !b.result) return out;
    const nlohmann::json& x = *a.result;
    const nlohmann::json& y = *b.result;
    for (const char* key : {"digest", "log", "losing", "seed"})
        if (x.value(key, nlohmann::json()) != y.value(key, nlohmann::json()))
            out.push_back(std::string(key) + " differs: " + x.value(key, nlohmann::json()).dump() + " against " +
                          y.value(key, nlohmann::json()).dump());
    const int seat_x = result_int(x, "player", -9), seat_y = result_int(y, "player", -9);
    if (seat_x + seat_y != 1 || seat_x * seat_y != 0)
        out.push_back("seats " + std::to_string(seat_x) + " and " + std::to_string(seat_y));
    const int losing = result_int(x, "losing", -2);
    if (losing < -1) out.push_back("no losing seat");
    if (const int turns = result_int(x, "turns", 0); turns <= 2)
        out.push_back("only " + std::to_string(turns) + " turns");
    for (const nlohmann::json* r : {&x, &y}) {
        const int seat = result_int(*r, "player", -9);
        const int expected = losing == seat ? rate - 16 : losing == 1 - seat ? rate + 16 : rate;
        const nlohmann::json got = r->value("rate", nlohmann::json());
        if (got != expected)
            out.push_back("seat " + std::to_string(seat) + " rated " + got.dump() + ", not " +
                          std::to_string(expected) + " (losing seat " + std::to_string(losing) + ")");
    }
    return out;
}

}  // namespace online_support
