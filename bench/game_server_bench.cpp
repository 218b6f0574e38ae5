// Load on the stand-in game server over loopback: 200 clients at once, each logging in, uploading its save
// and posting battles for 20 s (or until each has made its share of requests). Reports requests per second
// and the p50/p99 latency, and fails when any request failed or a stored row is missing.
//
// Beside it, in the same run, the anchors it is measured against:
// - BM_HttpFrontConstant: the same HTTP front and the same clients, every request answered with a constant
//   reply: the ceiling of the HTTP layer and the clients themselves;
// - BM_SqliteAlone: the same writes (an upload and a battle) straight into SQLite from one thread, one
//   transaction each, with the server's settings (WAL, a sync per commit): what the file does without the
//   server;
// and BM_GameServerLoadBesideSlowClients, the load with 40 more connections open that trickle a request head
// a byte at a time (re-opened as the server's deadline closes them): the others' p99 must not move.
// VEXMOOR_BENCH_CLIENTS and VEXMOOR_BENCH_SECONDS shorten a trial run.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "platform/http.hpp"
#include "platform/random_source.hpp"
#include "standin/game_server/config.hpp"
#include "standin/game_server/server.hpp"
#include "standin/game_server/sqlite_storage.hpp"
#include "standin/game_server/tokens.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// An unset or empty variable gives the fallback as it is. A set one is raised to at least 1, so
// "0", a negative number or text that atoi reads as 0 gives 1, and no caller gets zero clients or
// a zero duration.
int env_int(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::max(1, std::atoi(v)) : fallback;
}

// A round is three requests, so 6000 allows 2000 rounds. The battle names in run_load have two
// base-49 digits for the round, which repeat after 2401 rounds (7203 requests), so a larger cap
// needs longer names too.
constexpr int kMaxRequestsPerClient = 6000;
constexpr int kSlowClients = 40;
const std::string kForm = "application/x-www-form-urlencoded";

// The number is written as three base-49 digits, lowest first: client 50 gets a[1], a[1], a[0].
// random_str must hold at least 49 characters. Ids have to differ between clients, because the
// load compares the count of accounts with the count of clients.
std::string player_id(int i) {
    const std::string& a = app::S_d::random_str();
    return std::string("Bn") + a[i % 49] + a[(i / 49) % 49] + a[(i / 2401) % 49] + "K";
}

// Each client's device token, as its registration would have handed it out.
std::string token_of(int i) {
    // Sixteen hex digits and the terminator. The product wraps at 32 bits, and as the multiplier
    // is odd no two client numbers share a result. Client 1 gets 000000009e3779b1 after the 48
    // letters, 64 characters in all. The account setup hashes the same string that the client
    // later sends.
    char tail[17];
    std::snprintf(tail, sizeof tail, "%016x", static_cast<unsigned>(i) * 2654435761u);
    return std::string(48, 'a') + tail;
}

// The rate is the one part that varies: the 400 card counts run 0, 1, 2, 0 and so on, and the
// archive is 35 zeros. Uploads are therefore of nearly equal size from round to round.
std::string summary(int rate) {
    std::string cards = "[";
    for (int i = 0; i < 400; ++i) cards += (i ? "," : "") + std::to_string(i % 3);
    std::string archive = "[0";
    for (int i = 1; i < 35; ++i) archive += ",0";
    return std::to_string(rate) + " " + cards + "] 1200 340 [5,4,3,2,1,0,0,0,0,0,0,0] [12,7] [3,1] [0,0] 9 " + archive +
           "]";
}

platform::FormFields battle(const std::string& name, const std::string& p0, const std::string& p1) {
    // Two opening entries are followed by 60 made from i: i = 0 gives [1,0,5,0,1] and i = 5 gives
    // [2,1,5,0,1]. The text is the same for each battle, so just the name and the two ids change
    // the size of a record.
    std::string phase = "[[3,7],[1,2]";
    for (int i = 0; i < 60; ++i) phase += ",[" + std::to_string(1 + i % 4) + "," + std::to_string(i % 2) + ",5,0,1]";
    phase += "]";
    return {{"type", "free"},         {"name", name},
            {"phase", phase},         {"win", "0"},
            {"seed", "4821"},         {"finish_type", "normal"},
            {"room", "none"},         {"p0_id", p0},
            {"p0_chara", "3"},        {"p0_deck", "[2,0,1,3]"},
            {"p0_jewel", "2"},        {"p0_name", "Ann"},
            {"p0_rate", "1500"},      {"p1_id", p1},
            {"p1_chara", "1"},        {"p1_deck", "[0,2,2]"},
            {"p1_jewel", "4"},        {"p1_name", "Bob"},
            {"p1_rate", "1500"},      {"p0_time", "3120"},
            {"p1_time", "2875"},      {"p0_device", "desktop"},
            {"p1_device", "desktop"}, {"network_catch", "[]"}};
}

std::optional<fs::path> temporary_folder() {
    // mkdtemp writes the chosen name over the X's, so it needs a writable string of our own. It
    // also creates the folder, which the caller has to remove.
    std::string templ = (fs::temp_directory_path() / "server_bench_XXXXXX").string();
    if (!::mkdtemp(templ.data())) return std::nullopt;
    return fs::path(templ);
}

// Every client shares the loopback address: the per-address cap is raised past them all.
standin::ServerOptions bench_options() {
    standin::ServerOptions options;
    // Port 0 lets the system choose a free port, so the real one has to be read from port() after
    // start().
    options.port = 0;
    options.per_address = 1024;
    // The counter is static, so the five printed lines are shared by the servers of the whole
    // process, not counted anew for each benchmark. It is atomic because lines may come from
    // several threads.
    options.log = [](const std::string& line) {
        static std::atomic<int> lines{0};
        if (++lines <= 5) std::fprintf(stderr, "server: %s\n", line.c_str());
    };
    options.threads = env_int("VEXMOOR_BENCH_WORKERS", static_cast<int>(options.threads));
    options.io_threads = env_int("VEXMOOR_BENCH_IO", static_cast<int>(options.io_threads));
    return options;
}

// 40 connections that each send a byte of a request head every 200 ms; one the server closes at its
// deadline is opened again at once, so that 40 are always there.
class SlowClients {
public:
    explicit SlowClients(int port) : port_(port) {
        // The slots are filled before the thread starts, since drip() indexes them straight away.
        // -1 marks a slot without a connection.
        fds_.assign(kSlowClients, -1);
        thread_ = std::thread([this] { drip(); });
    }
    ~SlowClients() {
        // The descriptors belong to the thread until it is joined. Closing them earlier could let
        // it send on a number already reused. The join can take about 200 ms, the length of the
        // thread's sleep.
        going_ = false;
        thread_.join();
        for (int fd : fds_)
            if (fd >= 0) ::close(fd);
    }
    long reopened() const { return reopened_; }

private:
    int open_one() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            // A failed connection leaves the slot at -1, and drip() tries it again on its next
            // pass.
            return -1;
        }
        return fd;
    }
    void drip() {
        // The 43 bytes of this head take about 8.6 s at one byte per 200 ms. After them drip()
        // goes on with 'x', which only lengthens the last header's value, so the blank line that
        // ends a head is never sent.
        const std::string head = "POST /login.php HTTP/1.1\r\nHost: h\r\nX-Slow: ";
        std::vector<std::size_t> sent(kSlowClients, 0);
        while (going_) {
            for (int i = 0; i < kSlowClients; ++i) {
                // A new connection starts the head from its first byte, hence the reset of sent.
                // It gets that byte in the same pass.
                if (fds_[i] < 0) {
                    fds_[i] = open_one();
                    sent[i] = 0;
                }
                if (fds_[i] < 0) continue;
                const char c = sent[i] < head.size() ? head[sent[i]] : 'x';
                // Without MSG_NOSIGNAL a send to a closed connection would raise SIGPIPE and end
                // the process. MSG_DONTWAIT keeps one full socket buffer from holding up the other
                // connections. Any result but 1 counts as closed, and the slot is refilled on the
                // next pass.
                if (::send(fds_[i], &c, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1) {
                    ::close(fds_[i]);
                    fds_[i] = -1;
                    ++reopened_;
                    continue;
                }
                ++sent[i];
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    int port_;
    std::vector<int> fds_;
    std::atomic<bool> going_{true};
    std::atomic<long> reopened_{0};
    std::thread thread_;
};

struct LoadResult {
    double seconds = 0;
    std::vector<double> latencies;  // ms, sorted
    std::vector<double> logins;     // the reads among them, ms, sorted
    long failures = 0, uploads = 0, battles = 0;
    // The vector must be sorted already. The position is rounded down: with 200 values and p =
    // 0.99 it is 197.01, so v[197] is taken. An empty vector gives 0.
    static double pct(const std::vector<double>& v, double p) {
        return v.empty() ? 0.0 : v[static_cast<std::size_t>(p * (v.size() - 1))];
    }
    double pct(double p) const { return pct(latencies, p); }
};

// `clients` clients, each a login, an upload and a battle after another until the time is up.
LoadResult run_load(int port, int clients, std::chrono::seconds duration, const standin::Scrambler& scrambler) {
    LoadResult out;
    // These three are counted by the client threads together, so they are atomic. They are copied
    // into the plain fields of the result after the join.
    std::atomic<long> failures{0}, uploads{0}, battles{0};
    // Each thread writes to its own element and the outer vectors keep their size while threads
    // run, so the lists need no lock.
    std::vector<std::vector<double>> latencies(clients), logins(clients);
    const auto start = Clock::now();
    // One deadline serves the whole load. It is checked between rounds, so a client that has begun
    // a round finishes its three requests after it. The measured seconds include that overrun.
    const auto end = start + duration;
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        // The index is captured by value because the loop goes on changing it. The rest is
        // captured by reference, which holds because the threads are joined before this function
        // returns.
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", port);
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            c.set_read_timeout(60, 0);
            platform::SeededRandomSource r(i);
            // Each client names the next one as its opponent, and the last wraps round to client
            // 0. With a single client both ids are the same.
            const std::string id = player_id(i), other = player_id((i + 1) % clients), token = token_of(i);
            const std::string& a = app::S_d::random_str();
            auto& lat = latencies[i];
            lat.reserve(kMaxRequestsPerClient);
            for (int k = 0; Clock::now() < end && static_cast<int>(lat.size()) + 3 <= kMaxRequestsPerClient; ++k) {
                // The body is encoded before the clock starts, and the scrambling is done even
                // earlier, in the arguments, so the latency is the exchange alone. A failed
                // request adds its time as well. Success needs status 200 and the expected text in
                // the reply.
                auto timed = [&](const char* path, const platform::FormFields& fields, const char* expect) {
                    const std::string body = platform::encode_form(fields);
                    const auto t0 = Clock::now();
                    auto res = c.Post(path, body, kForm);
                    lat.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    const bool ok = res && res->status == 200 && res->body.find(expect) != std::string::npos;
                    if (!ok && ++failures < 5)
                        std::fprintf(
                            stderr, "%s: %s\n", path,
                            res ? std::to_string(res->status).c_str() : httplib::to_string(res.error()).c_str());
                    return ok;
                };
                const std::size_t before = lat.size();
                timed("/login.php",
                      {{"all", app::Base645::encrypts(id + " " + std::to_string(k + 1) + " 9 9 all uuid", scrambler.key,
                                                      scrambler.marker, r)},
                       {"token", token}},
                      "player=");
                // The login's time is the last one in lat only until the upload adds its own, so
                // it is copied here. It stays in lat too, and counts in the overall percentiles.
                if (lat.size() > before) logins[i].push_back(lat.back());
                if (timed("/upload.php",
                          {{"all", app::Base645::encrypts(summary(1500 + k), scrambler.key, scrambler.marker, r)},
                           {"id", app::Base645::encrypts(id, scrambler.key, scrambler.marker, r)},
                           {"name", "Ann"},
                           {"token", token}},
                          "result=ok"))
                    ++uploads;
                // Two base-49 digits for the client and two for the round: client 50 in round 3
                // gives "f", a[1], a[1], a[3], a[0]. Names stay apart up to 2401 clients and 2401
                // rounds.
                const std::string name = std::string("f") + a[i % 49] + a[(i / 49) % 49] + a[k % 49] + a[(k / 49) % 49];
                platform::FormFields fight = battle(name, id, other);
                fight.emplace_back("token", token);
                if (timed("/battle.php", fight, "result=ok")) ++battles;
            }
        });
    }
    // The lists of the clients may be read only after this join.
    for (auto& t : threads) t.join();
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& l : latencies) out.latencies.insert(out.latencies.end(), l.begin(), l.end());
    std::sort(out.latencies.begin(), out.latencies.end());
    for (auto& l : logins) out.logins.insert(out.logins.end(), l.begin(), l.end());
    std::sort(out.logins.begin(), out.logins.end());
    out.failures = failures;
    out.uploads = uploads;
    out.battles = battles;
    return out;
}

void report(benchmark::State& state, const LoadResult& r, int clients) {
    state.counters["clients"] = clients;
    state.counters["requests"] = static_cast<double>(r.latencies.size());
    // Failed requests are in this rate and in the percentiles, so the figures mean something only
    // when the failures counter is 0.
    state.counters["requests_per_s"] = r.latencies.size() / r.seconds;
    state.counters["p50_ms"] = r.pct(0.50);
    state.counters["p99_ms"] = r.pct(0.99);
    state.counters["login_p50_ms"] = LoadResult::pct(r.logins, 0.50);
    state.counters["login_p99_ms"] = LoadResult::pct(r.logins, 0.99);
    state.counters["failures"] = static_cast<double>(r.failures);
}

void game_server_load(benchmark::State& state, bool slow_clients) {
    const int clients = env_int("VEXMOOR_BENCH_CLIENTS", 200);
    const auto duration = std::chrono::seconds(env_int("VEXMOOR_BENCH_SECONDS", 20));
    const auto dir = temporary_folder();
    if (!dir) return state.SkipWithError("no temporary folder");
    // The endpoints are built on the storage and the server on the endpoints, each by reference.
    // They have to be created in this order and destroyed in the reverse one.
    auto storage = std::make_unique<standin::SqliteStorage>(*dir / "db.sqlite");
    standin::SeedResult seed = standin::parse_seed(
        nlohmann::json::parse(R"({"version": {"battle_match": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],
            "battle_wall": 200, "api": "k", "secret": "s", "season": 1, "android": 1, "android_english": 1,
            "ios": 1, "ios_english": 1}})"),
        *dir);
    const standin::Scrambler scrambler = standin::configured_scrambler();
    standin::EndpointLimits limits;  // one address stands for every client here
    limits.registrations_per_hour = 0;
    auto endpoints = std::make_unique<standin::Endpoints>(*storage, std::move(*seed.seed), scrambler,
                                                          std::chrono::system_clock::now, limits);
    auto server = std::make_unique<standin::GameServer>(*endpoints, bench_options());
    if (!server->start()) return state.SkipWithError("the server did not start");
    const int port = server->port();

    // Accounts first, straight into storage: registration hashes passwords, which is slow by design and not
    // what this measures.
    for (int i = 0; i < clients; ++i) storage->create_account(player_id(i), "unused", standin::token_hash(token_of(i)));

    LoadResult r;
    long reopened = 0;
    for (auto _ : state) {
        std::unique_ptr<SlowClients> slow = slow_clients ? std::make_unique<SlowClients>(port) : nullptr;
        // Half a second gives the slow connections time to open and send about three bytes each
        // before the measured load begins.
        if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        r = run_load(port, clients, duration, scrambler);
        // The count has to be read here, as the slow clients are destroyed at the end of this
        // iteration.
        if (slow) reopened = slow->reopened();
        // The time reported is that of the load itself, without the pause above or the joining of
        // the slow clients.
        state.SetIterationTime(r.seconds);
    }
    // By now the client threads are joined, so no request of theirs is under way, and the storage
    // is still open.
    const standin::StorageCounts n = storage->counts();
    report(state, r, clients);
    if (slow_clients) state.counters["slow_clients"] = kSlowClients;
    if (slow_clients) state.counters["slow_closed_by_deadline"] = static_cast<double>(reopened);
    state.counters["uploads_stored"] = static_cast<double>(n.uploads);
    state.counters["battles_stored"] = static_cast<double>(n.battles);

    // The database must be closed before its folder is removed.
    server.reset();
    endpoints.reset();
    storage.reset();
    fs::remove_all(*dir);
    if (r.failures != 0) state.SkipWithError("some requests failed");
    // The load counted the uploads and battles that were answered with success, so an account that
    // uploaded ten times adds ten. Any difference fails the run, including a row stored for a
    // request whose reply was lost.
    if (n.uploads != r.uploads || n.battles != r.battles || n.accounts != clients)
        state.SkipWithError("rows are missing from the database");
}

void BM_GameServerLoad(benchmark::State& state) {
    game_server_load(state, false);
}
// A single iteration, because run_load fills the chosen duration itself. A second one would post
// the same battle names to the same database, and r would hold just the last run's counts.
BENCHMARK(BM_GameServerLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_GameServerLoadBesideSlowClients(benchmark::State& state) {
    game_server_load(state, true);
}
BENCHMARK(BM_GameServerLoadBesideSlowClients)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_HttpFrontConstant(benchmark::State& state) {
    const int clients = env_int("VEXMOOR_BENCH_CLIENTS", 200);
    const auto duration = std::chrono::seconds(env_int("VEXMOOR_BENCH_SECONDS", 20));
    // One reply that every check of the clients takes.
    standin::HttpFront front(bench_options(), [](const standin::HttpRequest&) {
        // The text contains both "player=", which a login looks for, and "result=ok", which an
        // upload and a battle look for.
        return standin::HttpResponse{200, kForm, "player=no_result&result=ok"};
    });
    if (!front.start()) return state.SkipWithError("the front did not start");
    LoadResult r;
    for (auto _ : state) {
        // The clients still scramble their fields here, so their own cost is the same as in the
        // load on the full server.
        r = run_load(front.port(), clients, duration, standin::configured_scrambler());
        state.SetIterationTime(r.seconds);
    }
    report(state, r, clients);
    if (r.failures != 0) state.SkipWithError("some requests failed");
}
BENCHMARK(BM_HttpFrontConstant)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_SqliteAlone(benchmark::State& state) {
    const auto duration = std::chrono::seconds(env_int("VEXMOOR_BENCH_SECONDS", 20));
    const auto dir = temporary_folder();
    if (!dir) return state.SkipWithError("no temporary folder");
    // The server's schema, made by the server's storage, then written as the server writes: one upload
    // and one battle, each its own transaction, on one connection in WAL mode with a sync per commit.
    { standin::SqliteStorage make(*dir / "db.sqlite"); }
    sqlite3* db = nullptr;
    sqlite3_open((*dir / "db.sqlite").c_str(), &db);
    // The journal mode is kept in the database file, but these two settings belong to a connection
    // and have to be made again on this one.
    sqlite3_exec(db, "PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // The account goes in first, because the rows below refer to it and foreign keys are enforced
    // on this connection.
    sqlite3_exec(db, "INSERT INTO accounts(id, password_hash, created) VALUES('BnAAAK', 'x', 0)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt *up = nullptr, *fight = nullptr;
    // The first run inserts the row. Later ones meet the same account, replace its summary and add
    // 1 to posts, so the table stays at one row.
    sqlite3_prepare_v2(db,
                       "INSERT INTO uploads(account, summary, posts, updated) VALUES('BnAAAK', ?1, 1, 0) "
                       "ON CONFLICT(account) DO UPDATE SET summary = excluded.summary, posts = posts + 1",
                       -1, &up, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO battles(name, type, p0_id, p1_id, record, created) "
                       "VALUES('fAAAA', 'free', 'BnAAAK', 'BnAAAK', ?1, 0)",
                       -1, &fight, nullptr);
    // Both strings are bound as SQLITE_STATIC, which means SQLite keeps the pointer and makes no
    // copy. They have to outlive the loop.
    const std::string text = summary(1500), record = nlohmann::json(battle("fAAAA", "BnAAAK", "BnAAAK")).dump();
    long transactions = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The clock is read once per pair, so a pair that has begun is finished and the rate is
        // taken over the time really used.
        while (Clock::now() - start < duration) {
            for (sqlite3_stmt* s : {up, fight}) {
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                sqlite3_bind_text(s, 1, s == up ? text.c_str() : record.c_str(), -1, SQLITE_STATIC);
                sqlite3_step(s);
                // A statement has to be reset before it can be bound and run again.
                sqlite3_reset(s);
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                // Each pass adds two, one per write. A round of the load is three requests with
                // two such writes, so 3000 requests per second there compare with 2000
                // transactions per second here.
                ++transactions;
            }
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so they
    // go first, and the folder is removed last.
    sqlite3_finalize(up);
    sqlite3_finalize(fight);
    sqlite3_close(db);
    fs::remove_all(*dir);
    state.counters["transactions_per_s"] = transactions / seconds;
}
BENCHMARK(BM_SqliteAlone)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
