// The database file is the truth: a restart keeps every account, upload, battle and ranking, many clients
// at once lose nothing and never meet a locked database, and a server killed in the middle of their writes
// has lost none that it acknowledged.
#include "tests/standin/server_fixture.hpp"

#include <sqlite3.h>

#include <signal.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "tests/window/child_process.hpp"

namespace standin_test {
namespace {

using PersistenceTest = ServerFixture;

TEST_F(PersistenceTest, ARestartKeepsEverything) {
    // The password is given here because the data_move post after the restart has to present the
    // same one.
    register_player("Qa3kT9", "moor42");
    register_player("m2Pd7b");
    ASSERT_EQ(upload("Qa3kT9", summary(1600)).status, 200);
    // Both players need an account and the battle its own name: after the restart the replay is
    // looked up by that name with type free_battle.
    platform::FormFields battle = {
        {"type", "free"},    {"name", "fAbCd"},   {"phase", "[[],[],[2,0,0,0,0]]"},
        {"win", "2"},        {"seed", "7"},       {"finish_type", "normal"},
        {"room", "none"},    {"p0_id", "Qa3kT9"}, {"p0_chara", "1"},
        {"p0_deck", "[1]"},  {"p0_jewel", "0"},   {"p0_name", "A"},
        {"p0_rate", "1500"}, {"p1_id", "m2Pd7b"}, {"p1_chara", "2"},
        {"p1_deck", "[2]"},  {"p1_jewel", "1"},   {"p1_name", "B"},
        {"p1_rate", "1500"}, {"p0_time", "0"},    {"p1_time", "0"},
        {"p0_device", "d"},  {"p1_device", "e"},  {"network_catch", "[]"},
    };
    ASSERT_EQ(post("/battle.php", as("Qa3kT9", battle)).status, 200);
    // One post names two players with their rates, which is why the ranking read after the restart
    // must have two rows.
    ASSERT_EQ(post("/set_ranking.php",
                   as("Qa3kT9", {{"name_1", "A"}, {"name_2", "B"}, {"all", scramble("Qa3kT9 1500 m2Pd7b 1490 3")}}))
                  .status,
              200);
    const standin::StorageCounts before = counts();

    restart_server();
    EXPECT_EQ(counts().accounts, before.accounts);
    EXPECT_TRUE(login_known("Qa3kT9").has("player"));
    // A 200 without a player row is how a taken ID shows, so this also proves that the restart did
    // not free the ID.
    EXPECT_FALSE(login_new("Qa3kT9").has("player"));  // still taken
    EXPECT_EQ(post("/replay.php", {{"id", "fAbCd"}, {"type", "free_battle"}}).rows("replay").size(), 1u);
    EXPECT_EQ(post("/ranking.php", {}).raw_rows("ranking").size(), 2u);
    const Answer moved = post("/data_move.php", {{"id", scramble("Qa3kT9 moor42")}});
    // The decrypted text carries three characters ahead of the summary; substr(3) drops them
    // before the comparison.
    EXPECT_EQ(app::Base645::decrypt(moved.var("zenbu"), key()).substr(3), summary(1600));
}

TEST_F(PersistenceTest, ANewerSchemaIsLeftAlone) {
    // The server lets go of the file first, so that the version is changed behind its back and
    // read afresh by the next open.
    stop_server();
    // As if a later program had migrated the file further.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "db.sqlite").c_str(), &db), SQLITE_OK);
    // user_version is an integer SQLite keeps in the database file itself, so it outlasts this
    // connection.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_THROW(standin::SqliteStorage(dir_ / "db.sqlite"), standin::StorageError);
}

TEST_F(PersistenceTest, ConcurrentClientsLoseNoRow) {
    constexpr int kClients = 24, kRounds = 15;
    std::vector<std::string> ids;
    for (int i = 0; i < kClients; ++i) {
        std::string id = "Cn";
        // The string has 33 characters and is indexed by client, so kClients must not go above 33.
        // Client 0 becomes Cn1Kq7.
        id += "123456789QWERTYUPASDFGHJKLZXCVBNM"[i];
        id += "Kq7";
        // All accounts exist before the first thread starts; from then on ids is only read, so the
        // references the threads take into it stay valid.
        register_player(id);
        ids.push_back(id);
    }
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", server_->port());
            c.set_read_timeout(30, 0);
            // Each thread has its own random source and HTTP client, so the threads share neither.
            // The seeds run from 100 to 123.
            platform::SeededRandomSource r(100 + i);
            const std::string& id = ids[i];
            // The next client in a ring: client 23 names client 0. Every player is thus ranked by
            // two threads at once, its own and its neighbour's.
            const std::string& other = ids[(i + 1) % kClients];
            for (int k = 0; k < kRounds; ++k) {
                // Only the rate changes from round to round. The growing counters stay equal, so
                // the server takes each later post instead of answering 409.
                const std::string up = platform::encode_form(
                    as(id, {{"all", app::Base645::encrypts(summary(1500 + k), key(), marker(), r)},
                            {"id", app::Base645::encrypts(id, key(), marker(), r)},
                            {"name", "N"}}));
                // Player and round make each order unique, for example order-Cn1Kq7-0. A repeated
                // order would be answered as a duplicate and leave the purchase count short.
                const std::string buy = platform::encode_form(
                    as(id, {{"all", app::Base645::encrypts(id + " 1 order-" + id + "-" + std::to_string(k), key(),
                                                           marker(), r)}}));
                const std::string rank = platform::encode_form(
                    as(id, {{"name_1", "A"},
                            {"name_2", "B"},
                            {"all", app::Base645::encrypts(id + " " + std::to_string(k) + " " + other + " 1 3", key(),
                                                           marker(), r)}}));
                // The first element spells out std::pair so that the list's type can be deduced;
                // the braced ones after it convert to that type.
                for (const auto& [path, body] :
                     {std::pair{"/upload.php", up}, {"/purchase.php", buy}, {"/set_ranking.php", rank}}) {
                    auto res = c.Post(path, body, "application/x-www-form-urlencoded");
                    // A missing response is tested first, since res may not be dereferenced then.
                    // Threads only count failures, and the check comes after the join.
                    if (!res || res->status != 200 || res->body.find("locked") != std::string::npos) ++failures;
                }
                auto res =
                    c.Post("/login.php",
                           platform::encode_form(
                               as(id, {{"all", app::Base645::encrypts(id + " 2 -5 -5 all uuid", key(), marker(), r)}})),
                           "application/x-www-form-urlencoded");
                if (!res || res->status != 200 || res->body.find("player=") == std::string::npos) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    const standin::StorageCounts n = counts();
    // 24 clients with 15 rounds each make 360 uploads and 360 purchases, but only 24 rankings,
    // because repeated posts for a player must end in one row.
    EXPECT_EQ(n.uploads, kClients * kRounds);
    EXPECT_EQ(n.purchases, kClients * kRounds);
    EXPECT_EQ(n.rankings, kClients);
    // Each client waits for an answer before its next post, so its last round, k = 14 with rate
    // 1514, must be the one kept.
    for (const std::string& id : ids) EXPECT_EQ(storage_->latest_upload(id), summary(1500 + kRounds - 1));
}

TEST_F(PersistenceTest, AKilledServerHasLostNoWriteItAcknowledged) {
    stop_server();
    // The rounds share this file: the second and third servers start on what a killed one left
    // behind.
    const fs::path db = dir_ / "killed.sqlite";
    // The server runs as a process of its own, because SIGKILL would otherwise end the test as
    // well.
    const std::string program = std::string(VEXMOOR_BUILD_DIR) + "/vexmoor-server";
    const std::vector<std::pair<std::string, std::string>> env = {{"XDG_CONFIG_HOME", (dir_ / "config").string()},
                                                                  {"ASAN_OPTIONS", "detect_leaks=0"}};
    std::mutex mutex;
    std::set<std::string> acknowledged;
    for (int round = 0; round < 3; ++round) {
        auto server = window_test::ChildProcess::start({program, "--port", "0", "--db", db.string()}, env);
        ASSERT_TRUE(server);
        const auto first = server->read_line(std::chrono::seconds(30));
        ASSERT_TRUE(first);
        // Port 0 lets the system choose, so the real port is read from after the last colon of the
        // server's first line.
        const int port = std::stoi(first->substr(first->rfind(':') + 1));
        // The account is registered once. Later rounds buy with the same token, so they also
        // depend on the account having survived the kill.
        if (round == 0) {
            httplib::Client c("127.0.0.1", port);
            auto res = c.Post("/login.php", platform::encode_form({{"all", scramble("Qa3kT9 0 -5 -5 pass1234 7")}}),
                              "application/x-www-form-urlencoded");
            ASSERT_TRUE(res && res->body.find("player=") != std::string::npos);
            tokens_["Qa3kT9"] = platform::parse_urlencoded(res->body)["token"];
        }
        // Eight clients buy as fast as they can; the server is killed while they do.
        std::atomic<bool> going{true};
        std::vector<std::thread> buyers;
        for (int b = 0; b < 8; ++b)
            buyers.emplace_back([&, b] {
                httplib::Client c("127.0.0.1", port);
                c.set_keep_alive(true);
                platform::SeededRandomSource r(round * 100 + b);
                for (int k = 0; going; ++k) {
                    // Round, buyer and counter keep orders apart, as in o1-3-42, so no purchase is
                    // answered as a duplicate of an earlier one.
                    const std::string order =
                        "o" + std::to_string(round) + "-" + std::to_string(b) + "-" + std::to_string(k);
                    const std::string body = platform::encode_form(
                        as("Qa3kT9", {{"all", app::Base645::encrypts("Qa3kT9 1 " + order, key(), marker(), r)}}));
                    auto res = c.Post("/purchase.php", body, "application/x-www-form-urlencoded");
                    // No response means the connection failed, as it does after the kill. This
                    // order may or may not be stored, so it is not recorded.
                    if (!res) break;
                    if (res->status == 200 && res->body == "result=ok") {
                        std::lock_guard lock(mutex);
                        acknowledged.insert(order);
                    }
                }
            });
        // The kill comes after 400, 550 and 700 ms in the three rounds, so it falls at different
        // points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(400 + 150 * round));
        ::kill(server->pid(), SIGKILL);
        EXPECT_EQ(server->wait_exit(std::chrono::seconds(10)), -1);
        going = false;
        // The buyers hold references to this round's port and flag, so they must end before the
        // round does.
        for (auto& t : buyers) t.join();
    }
    // Without a fair number of acknowledged orders, finding none lost would prove little.
    ASSERT_GT(acknowledged.size(), 50u);
    sqlite3* file = nullptr;
    // Opening the file lets SQLite recover from any journal the last kill left, before the rows
    // are read.
    ASSERT_EQ(sqlite3_open(db.c_str(), &file), SQLITE_OK);
    std::set<std::string> stored;
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(file, "SELECT order_id FROM purchases", -1, &s, nullptr), SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW) stored.insert(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(file);
    std::size_t lost = 0;
    // The check goes one way: an acknowledged order must be stored, while a stored order whose
    // answer was cut off is no error.
    for (const std::string& order : acknowledged) lost += stored.count(order) == 0;
    EXPECT_EQ(lost, 0u) << "of " << acknowledged.size() << " acknowledged";
}

}  // namespace
}  // namespace standin_test
