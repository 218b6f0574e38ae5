/*
 * Runs the save upload end to end: a test writes a save, calls onDeactivate or onActivate as the
 * platform would, then checks the posts that reached a test form server and the lines left in the
 * trace. S_d, save_store and UploadService hold state shared by the whole process, so the fixture
 * sets it up before each test and resets it afterwards. Posts go out in the background, so tests
 * count them through posts_so_far, which stops the service first.
 */
#include "app/upload.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "app/base645.hpp"
#include "app/save_store.hpp"
#include "platform/clock.hpp"
#include "platform/sound.hpp"
#include "tests/support/form_server.hpp"

namespace app {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* k_key = "Zq7-key";
constexpr const char* k_marker = "x5";

// Matches any part of a line, so a test can look for just "row 7" or a key's name without fixing
// the whole wording.
bool trace_mentions(const std::string& part) {
    for (const std::string& line : S_d::for_trace())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The configuration table with the scrambler's key in row 7 and its marker in row 13, column 1.
Table crypt_table(const std::string& key, const std::string& marker) {
    // Fourteen rows make 13 the last valid index, and each row starts with two cells so that
    // cells[1] exists to be overwritten.
    Table t(14, Row{{Cell{std::string("role")}, Cell{std::string("value")}}});
    t[7].cells[1] = key;
    t[13].cells[1] = marker;
    return t;
}

// The game server's upload.php, recording what each post carried.
class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer. Each test gets a
        // directory of its own and cannot see another test's save.
        std::string templ = (fs::path(::testing::TempDir()) / "upload_XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        save_store::set_data_dir(dir_);
        S_d::set_save_place("0");
        // Emptied so that trace_mentions finds only lines written during this test.
        S_d::set_for_trace({});
        saved_crypt_ = S_d::crypt_data();
        S_d::set_crypt_data(crypt_table(k_key, k_marker));

        // The base address is taken only once the server is known to run, and the domain is set
        // before the service starts.
        ASSERT_TRUE(server_.running());
        S_d::set_domain(server_.base_url());
        start_service();
    }
    void TearDown() override {
        // The service goes first, while queue_ and the settings it was started with are still in
        // place.
        UploadService::stop();
        // A test's sink may capture its own locals by reference, so it must not outlive the test.
        set_battle_active_sink(nullptr);
        S_d::set_sound_managers(nullptr);
        S_d::set_battle_mode(-1);
        S_d::set_debug(false);
        S_d::set_domain("");
        S_d::set_crypt_data(saved_crypt_);
        // Closed before its directory is removed below.
        save_store::close();
        S_d::set_save_place("1003");
        fs::remove_all(dir_);
    }

    void start_service() { UploadService::start(queue_, std::make_unique<platform::SeededRandomSource>(7)); }

    // A second call overwrites the save with fresh starting values, which tests use to undo a
    // value they spoiled.
    void register_player(const std::string& name = "Tester") {
        save_store::write_first_save(
            first_save_values({.id = "Q2w3E4", .player_name = name, .starter = {3, 0, 2, 1}, .english = true}));
    }

    // Waits for the posts under way to reach the server, then starts a fresh service for what follows.
    std::vector<std::map<std::string, std::string>> posts_so_far() {
        // Without this wait an empty list could merely mean that a post had not arrived yet, and
        // the tests expecting no post would prove nothing.
        UploadService::stop();
        start_service();
        return server_.posts();
    }

    fs::path dir_;
    Table saved_crypt_;
    test_support::FormServer server_{"/upload.php"};
    platform::MainQueue queue_;
};

TEST_F(UploadTest, SummaryIsTheTenValuesJoinedByBlanks) {
    register_player();
    // Money is saved as the double 250.0, yet the summary must show it as 250.
    save_store::save_data({{"money", 250.0}, {"apple", 30}, {"present_id", 12}, {"battle_rate", json({3, 2})}});
    const SaveSummary summary = save_summary();
    ASSERT_TRUE(summary.ok()) << summary.error;
    const std::string zeros_12 = "[0,0,0,0,0,0,0,0,0,0,0,0]";
    // The string already holds the first zero, so the loop adds 34 more to make 35.
    std::string zeros_35 = "[0";
    for (int i = 1; i < 35; ++i) zeros_35 += ",0";
    zeros_35 += "]";
    EXPECT_EQ(summary.text, "1500 [3,0,2,1] 250 30 " + zeros_12 + " [3,2] [0,0] [0,0] 12 " + zeros_35);

    // The arrays are written without blanks inside, so splitting at blanks counts the values
    // themselves.
    std::istringstream parts(summary.text);
    int count = 0;
    for (std::string part; parts >> part;) ++count;
    EXPECT_EQ(count, 10);
}

// One value is spoiled at a time: a text among the card numbers, a rate stored as text, an archive
// that is no array. The error must name the key, and no partial text may come back.
TEST_F(UploadTest, NoSummaryFromAMissingOrMalformedValue) {
    register_player();
    for (const auto& [key, value] : std::vector<std::pair<std::string, json>>{
             {"card", json({1, "two words", 3})}, {"rate", json("1500")}, {"archive", json(0)}}) {
        save_store::save_data({{key, value}});
        const SaveSummary summary = save_summary();
        EXPECT_FALSE(summary.ok()) << key;
        EXPECT_NE(summary.error.find(key), std::string::npos) << summary.error;
        EXPECT_TRUE(summary.text.empty());
        // Restores good values, so the next case can fail only for its own key.
        register_player();
    }
    // A key an older save lacks.
    json values = first_save_values({.id = "Q2w3E4", .player_name = "T", .starter = {1}, .english = true});
    values.erase("present_id");
    save_store::write_first_save(values);
    EXPECT_FALSE(save_summary().ok());
    onDeactivate();
    EXPECT_TRUE(posts_so_far().empty());
    EXPECT_TRUE(trace_mentions("present_id"));
}

// The field uploads is the expected result, both for upload_due and for whether one post or none
// arrives.
struct RuleCase {
    int battle_mode;
    bool debug;
    bool uploads;
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case in
// words.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << "battle_mode " << c.battle_mode << (c.debug ? " debug" : "");
}

class UploadRules : public UploadTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(UploadRules, DeactivationUploadsOnlyOutsideOnlineBattles) {
    register_player();
    S_d::set_battle_mode(GetParam().battle_mode);
    S_d::set_debug(GetParam().debug);
    onDeactivate();
    EXPECT_EQ(upload_due(), GetParam().uploads);
    EXPECT_EQ(posts_so_far().size(), GetParam().uploads ? 1U : 0U);
}

// Modes 0 and 1 lie on either side of the limit: up to 0 uploads, from 1 on does not. Debug
// overrides the mode, so {0, true, false} expects no post although mode 0 alone would give one.
INSTANTIATE_TEST_SUITE_P(BattleModes, UploadRules,
                         ::testing::Values(RuleCase{-2, false, true}, RuleCase{-1, false, true},
                                           RuleCase{0, false, true}, RuleCase{1, false, false},
                                           RuleCase{2, false, false}, RuleCase{3, false, false},
                                           RuleCase{11, false, false}, RuleCase{13, false, false},
                                           RuleCase{20, false, false}, RuleCase{-1, true, false},
                                           RuleCase{0, true, false}));

TEST_F(UploadTest, NothingIsPostedBeforeASaveExists) {
    onDeactivate();
    EXPECT_FALSE(upload_due());
    EXPECT_TRUE(posts_so_far().empty());
}

// Money is 0 at the first call and 40 at the second. The first post must still say 0, so the
// summary has to be taken during onDeactivate, not when the post is sent. The name travels as
// plain text, while all and id are scrambled.
TEST_F(UploadTest, EachDeactivationPostsTheSaveOfThatMoment) {
    register_player("ファースト");
    onDeactivate();
    save_store::change_money(40);
    onDeactivate();
    const auto posts = posts_so_far();
    ASSERT_EQ(posts.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& post = posts[i];
        const std::optional<std::string> all = read_scrambled(post.at("all"), k_key, k_marker);
        ASSERT_TRUE(all.has_value()) << post.at("all");
        EXPECT_TRUE(all->starts_with(i == 0 ? "1500 [3,0,2,1] 0 " : "1500 [3,0,2,1] 40 ")) << *all;
        EXPECT_EQ(read_scrambled(post.at("id"), k_key, k_marker), "Q2w3E4");
        EXPECT_EQ(post.at("name"), "ファースト");
    }
    // Nothing was saved after the second call, so the last post equals the summary of the current
    // save.
    EXPECT_EQ(read_scrambled(posts[1].at("all"), k_key, k_marker), save_summary().text);
}

TEST_F(UploadTest, NoKeyOrMarkerInTheTableMeansNoPost) {
    register_player();
    for (const auto& [key, marker, why] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"", k_marker, "row 7"}, {k_key, "", "row 13"}}) {
        S_d::set_crypt_data(crypt_table(key, marker));
        onDeactivate();
        EXPECT_TRUE(trace_mentions(why)) << why;
    }
    // A table without rows must be handled too, not just an empty cell. The single check below
    // covers all three deactivations.
    S_d::set_crypt_data({});
    onDeactivate();
    EXPECT_TRUE(posts_so_far().empty());
}

TEST_F(UploadTest, AFailedUploadOnlyReachesTheTrace) {
    register_player();
    server_.set_status(500);
    // A copy of the slot's text, to show later that the failure left the save untouched.
    const std::string before = *save_store::slot_text(SaveSlot::two);
    onDeactivate();
    // The failure is reported some time after the call, so the loop keeps draining the queue until
    // the trace shows it. The ten seconds only keep a broken run from hanging.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!trace_mentions("upload failed") && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(2ms);
        queue_.drain();
    }
    EXPECT_TRUE(trace_mentions("upload failed: the server answered with status 500"));
    EXPECT_EQ(save_store::slot_text(SaveSlot::two), before);
    // Exactly one post: the refused upload is not tried again.
    EXPECT_EQ(posts_so_far().size(), 1U);
}

TEST_F(UploadTest, BackgroundMutesAndMarksTheBattleInactive) {
    std::vector<bool> active;
    set_battle_active_sink([&](bool a) { active.push_back(a); });
    // Before the root scene has made the sound manager.
    onDeactivate();
    onActivate();
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(active, (std::vector<bool>{false, true}));

    platform::Clock clock;
    auto sound = std::make_shared<SoundManagerS>(std::make_shared<platform::SilentSoundService>(clock), clock,
                                                 [] { return SoundSwitches{}; });
    S_d::set_sound_managers(sound);
    onDeactivate();
    EXPECT_TRUE(sound->isMuted());
    onActivate();
    EXPECT_FALSE(sound->isMuted());
    // The manager was built on the local clock, so S_d lets go of it before the clock is
    // destroyed.
    S_d::set_sound_managers(nullptr);
}

}  // namespace
}  // namespace app
