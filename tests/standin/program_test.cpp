// The program ./run starts: its options, the address it reports, and a clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "standin/game_server/seed.hpp"
#include "tests/window/child_process.hpp"

namespace standin_test {
namespace {

namespace fs = std::filesystem;
using window_test::ChildProcess;
using namespace std::chrono_literals;

const std::string kProgram = std::string(VEXMOOR_BUILD_DIR) + "/vexmoor-server";

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::path(::testing::TempDir()) / "server_program_XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The game's settings and data folders point into the test's folder.
    std::vector<std::pair<std::string, std::string>> env() const {
        return {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"XDG_DATA_HOME", (dir_ / "data").string()}};
    }
    fs::path dir_;
};

TEST_F(ProgramTest, HelpAndBadOptions) {
    auto help = ChildProcess::start({kProgram, "--help"}, env());
    ASSERT_TRUE(help);
    std::string text;
    while (auto line = help->read_line(10s)) text += *line + "\n";
    EXPECT_NE(text.find("--port"), std::string::npos);
    EXPECT_NE(text.find("--db"), std::string::npos);
    EXPECT_NE(text.find("--seed"), std::string::npos);
    EXPECT_EQ(help->wait_exit(10s), 0);

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{kProgram, "--port", "70000"}, {kProgram, "--frobnicate"}, {kProgram, "--db"}}) {
        auto bad = ChildProcess::start(args, env(), 1, true);
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->wait_exit(10s), 2) << args[1];
    }
}

TEST_F(ProgramTest, ServesTheDefaultSeedOnTheReportedPortAndStopsOnTerm) {
    auto server = ChildProcess::start({kProgram, "--port", "0"}, env());
    ASSERT_TRUE(server);
    const auto first = server->read_line(30s);
    ASSERT_TRUE(first);
    const std::string prefix = "listening on http://127.0.0.1:";
    ASSERT_EQ(first->rfind(prefix, 0), 0u) << *first;
    const int port = std::stoi(first->substr(prefix.size()));

    httplib::Client c("127.0.0.1", port);
    auto res = c.Post("/ranking.php", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "ranking=no_result");
    // The shipped seed's pictures are there.
    res = c.Get("/news/welcome_en.jpg");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body.substr(0, 3), "\xFF\xD8\xFF");

    // The database lives in the game's data folder.
    EXPECT_TRUE(fs::exists(dir_ / "data" / "vexmoor" / "game_server.sqlite"));
    ::kill(server->pid(), SIGTERM);
    EXPECT_EQ(server->wait_exit(10s), 0);
}

TEST(ShippedSeed, LoadsWithEveryPictureItNames) {
    const standin::SeedResult r = standin::load_seed(fs::path(VEXMOOR_BUILD_DIR) / "seed" / "seed.json");
    ASSERT_TRUE(r.seed) << r.error;
    EXPECT_TRUE(r.notes.empty()) << r.notes.front();
    EXPECT_FALSE(r.seed->news.empty());
    EXPECT_FALSE(r.seed->presents.empty());
    EXPECT_FALSE(r.seed->twitter.empty());
    EXPECT_FALSE(r.seed->puzzles.empty());
}

TEST(SeedRules, MistakesAreRefusedWithTheirPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"news": [{"id": 1}], "version": {}})", "news 0"},
        {R"({"news": [{"id": 1, "english": 1, "month": 5, "day": 1, "title": "t", "text": "../etc/x"}]})", "news 0"},
        {R"({"presents": [{"id": 1, "english": 1, "text": "t", "apple": 5, "days": 2}]})", "present_stock"},
        {R"({"presents": [{"id": 1, "english": 1, "text": "t", "apple": 5, "colour": 2}]})", "colour"},
        {R"({"presents": [{"id": 1, "english": 1, "text": "t", "apple": 5, "player": "nobody"}]})", "player"},
        {R"({"tumemasu": [{"id": 1, "hand": [], "field": [1], "life": 1, "mana": 1, "soul": 0, "juwel": 0,
             "skill": []}]})",
         "six cells"},
        {R"({})", "version"},
    };
    for (const auto& [text, where] : cases) {
        const standin::SeedResult r = standin::parse_seed(nlohmann::json::parse(text), ".");
        EXPECT_FALSE(r.seed) << text;
        EXPECT_NE(r.error.find(where), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace standin_test
