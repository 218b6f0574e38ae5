// The entries that reach the game server, against a stand-in server of the test's own: news pictures,
// the share banner, the ranking and fetched replays.
#include "tests/options/options_fixture.hpp"
#include "tests/options/test_server.hpp"

#include "battle/replay_record.hpp"

namespace options_test {
namespace {

// Runs the scene against a real local server, so requests, answers and their checks go the whole
// way. A test first puts players, ratings or a battle on the server, then builds the scene with
// the server's address and taps an entry. Loading holds the lock S_d::exe() until the answer has
// been dealt with, which makes its release the signal to look at the result. A replay that starts
// a battle is the exception: there the lock stays, and the hub's start counter is watched.
class OptionsServer : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        // A skipped or failed base setup leaves nothing to test, so no server is started.
        if (IsSkipped() || HasFatalFailure()) return;
        server_ = std::make_unique<TestServer>();
    }
    // The base is torn down first, so the server is still there while the fixture shuts down.
    void TearDown() override {
        OptionsTest::TearDown();
        server_.reset();
    }
    options::Optioning& build_on_server() { return build(server_->url()); }
    // Gives the result back as a bool instead of asserting here, so that ASSERT_TRUE in the test
    // body can stop the test itself.
    bool settle() {
        return frames_until([&] { return !S_d::exe(); });
    }

    std::unique_ptr<TestServer> server_;
};

// Both rows start with true as their sixth element. Opening a row sets it to false even if the
// picture cannot be decoded, so a damaged file does not keep the news marked.
TEST_F(OptionsServer, ANewsPictureComesFromTheServersFolderAndADamagedOneLeavesTheRowReadable) {
    S_d::save_data({{"news", json::parse(R"([[2, 5, 2, "Fine", "news/first", true],
                                             [1, 5, 1, "Broken", "news/broken", true]])")}});
    build_on_server();
    tap("news");
    tap("syosai_0", 0);
    ASSERT_TRUE(settle());
    seconds(0.6);
    EXPECT_TRUE(scene().load_ok);
    ASSERT_NE(scene().image_loader, nullptr);
    EXPECT_TRUE(scene().image_loader->is_on_stage());
    // The 500 by 300 picture is scaled differently on each axis: 500 × 0.81 = 405 wide and 300 ×
    // 0.807 = 242.1 high.
    EXPECT_NEAR(scene().image_loader->width(), 500 * 0.81, 1e-9);
    EXPECT_NEAR(scene().image_loader->height(), 300 * 0.807, 1e-9);
    EXPECT_EQ(find("t_cannot_connect"), nullptr);
    tap("close_syosai");
    tap("syosai_1", 0);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(scene().load_ok);
    EXPECT_NE(find("t_cannot_connect"), nullptr);
    EXPECT_EQ((*S_d::load_data("news"))[1][5], json(false)) << "read all the same";
}

TEST_F(OptionsServer, TheShareWindowShowsTheBannerWithBothButtonsDarkOnTheDesktop) {
    S_d::set_plathome("desktop");
    S_d::save_data({{"twitter", json::parse(R"(["share/banner", "2024-01-01", "2099-12-31", "#v"])")}});
    build_on_server();
    tap("twitter", 0);
    EXPECT_EQ(scene().mode, "twitter");
    ASSERT_TRUE(settle());
    seconds(0.6);
    EXPECT_TRUE(scene().load_ok);
    EXPECT_TRUE(scene().image_loader->is_on_stage());
    EXPECT_FALSE(scene().s_button("tweet")->touchable());
    EXPECT_FALSE(scene().s_button("facebook")->touchable());
    tap("close_twitter");
    EXPECT_EQ(scene().mode, "top");

    // Without a saved banner the window says so, and the buttons behave as before.
    S_d::save_data({{"twitter", json::array()}});
    tap("twitter", 0);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(scene().load_ok);
    EXPECT_NE(find("t_cannot_connect"), nullptr);
}

// Equal ratings share a rank and the following one skips ahead: 900 is first, both 800s are second
// and 700 is fourth, without a crown. That gives three crowns with the numbers 1, 2 and 2.
TEST_F(OptionsServer, RanksCompeteAndTheTopThreeWearCrowns) {
    for (const char* id : {"Aaaaa1", "Bbbbb2", "Qqqqq3", "Ddddd4"}) server_->register_player(id);
    server_->set_rating("Aaaaa1", 900, "007", "Bbbbb2", 800, "ミラ");
    server_->set_rating("Qqqqq3", 800, "Cleo", "Ddddd4", 700, "Dan");
    build_on_server();
    tap("ranking", 0);
    EXPECT_EQ(scene().mode, "ranking");
    ASSERT_TRUE(settle());
    // image_A holds more than crowns, so images are filtered by being on stage and by a name that
    // starts with "crown_"; rfind with position 0 matches at the start alone.
    std::vector<std::string> crowns;
    for (const auto& image : scene().image_A)
        if (image->is_on_stage() && image->name().rfind("crown_", 0) == 0) crowns.push_back(image->name());
    EXPECT_EQ(crowns, (std::vector<std::string>{"crown_1", "crown_2", "crown_2"}));
    ASSERT_NE(scene().ranking_picture, nullptr);
    EXPECT_EQ(scene().ranking_picture->pixel_width(), 700);
    EXPECT_EQ(scene().ranking_picture->pixel_height(), 800);
    auto* columns = find("ranking_columns");
    ASSERT_NE(columns, nullptr);
    EXPECT_DOUBLE_EQ(columns->scale_x(), 0.5);
    // The board is rebuilt at every opening.
    tap("close_ranking");
    server_->register_player("Eeeee5");
    // One call rates two players: the new one enters at 900 and Bbbbb2 rises from 800 to 900. With
    // Aaaaa1 there are now three at 900, and Qqqqq3 at 800 becomes fourth.
    server_->set_rating("Eeeee5", 900, "Eve", "Bbbbb2", 900, "ミラ");
    tap("ranking", 0);
    ASSERT_TRUE(settle());
    crowns.clear();
    for (const auto& image : scene().image_A)
        if (image->is_on_stage() && image->name().rfind("crown_", 0) == 0) crowns.push_back(image->name());
    EXPECT_EQ(crowns, (std::vector<std::string>{"crown_1", "crown_1", "crown_1"}))
        << "three equal firsts, and the next lower rate is fourth";
}

// An empty list is a valid answer and still draws the table heads. A failed connection draws the
// message instead, and the heads must then be absent.
TEST_F(OptionsServer, AnEmptyRankingShowsTheHeadsAndTheGridAndAFailureSaysSo) {
    build_on_server();
    tap("ranking", 0);
    ASSERT_TRUE(settle());
    EXPECT_NE(find("t_rank"), nullptr);
    EXPECT_NE(find("t_name1"), nullptr);
    EXPECT_EQ(find("t_cannot_connect"), nullptr);
    tap("close_ranking");
    scene().dispose();
    build("http://127.0.0.1:9/");
    hub_.reset();
    build("http://127.0.0.1:9/");
    tap("ranking", 0);
    ASSERT_TRUE(settle());
    EXPECT_NE(find("t_cannot_connect"), nullptr);
    EXPECT_EQ(find("t_rank"), nullptr);
}

// A stored battle as battle.php takes it: 25 cards a deck, the two mulligan lists and one turn end.
platform::FormFields battle_fields(const std::string& name, const std::string& deck0) {
    return {{"type", name[0] == 'r'   ? "rate"
                     : name[0] == 'f' ? "free"
                                      : "friend"},
            {"name", name},
            {"phase", "[[],[],[2,0,0,0,0]]"},
            {"win", "0"},
            {"seed", "4821"},
            {"finish_type", "normal"},
            {"room", "none"},
            {"p0_id", "Bbbbb2"},
            {"p0_chara", "3"},
            {"p0_deck", deck0},
            {"p0_jewel", "2"},
            {"p0_name", "007"},
            {"p0_rate", "1517"},
            {"p1_id", "Qa3kT9"},
            {"p1_chara", "0"},
            {"p1_deck", "[2,2,2,2,2,2,2,2,2,2,2,2,1]"},
            {"p1_jewel", "4"},
            {"p1_name", "Mira"},
            {"p1_rate", "1683"},
            {"p0_time", "30"},
            {"p1_time", "20"},
            {"p0_device", "desktop"},
            {"p1_device", "desktop"},
            {"network_catch", "[]"}};
}

// Follows a replay from the stored form to the start of the battle. The name "007" must remain a
// text, because reading it as a number would lose the zeros, while the seed does come out of the
// reader as the number 4821.
TEST_F(OptionsServer, AStoredBattleIsFetchedCheckedAndStartedWithItsNamesAsTexts) {
    server_->register_player("Bbbbb2");
    server_->register_player("Qa3kT9");
    ASSERT_EQ(server_->post("/battle.php", battle_fields("f2dEe", "[2,2,2,2,2,2,2,2,2,2,2,2,1]"), "Qa3kT9"), 200);
    build_on_server();
    tap("replay");
    scene().text_input_id->insert_text("f2dEe");
    tap("watch", 0);
    // Waiting for the lock would not work here, since a successful fetch keeps it; the start
    // counter is the sign that the record was accepted.
    ASSERT_TRUE(frames_until([&] { return hub().battle_starts > 0; }));
    EXPECT_TRUE(S_d::exe()) << "the lock stays for the battle";
    EXPECT_TRUE(S_d::replay());
    EXPECT_EQ(S_d::sound_stock(), "battle_start");
    ASSERT_EQ(S_d::replay_A().size(), 1u);
    EXPECT_EQ(S_d::replay_A()[0]["p0_name"], json("007"));
    EXPECT_EQ(S_d::replay_A()[0]["p0_deck"].size(), 13u);
    // The hub plays the last record through the same reader.
    const auto record = battle::read_replay_record(S_d::replay_A().back(), S_d::card_data().size());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->names[0], "007");
    EXPECT_EQ(record->ids[1], "Qa3kT9");
    EXPECT_EQ(record->seed, 4821);
}

// Each cause has its own image: replay_1 for an invalid id, replay_2 for an unknown one, replay_4
// for a damaged record and replay_3 for no connection. In these cases the lock is released and no
// battle starts, so the player can try again.
TEST_F(OptionsServer, AnUnknownIdADamagedBattleAndAMissingServerEachBlinkTheirMessage) {
    server_->register_player("Bbbbb2");
    server_->register_player("Qa3kT9");
    // Three copies of one card: no client could have played it.
    ASSERT_EQ(server_->post("/battle.php", battle_fields("r2dEe", "[3,2,2,2,2,2,2,2,2,2,2,2]"), "Qa3kT9"), 200);
    build_on_server();
    tap("replay");
    // The watch button is built usable: tapped with nothing typed, the id is not valid.
    tap("watch", 0.1);
    EXPECT_GT(scene().s_image("replay_1")->alpha(), 0) << "not a valid id";
    EXPECT_FALSE(S_d::exe());
    // Lets the current message finish, so that the next check sees the new one.
    seconds(1.3);
    // Sets the id, taps and waits for the released lock, then runs 0.1 s more so that the blinking
    // message has become visible.
    const auto watch = [&](const std::string& id) {
        scene().text_input_id->set_text(id);
        tap("watch", 0);
        EXPECT_TRUE(settle()) << id;
        seconds(0.1);
    };
    // Five characters from the allowed set, so the id passes the form check and the server has to
    // be asked.
    watch("r9999");
    EXPECT_GT(scene().s_image("replay_2")->alpha(), 0) << "no such replay";
    seconds(1.3);
    watch("r2dEe");
    EXPECT_GT(scene().s_image("replay_4")->alpha(), 0) << "a damaged replay";
    EXPECT_EQ(hub().battle_starts, 0);
    EXPECT_FALSE(S_d::replay());
    EXPECT_EQ(scene().text_input_id->text(), "r2dEe") << "the field keeps its text";
    EXPECT_EQ(scene().mode, "replay");
    scene().text_input_id->set_text("r2dE");
    EXPECT_FALSE(scene().s_button("watch")->touchable()) << "four characters darken the button";

    scene().dispose();
    // FakeHub receives its server address when it is constructed, so the old one is dropped before
    // build() is given a different address.
    hub_.reset();
    build("http://127.0.0.1:9/");
    tap("replay");
    watch("r2dEe");
    EXPECT_GT(scene().s_image("replay_3")->alpha(), 0) << "no connection";
    EXPECT_EQ(hub().battle_starts, 0);
}

}  // namespace
}  // namespace options_test
