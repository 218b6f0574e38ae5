// The CPU opponents' levels against each other, each seat set up as the game sets up a CPU battle
// (the deck of the level's column and the level's perks), the CPU on both seats, through the real
// scene and engine (null renderer, fast clock):
//   BM_CpuLadder   for each of the twelve opponents, level k + 1 against level k (k = 1 to 4): the win
//                  rate of the higher level with its 95% interval (Wilson; a draw or a battle stopped
//                  at the turn cap counts half), and level 5 against level 1; the level-5 opponents against each other;
//                  the shipped starter deck against every level 1, played by the CPU and by a stand-in for a new player
//                  (NoviceAgent: a share of its actions are random legal ones); the CPU on both seats with random legal
//                  decks, which hold every card now and then; and, over the CPU's own games, how often each spell was
//                  held, offered and cast.
// Seats alternate from game to game (who moves first), and so does which side is the local seat.
// Battles are split over worker processes (the battle state is one per process):
//   VEXMOOR_BENCH_THREADS     processes, 1 to 4 (default 4)
//   VEXMOOR_LADDER_GAMES      games per ladder step (default 200)
//   VEXMOOR_LADDER_VERSUS     games per pair of level-5 opponents (default 20; 0 leaves the table out)
//   VEXMOOR_LADDER_STARTER    games per opponent for the starter deck (default 40; 0 leaves it out)
//   VEXMOOR_LADDER_RANDOM     games between random decks (default 200)
//   VEXMOOR_LADDER_CARDS      1: also print, per card, the random decks that held it and their win rate
//                             (what a card is worth in the CPU's hands, for authoring its decks)
//   VEXMOOR_LADDER_OPPONENTS  the opponents to play, e.g. "0,4,11" (default all twelve)
//   VEXMOOR_CPU_TABLE         a C_cpu_data.csv to play in place of the built-in one, to weigh a deck
//                             change before building it in
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "shell/save_setup.hpp"
#include "tools/drivers/battle_driver.hpp"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int k_opponents = 12;
constexpr int k_levels = 5;
constexpr int k_starter_jewel = 2;
// The share of a new player's actions that are random ones.
constexpr int k_novice_slip_percent = 30;

int env_int(const char* name, int fallback, int low, int high) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::clamp(std::atoi(v), low, high);
}

std::vector<int> chosen_opponents() {
    std::vector<int> out;
    const char* v = std::getenv("VEXMOOR_LADDER_OPPONENTS");
    if (v && *v) {
        std::stringstream in(v);
        std::string item;
        while (std::getline(in, item, ','))
            if (!item.empty() && std::atoi(item.c_str()) >= 0 && std::atoi(item.c_str()) < k_opponents)
                out.push_back(std::atoi(item.c_str()));
    }
    if (out.empty())
        for (int o = 0; o < k_opponents; ++o) out.push_back(o);
    return out;
}

std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The tables the battles are played with: the built-in ones, the CPU table perhaps from a file.
void load_tables() {
    const char* cpu_table = std::getenv("VEXMOOR_CPU_TABLE");
    const std::string replaced = cpu_table && *cpu_table ? read_file(cpu_table) : "";
    app::S_d::set_tables(app::parse_all_tables([&](std::string_view stem) {
        if (!replaced.empty() && stem == "C_cpu_data") return replaced;
        return std::string(app::embedded_file(stem));
    }));
}

// One battle of the bench: side a against side b. A side is an opponent at a level, or the starter deck.
struct Job {
    enum Kind { ladder, versus, starter_cpu, starter_novice, random_decks } kind = ladder;
    int a_opponent = 0, a_level = 0;  // a_level 0: the starter deck
    int b_opponent = 0, b_level = 0;
    int game = 0;
};

// 0: side a won, 1: side b won, 2: a draw or not decided.
struct Outcome {
    int winner = 2;
    int turns = 0;
};

// The two random decks of a random-deck game.
std::array<drivers::SeatDeck, 2> random_decks(int game) {
    drivers::Chooser chooser(std::uint64_t(game) * 7919 + 1);
    auto a = drivers::random_deck(chooser);
    return {a, drivers::random_deck(chooser)};
}

drivers::SeatDeck starter_deck() {
    return {k_starter_jewel, drivers::cards_of(shell::starter_collection(app::S_d::card_data().size()))};
}

using SpellTally = std::map<int, drivers::CpuAgent::SpellUse>;

void add_spells(SpellTally& into, const SpellTally& from) {
    for (const auto& [card, use] : from) {
        auto& u = into[card];
        u.battles_held += use.battles_held;
        u.offered += use.offered;
        u.casts += use.casts;
    }
}

// The spells of the opponents' own decks, and of the random decks.
using SpellTallies = std::array<SpellTally, 2>;

Outcome play(drivers::BattleDriver& driver, const Job& job, SpellTallies& tallies) {
    SpellTally& spells = tallies[job.kind == Job::random_decks ? 1 : 0];
    drivers::BattleSetup setup;
    const int a_seat = job.game % 2;
    setup.seed = int((std::uint64_t(job.kind) * 104729 +
                      std::uint64_t(job.a_opponent * 97 + job.a_level * 13 + job.b_opponent * 7 + job.b_level) * 7919 +
                      std::uint64_t(job.game) * 31) %
                     10000);
    const bool starter = job.kind == Job::starter_cpu || job.kind == Job::starter_novice;
    // The starter deck is the player's, so the local seat; otherwise the local seat alternates too.
    setup.local = starter ? a_seat : (job.game / 2) % 2;
    const auto a = std::size_t(a_seat), b = std::size_t(1 - a_seat);
    if (job.kind == Job::random_decks) {
        const auto decks = random_decks(job.game);
        setup.decks[a] = decks[0];
        setup.decks[b] = decks[1];
    } else {
        if (starter)
            setup.decks[a] = starter_deck();
        else
            setup.opponents[a] = drivers::CpuOpponent{job.a_opponent, job.a_level};
        setup.opponents[b] = drivers::CpuOpponent{job.b_opponent, job.b_level};
    }
    drivers::CpuAgent cpu_a, cpu_b;
    drivers::NoviceAgent novice(std::uint64_t(setup.seed) * 2654435761u + 1, k_novice_slip_percent);
    drivers::Agent& side_a = job.kind == Job::starter_novice ? static_cast<drivers::Agent&>(novice) : cpu_a;
    const auto r = a_seat == 0 ? driver.run(setup, side_a, cpu_b) : driver.run(setup, cpu_b, side_a);
    if (!starter) add_spells(spells, cpu_a.spells());
    add_spells(spells, cpu_b.spells());
    Outcome out;
    out.turns = r.turns;
    if (r.ended && r.losing_seat >= 0) out.winner = r.losing_seat == a_seat ? 1 : 0;
    return out;
}

// Level 5 against level 1 is a check of the whole climb: a quarter of a step's games.
int top_games(int ladder_games) {
    return ladder_games > 0 ? std::max(ladder_games / 4, 8) : 0;
}

std::vector<Job> make_jobs(const std::vector<int>& opponents, int ladder_games, int versus_games, int starter_games,
                           int random_games) {
    std::vector<Job> jobs;
    for (int g = 0; g < random_games; ++g) jobs.push_back({Job::random_decks, 0, 0, 0, 0, g});
    for (int o : opponents)
        for (int k = 1; k < k_levels; ++k)
            for (int g = 0; g < ladder_games; ++g) jobs.push_back({Job::ladder, o, k + 1, o, k, g});
    for (int o : opponents)
        for (int g = 0; g < top_games(ladder_games); ++g) jobs.push_back({Job::ladder, o, k_levels, o, 1, g});
    for (std::size_t i = 0; i < opponents.size(); ++i)
        for (std::size_t j = i + 1; j < opponents.size(); ++j)
            for (int g = 0; g < versus_games; ++g)
                jobs.push_back({Job::versus, opponents[i], k_levels, opponents[j], k_levels, g});
    for (int o : opponents)
        for (int g = 0; g < starter_games; ++g) {
            jobs.push_back({Job::starter_cpu, 0, 0, o, 1, g});
            jobs.push_back({Job::starter_novice, 0, 0, o, 1, g});
        }
    return jobs;
}

// A worker process plays every job whose index is its number modulo the workers and writes one line a
// job ("R index winner turns"), then one a spell ("S group card held offered casts"; group 0 the
// opponents' decks, 1 the random decks).
void work(const std::vector<Job>& jobs, int worker, int workers, const std::string& path) {
    load_tables();
    drivers::World world(VEXMOOR_BUILD_DIR "/asset");
    drivers::BattleDriver driver(world);
    SpellTallies spells;
    std::ofstream out(path);
    for (std::size_t j = std::size_t(worker); j < jobs.size(); j += std::size_t(workers)) {
        const Outcome o = play(driver, jobs[j], spells);
        out << "R " << j << ' ' << o.winner << ' ' << o.turns << '\n';
    }
    for (std::size_t group = 0; group < spells.size(); ++group)
        for (const auto& [card, u] : spells[group])
            out << "S " << group << ' ' << card << ' ' << u.battles_held << ' ' << u.offered << ' ' << u.casts << '\n';
}

struct Score {
    int games = 0, wins = 0, draws = 0;
    void add(int winner) {
        ++games;
        wins += winner == 0;
        draws += winner == 2;
    }
    double rate() const { return games ? (wins + 0.5 * draws) / games : 0; }
    // Wilson's 95% interval of the rate.
    std::pair<double, double> interval() const {
        if (!games) return {0, 0};
        const double z = 1.96, n = games, p = rate();
        const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
        const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
        return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
    }
};

std::string opponent_name(int o) {
    const auto& rows = app::S_d::cpu_data();
    return std::size_t(o) < rows.size() ? rows[std::size_t(o)].s(2) : "?";
}

void BM_CpuLadder(benchmark::State& state) {
    const int workers = env_int("VEXMOOR_BENCH_THREADS", 4, 1, 4);
    const int ladder_games = env_int("VEXMOOR_LADDER_GAMES", 200, 0, 100000);
    const int versus_games = env_int("VEXMOOR_LADDER_VERSUS", 20, 0, 100000);
    const int starter_games = env_int("VEXMOOR_LADDER_STARTER", 40, 0, 100000);
    const int random_games = env_int("VEXMOOR_LADDER_RANDOM", 200, 0, 1000000);
    const bool card_table = env_int("VEXMOOR_LADDER_CARDS", 0, 0, 1) == 1;
    const auto opponents = chosen_opponents();
    const auto jobs = make_jobs(opponents, ladder_games, versus_games, starter_games, random_games);

    std::map<std::tuple<int, int, int, int, int>, Score> scores;  // kind, a, a level, b, b level
    std::vector<std::pair<int, int>> random_results;              // game, winner
    SpellTallies spells;
    long long turns = 0;
    int steps_below = 0, steps_failed = 0;
    for (auto _ : state) {
        std::vector<std::string> paths;
        std::vector<pid_t> children;
        for (int w = 0; w < workers; ++w) {
            paths.push_back("/tmp/vexmoor_ladder_" + std::to_string(::getpid()) + "_" + std::to_string(w));
            const pid_t pid = ::fork();
            if (pid == 0) {
                work(jobs, w, workers, paths.back());
                std::fflush(nullptr);
                ::_exit(0);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
        for (const auto& path : paths) {
            std::ifstream in(path);
            std::string tag;
            while (in >> tag) {
                if (tag == "R") {
                    std::size_t j = 0;
                    int winner = 2, t = 0;
                    in >> j >> winner >> t;
                    if (j >= jobs.size()) continue;
                    const Job& job = jobs[j];
                    if (job.kind == Job::random_decks) random_results.emplace_back(job.game, winner);
                    scores[{job.kind, job.a_opponent, job.a_level, job.b_opponent, job.b_level}].add(winner);
                    turns += t;
                } else if (tag == "S") {
                    std::size_t group = 0;
                    int card = 0;
                    drivers::CpuAgent::SpellUse u;
                    in >> group >> card >> u.battles_held >> u.offered >> u.casts;
                    if (group < spells.size()) add_spells(spells[group], {{card, u}});
                }
            }
            std::remove(path.c_str());
        }
    }
    load_tables();

    auto score = [&](Job::Kind kind, int a, int al, int b, int bl) { return scores[{kind, a, al, b, bl}]; };
    if (ladder_games > 0) {
        std::printf("\nLevel k+1 against level k, %d games a step: win rate of the higher level [95%% interval]\n",
                    ladder_games);
        std::printf("%-3s %-18s", "", "opponent");
        for (int k = 1; k < k_levels; ++k)
            std::printf("  %-19s", (std::to_string(k + 1) + " v " + std::to_string(k)).c_str());
        std::printf("  5 v 1 (%d games)\n", top_games(ladder_games));
        for (int o : opponents) {
            std::printf("%-3d %-18s", o, opponent_name(o).c_str());
            for (int k = 1; k < k_levels; ++k) {
                const Score s = score(Job::ladder, o, k + 1, o, k);
                const auto [low, high] = s.interval();
                const bool ok = s.rate() >= 0.55 && low > 0.5;
                steps_below += !ok;
                steps_failed += s.rate() < 0.5;
                std::printf("  %.3f [%.3f,%.3f]%s", s.rate(), low, high, ok ? " " : "*");
            }
            const Score top = score(Job::ladder, o, k_levels, o, 1);
            std::printf("  %.3f (%d of %d)\n", top.rate(), top.wins, top.games);
        }
        std::printf("(* a step below 55%% or whose interval reaches 50%%)\n");
    }
    if (versus_games > 0 && opponents.size() > 1) {
        std::printf("\nLevel 5 against level 5, %d games a pair: win rate of the row's opponent\n", versus_games);
        std::printf("%-22s", "");
        for (int o : opponents) std::printf(" %5d", o);
        std::printf("   mean\n");
        for (int r : opponents) {
            std::printf("%-3d %-18s", r, opponent_name(r).c_str());
            double sum = 0;
            for (int c : opponents) {
                if (r == c) {
                    std::printf("     -");
                    continue;
                }
                const Score s =
                    r < c ? score(Job::versus, r, k_levels, c, k_levels) : score(Job::versus, c, k_levels, r, k_levels);
                const double rate = r < c ? s.rate() : 1 - s.rate();
                sum += rate;
                std::printf(" %5.2f", rate);
            }
            std::printf("  %5.2f\n", sum / double(opponents.size() - 1));
        }
    }
    if (starter_games > 0) {
        std::printf(
            "\nThe starter deck against level 1, %d games each: its win rate played by the CPU and by a "
            "new player's stand-in (%d%% of actions random)\n",
            starter_games, k_novice_slip_percent);
        for (int o : opponents) {
            const Score cpu = score(Job::starter_cpu, 0, 0, o, 1), novice = score(Job::starter_novice, 0, 0, o, 1);
            const auto [cl, ch] = cpu.interval();
            const auto [nl, nh] = novice.interval();
            std::printf("%-3d %-18s  CPU %.3f [%.3f,%.3f]   novice %.3f [%.3f,%.3f]\n", o, opponent_name(o).c_str(),
                        cpu.rate(), cl, ch, novice.rate(), nl, nh);
        }
    }
    if (card_table && !random_results.empty()) {
        // Per card: the decks that held it (once a deck) and the share of their games they won.
        std::map<int, Score> held;
        for (const auto& [game, winner] : random_results) {
            const auto decks = random_decks(game);
            for (int side = 0; side < 2; ++side) {
                std::vector<int> cards = decks[std::size_t(side)].cards;
                cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
                for (int card : cards) held[card].add(winner == 2 ? 2 : winner == side ? 0 : 1);
            }
        }
        std::printf("\nCards in %zu random-deck games: decks that held it, their win rate\n", random_results.size());
        for (const auto& [card, s] : held) {
            const auto& row = app::S_d::card_data()[std::size_t(card)];
            std::printf("card %4d %-7s %-8s cost %2d %-24s %5d %.3f\n", card, row.s(1).c_str(), row.s(2).c_str(),
                        row.i(3), row.s(4).c_str(), s.games, s.rate());
        }
    }
    const char* const groups[] = {"the opponents' decks", "random decks"};
    for (std::size_t group = 0; group < spells.size(); ++group) {
        if (spells[group].empty()) continue;
        std::printf("\nSpells the CPU held in %s: battles held, requests that offered it, casts\n", groups[group]);
        std::string never;
        for (const auto& [card, u] : spells[group]) {
            const auto& rows = app::S_d::card_data();
            const std::string name = std::size_t(card) < rows.size() ? rows[std::size_t(card)].s(4) : "?";
            std::printf("%4d %-22s %6d %7d %6d\n", card, name.c_str(), u.battles_held, u.offered, u.casts);
            if (u.casts == 0 && u.battles_held > 0) never += " " + std::to_string(card);
        }
        std::printf("never cast though held:%s\n", never.empty() ? " none" : never.c_str());
    }
    std::fflush(stdout);

    state.counters["games"] = double(jobs.size());
    state.counters["turns_per_game"] = jobs.empty() ? 0 : double(turns) / double(jobs.size());
    state.counters["steps_below_55"] = steps_below;
    state.counters["steps_below_50"] = steps_failed;
}
BENCHMARK(BM_CpuLadder)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
