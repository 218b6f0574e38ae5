// The database file is the truth: a restart keeps every account, upload, battle and ranking, and many clients
// at once lose nothing and never meet a locked database.
#include "tests/standin/server_fixture.hpp"

#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <vector>

namespace standin_test {
namespace {

using PersistenceTest = ServerFixture;

TEST_F(PersistenceTest, ARestartKeepsEverything) {
    register_player("Qa3kT9", "moor42");
    register_player("m2Pd7b");
    ASSERT_EQ(upload("Qa3kT9", summary(1600)).status, 200);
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
    ASSERT_EQ(post("/battle.php", battle).status, 200);
    ASSERT_EQ(
        post("/set_ranking.php", {{"name_1", "A"}, {"name_2", "B"}, {"all", scramble("Qa3kT9 1500 m2Pd7b 1490 3")}})
            .status,
        200);
    const standin::StorageCounts before = counts();

    restart_server();
    EXPECT_EQ(counts().accounts, before.accounts);
    EXPECT_TRUE(login_known("Qa3kT9").has("player"));
    EXPECT_FALSE(login_new("Qa3kT9").has("player"));  // still taken
    EXPECT_EQ(post("/replay.php", {{"id", "fAbCd"}, {"type", "free_battle"}}).rows("replay").size(), 1u);
    EXPECT_EQ(post("/ranking.php", {}).raw_rows("ranking").size(), 2u);
    const Answer moved = post("/data_move.php", {{"id", scramble("Qa3kT9 moor42")}});
    EXPECT_EQ(app::Base645::decrypt(moved.var("zenbu"), key()).substr(3), summary(1600));
}

TEST_F(PersistenceTest, ANewerSchemaIsLeftAlone) {
    stop_server();
    // As if a later program had migrated the file further.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "db.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_THROW(standin::SqliteStorage(dir_ / "db.sqlite"), standin::StorageError);
}

TEST_F(PersistenceTest, ConcurrentClientsLoseNoRow) {
    constexpr int kClients = 24, kRounds = 15;
    std::vector<std::string> ids;
    for (int i = 0; i < kClients; ++i) {
        std::string id = "Cn";
        id += "123456789QWERTYUPASDFGHJKLZXCVBNM"[i];
        id += "Kq7";
        register_player(id);
        ids.push_back(id);
    }
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", server_->port());
            c.set_read_timeout(30, 0);
            platform::SeededRandomSource r(100 + i);
            const std::string& id = ids[i];
            const std::string& other = ids[(i + 1) % kClients];
            for (int k = 0; k < kRounds; ++k) {
                const std::string up =
                    platform::encode_form({{"all", app::Base645::encrypts(summary(1500 + k), key(), marker(), r)},
                                           {"id", app::Base645::encrypts(id, key(), marker(), r)},
                                           {"name", "N"}});
                const std::string buy = platform::encode_form(
                    {{"all",
                      app::Base645::encrypts(id + " 1 order-" + id + "-" + std::to_string(k), key(), marker(), r)}});
                const std::string rank = platform::encode_form(
                    {{"name_1", "A"},
                     {"name_2", "B"},
                     {"all", app::Base645::encrypts(id + " " + std::to_string(k) + " " + other + " 1 3", key(),
                                                    marker(), r)}});
                for (const auto& [path, body] :
                     {std::pair{"/upload.php", up}, {"/purchase.php", buy}, {"/set_ranking.php", rank}}) {
                    auto res = c.Post(path, body, "application/x-www-form-urlencoded");
                    if (!res || res->status != 200 || res->body.find("locked") != std::string::npos) ++failures;
                }
                auto res = c.Post("/login.php",
                                  platform::encode_form(
                                      {{"all", app::Base645::encrypts(id + " 2 -5 -5 all uuid", key(), marker(), r)}}),
                                  "application/x-www-form-urlencoded");
                if (!res || res->status != 200 || res->body.find("player=") == std::string::npos) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    const standin::StorageCounts n = counts();
    EXPECT_EQ(n.uploads, kClients * kRounds);
    EXPECT_EQ(n.purchases, kClients * kRounds);
    EXPECT_EQ(n.rankings, kClients);
    for (const std::string& id : ids) EXPECT_EQ(storage_->latest_upload(id), summary(1500 + kRounds - 1));
}

}  // namespace
}  // namespace standin_test
