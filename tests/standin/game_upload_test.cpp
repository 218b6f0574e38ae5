// The game's own upload on going to the background reaches the server and is stored; of uploads that cross,
// the newest is kept.
#include "tests/standin/server_fixture.hpp"

#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "app/upload.hpp"
#include "platform/main_queue.hpp"

namespace standin_test {
namespace {

class GameUploadTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        app::save_store::set_data_dir(dir_ / "save");
        app::S_d::set_save_place("0");
        saved_crypt_ = app::S_d::crypt_data();
        // The game's configuration table, as it ships: the server reads the same key and marker.
        app::S_d::set_crypt_data(app::parse_table(app::embedded_file(app::table_file_name(app::TableId::crypt)),
                                                  app::table_format(app::TableId::crypt)));
        app::S_d::set_domain("http://127.0.0.1:" + std::to_string(server_->port()) + "/");
        app::UploadService::start(queue_, std::make_unique<platform::SeededRandomSource>(5));
    }
    void TearDown() override {
        app::UploadService::stop();
        app::S_d::set_domain("");
        app::S_d::set_crypt_data(saved_crypt_);
        app::save_store::close();
        app::S_d::set_save_place("1003");
        ServerFixture::TearDown();
    }
    // Lets the posts under way arrive, then runs their replies.
    void settle() {
        app::UploadService::stop();
        queue_.drain();
        app::UploadService::start(queue_, std::make_unique<platform::SeededRandomSource>(6));
    }

    platform::MainQueue queue_;
    app::Table saved_crypt_;
};

TEST_F(GameUploadTest, TheDeactivationUploadIsStoredUnderThePlayersId) {
    register_player("Q2e3E4");
    app::save_store::write_first_save(app::first_save_values(
        {.id = "Q2e3E4", .player_name = "Mira", .starter = {3, 0, 2, 1}, .english = true, .token = tokens_["Q2e3E4"]}));
    app::save_store::save_data({{"money", 250}, {"apple", 30}, {"present_id", 12}});
    const app::SaveSummary expected = app::save_summary();
    ASSERT_TRUE(expected.ok()) << expected.error;

    app::S_d::set_battle_mode(-1);
    app::onDeactivate();
    settle();
    EXPECT_EQ(storage_->latest_upload("Q2e3E4"), expected.text);
    EXPECT_EQ(storage_->find_account("Q2e3E4")->name, "Mira");

    // Two deactivations post twice, each with the save of its moment.
    app::save_store::save_data({{"money", 260}});
    app::onDeactivate();
    settle();
    EXPECT_EQ(counts().uploads, 2);
    EXPECT_EQ(storage_->latest_upload("Q2e3E4"), app::save_summary().text);
}

using UploadOrderTest = ServerFixture;

// A summary whose growing counters are these: CPU levels beaten (first opponent), rate battles started and
// won, the highest present id.
std::string summary_at(int cpu_level, int started, int won, int present_id, int money = 100) {
    std::string archive = "[0";
    for (int i = 1; i < 35; ++i) archive += ",0";
    return "1500 [2,1] " + std::to_string(money) + " 5 [" + std::to_string(cpu_level) + ",0,0,0,0,0,0,0,0,0,0,0] [" +
           std::to_string(started) + "," + std::to_string(won) + "] [0,0] [0,0] " + std::to_string(present_id) + " " +
           archive + "]";
}

TEST_F(UploadOrderTest, AnOlderUploadArrivingLateChangesNothing) {
    register_player("Qa3kT9");
    ASSERT_EQ(upload("Qa3kT9", summary_at(2, 5, 3, 7), "Mira").status, 200);
    struct Case {
        const char* what;
        std::string summary;
        int status;
    };
    const Case cases[] = {
        {"one battle fewer started", summary_at(2, 4, 3, 7), 409},
        {"a CPU level fewer", summary_at(1, 5, 3, 7), 409},
        {"an older present", summary_at(2, 5, 3, 6), 409},
        // Nothing tells these apart from the kept one: the later post wins.
        {"the same counters, other gold", summary_at(2, 5, 3, 7, 40), 200},
        // Ahead in one counter and behind in another: a save pulled in by a transfer, not an old copy.
        {"ahead and behind at once", summary_at(3, 4, 3, 7, 40), 200},
        {"ahead", summary_at(3, 6, 4, 8), 200},
    };
    std::string kept = summary_at(2, 5, 3, 7);
    for (const Case& c : cases) {
        const standin::StorageCounts before = counts();
        const Answer a = upload("Qa3kT9", c.summary, c.status == 200 ? "Mira" : "Old");
        EXPECT_EQ(a.status, c.status) << c.what;
        if (a.status == 200) kept = c.summary;
        EXPECT_EQ(storage_->latest_upload("Qa3kT9"), kept) << c.what;
        EXPECT_EQ(storage_->find_account("Qa3kT9")->name, "Mira") << c.what;
        EXPECT_EQ(counts().uploads, before.uploads + (c.status == 200 ? 1 : 0)) << c.what;
    }
}

}  // namespace
}  // namespace standin_test
