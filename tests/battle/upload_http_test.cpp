// The battle end's posts over real HTTP: "battle.php" and "set_ranking.php" made from the battle
// state by the game's own code, through the platform's form-post service, to the stand-in game
// server on a free loopback port, read back through "replay.php" and "ranking.php".
#include "battle/B_d.hpp"
#include "battle/battle_upload.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "app/upload.hpp"
#include "platform/main_queue.hpp"
#include "tests/standin/server_fixture.hpp"
#include "tests/support/headless_world.hpp"

#include <thread>

namespace {

using battle::B_d;
using nlohmann::json;

// Sets up a finished rated battle in the game's global state and checks that its result and
// ranking survive a round trip through a local server. SetUp starts the server, registers both
// players, writes a save holding the first player's token, points the domain at the server's port
// and starts the upload service. The tests build form fields from that state and send them through
// post_and_wait, which drains queue_ until the reply lands. What the server stored is then read
// back with plain posts.
class UploadHttpTest : public standin_test::ServerFixture {
protected:
    void SetUp() override {
        test_support::load_shipped_tables();
        ServerFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this return
        // the code below would go on to use a server that may not exist.
        if (HasFatalFailure()) return;
        register_player("Qa3kT9");
        register_player("m2Pd7b");
        save_dir_ = test_support::own_save_dir("upload_http_test");
        app::save_store::write_first_save(app::first_save_values(
            {.id = "Qa3kT9", .player_name = "Alice", .starter = {1}, .english = true, .token = tokens_["Qa3kT9"]}));
        app::save_store::save_data({{"season", 3}});  // the server's current season
        app::S_d::set_domain("http://127.0.0.1:" + std::to_string(server_->port()) + "/");
        app::UploadService::start(queue_, std::make_unique<platform::SeededRandomSource>(3));
        app::S_d::set_connect_type("rate");
        B_d::reset();
        B_d::set_seed(4821);
        B_d::set_player_id({"Qa3kT9", "m2Pd7b"});
        B_d::set_name({"Alice", "ミラ"});
        B_d::set_character({3, 7});
        B_d::set_moto_gem({2, 0});
        B_d::set_rate({1500, 1700});
        battle::IntList counts(10, 0);
        counts[5] = 2;
        B_d::set_moto_deck({counts, counts});
        // Four records with now_phase 3, the index of the last one; the first test expects all
        // four back, the empty one included.
        B_d::mut_phase() = {battle::IntList{}, battle::IntList{5}, battle::turn_end_record(),
                            battle::surrender_record(0)};
        B_d::set_now_phase(3);
        settlement_.replay_id = battle::results::replay_id("rate", "Qa3kT9", "m2Pd7b", 4821);
        // The settled rates differ from the 1500 and 1700 set above, so the readback shows which
        // pair was posted.
        settlement_.rate_after[0] = 1517;
        settlement_.rate_after[1] = 1683;
    }
    void TearDown() override {
        // The service stops first, while queue_ still exists, and the save store closes before its
        // directory is removed. The error_code overload keeps a failed removal from throwing.
        app::UploadService::stop();
        app::S_d::set_domain("");
        app::save_store::close();
        std::error_code ec;
        std::filesystem::remove_all(save_dir_, ec);
        ServerFixture::TearDown();
    }

    // Posts and waits for the reply on the display side, as the frame loop delivers it.
    bool post_and_wait(const std::string& path, platform::FormFields fields) {
        std::optional<bool> done;
        battle::upload::post(path, std::move(fields), [&](bool ok) { done = ok; });
        // Up to 1000 rounds of 5 ms, so about five seconds at least. A reply that never comes ends
        // as false, the same as a refusal.
        for (int i = 0; i < 1000 && !done; ++i) {
            queue_.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done.value_or(false);
    }

    platform::MainQueue queue_;
    std::filesystem::path save_dir_;
    battle::results::Settlement settlement_;
};

TEST_F(UploadHttpTest, TheBattleAndTheRankingArriveAndComeBackAsPosted) {
    const battle::Log ran = battle::upload::ran_log();
    ASSERT_TRUE(post_and_wait("battle.php", battle::upload::battle_fields(settlement_, ran, 0)));
    auto fields = battle::upload::ranking_fields(settlement_, B_d::general_random());
    ASSERT_TRUE(fields);
    ASSERT_TRUE(post_and_wait("set_ranking.php", *fields));

    const standin_test::Answer replay = post("/replay.php", {{"id", "r2dEe"}, {"type", "rate_battle"}});
    const json rows = replay.raw_rows("replay");
    ASSERT_EQ(rows.size(), 1u) << replay.body;
    const json& row = rows[0];
    EXPECT_EQ(row["name"], "r2dEe");
    // The log and the deck are stored as JSON text inside a string column, so they are parsed and
    // compared by value, not by spacing.
    EXPECT_EQ(json::parse(row["phase"].get<std::string>()), json::parse("[[],[5],[2,0,0,0,0],[14,0]]"));
    EXPECT_EQ(row["win"], "0");
    EXPECT_EQ(row["seed"], "4821");
    EXPECT_EQ(row["room"], "none");
    EXPECT_EQ(row["p0_rate"], "1517");
    EXPECT_EQ(row["p1_rate"], "1683");
    EXPECT_EQ(row["p1_name"], "ミラ");
    EXPECT_EQ(row["p0_jewel"], "2");
    EXPECT_EQ(json::parse(row["p0_deck"].get<std::string>()), json::parse("[0,0,0,0,0,2,0,0,0,0]"));
    EXPECT_EQ(row["network_catch"], "[]");

    const json ranking = post("/ranking.php", {}).raw_rows("ranking");
    ASSERT_EQ(ranking.size(), 2u);
    // The higher settled rate ranks first, so the second player leads with 1683 against 1517.
    EXPECT_EQ(ranking[0]["rate"], "1683");
    EXPECT_EQ(ranking[0]["name"], "ミラ");
}

TEST_F(UploadHttpTest, APostTheServerRefusesIsReportedAsFailed) {
    B_d::set_player_id({"Qa3kT9", "ZZZZZZ"});  // not an account of this server
    EXPECT_FALSE(post_and_wait("battle.php", battle::upload::battle_fields(settlement_, battle::upload::ran_log(), 0)));
    app::S_d::set_domain("http://127.0.0.1:1/");
    EXPECT_FALSE(post_and_wait("battle.php", battle::upload::battle_fields(settlement_, battle::upload::ran_log(), 0)))
        << "no server there";
}

}  // namespace
