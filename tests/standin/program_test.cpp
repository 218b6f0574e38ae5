// The program ./run starts: its options, the address it reports, a clean and quick stop on SIGTERM, and the
// reasons it gives for not starting at all.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "standin/game_server/seed.hpp"
#include "tests/standin/raw_http.hpp"
#include "tests/window/child_process.hpp"

namespace standin_test {
namespace {

namespace fs = std::filesystem;
using window_test::ChildProcess;
using namespace std::chrono_literals;

// Runs the built server as a child process and judges it from outside: by the lines it prints, its
// exit code, its replies and the files it leaves. The fixture makes a new folder per test and
// points the program's settings and data there, so start_server and refusal work on that folder
// alone. Tests that need a running server read the port from its first line, connect only then,
// and end it with SIGTERM. The last two tests start no process and call the seed loader and parser
// directly.
const std::string kProgram = std::string(VEXMOOR_BUILD_DIR) + "/vexmoor-server";

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::path(::testing::TempDir()) / "server_program_XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        // mkdtemp writes the real name over the six X characters in the buffer, so the path is
        // taken only after the call.
        dir_ = templ;
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The game's settings and data folders point into the test's folder.
    std::vector<std::pair<std::string, std::string>> env() const {
        return {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"XDG_DATA_HOME", (dir_ / "data").string()}};
    }
    // The server started on a free port with the test's database; its port, or 0.
    int start_server(std::optional<ChildProcess>& server, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {kProgram, "--port", "0", "--db", (dir_ / "db.sqlite").string()};
        // The extra options go last, after the default --db. The test with the locked file passes
        // a second --db and relies on the later one counting.
        args.insert(args.end(), more.begin(), more.end());
        server = ChildProcess::start(args, env());
        if (!server) return 0;
        const auto first = server->read_line(30s);
        const std::string prefix = "listening on http://127.0.0.1:";
        if (!first || first->rfind(prefix, 0) != 0) return 0;
        return std::stoi(first->substr(prefix.size()));
    }
    // What the program says on its standard error until it ends, and how it ended.
    std::pair<std::string, std::optional<int>> refusal(const std::vector<std::string>& args) {
        auto p = ChildProcess::start(args, env(), 2);
        // No exit code here means the program never started, so a caller's comparison with 1 fails
        // instead of passing by accident.
        if (!p) return {"", std::nullopt};
        std::string said;
        while (auto line = p->read_line(20s)) said += *line + "\n";
        return {said, p->wait_exit(10s)};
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

    // A port above 65535, an unknown option and an option without its value: each is a mistake in
    // the command line and ends with 2, while a start that fails later ends with 1.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{kProgram, "--port", "70000"}, {kProgram, "--frobnicate"}, {kProgram, "--db"}}) {
        auto bad = ChildProcess::start(args, env(), 1, true);
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->wait_exit(10s), 2) << args[1];
    }
}

TEST_F(ProgramTest, ServesTheDefaultSeedOnTheReportedPortAndStopsOnTerm) {
    // Started by hand because start_server always passes --db, which would hide the default place
    // of the database checked below.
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
    // Every JPEG begins with these three bytes, so the check holds whatever picture the seed
    // ships.
    EXPECT_EQ(res->body.substr(0, 3), "\xFF\xD8\xFF");

    // The database lives in the game's data folder.
    EXPECT_TRUE(fs::exists(dir_ / "data" / "vexmoor" / "game_server.sqlite"));
    ::kill(server->pid(), SIGTERM);
    // Exit code 0 needs a handled SIGTERM: by default the signal kills the process and there is no
    // normal exit.
    EXPECT_EQ(server->wait_exit(10s), 0);
}

TEST_F(ProgramTest, StopsAtOnceOnTermWhileClientsTrickle) {
    std::optional<ChildProcess> server;
    const int port = start_server(server);
    ASSERT_NE(port, 0);
    std::vector<standin_test::RawHttp> slow;
    // Growing the vector moves the connections. A moved-from RawHttp holds -1, so destroying it
    // does not close the socket its successor uses.
    for (int i = 0; i < 40; ++i) slow.emplace_back(port);
    for (int k = 0; k < 5; ++k) {
        // After five rounds each of the 40 connections has sent "PPPPP" and no line end, so the
        // server holds 40 unfinished requests when the signal arrives. The sockets stay open until
        // the test returns.
        for (auto& c : slow) c.send("P");
        std::this_thread::sleep_for(100ms);
    }
    const auto t0 = std::chrono::steady_clock::now();
    ::kill(server->pid(), SIGTERM);
    EXPECT_EQ(server->wait_exit(5s), 0);
    // The 5 seconds above only bound the wait; this is the real demand. A stop after 4 seconds
    // passes the line above and fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 3s);
}

TEST_F(ProgramTest, APortInUseIsNamedWithItsReasonAndNoDatabaseIsMade) {
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind takes a free one, and getsockname below writes the chosen number
    // back into this structure.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(taken, reinterpret_cast<sockaddr*>(&a), &len);
    const std::string port = std::to_string(ntohs(a.sin_port));

    // The socket must stay open until refusal returns; closed earlier, it would free the port and
    // the server could start.
    const auto [said, code] = refusal({kProgram, "--port", port, "--db", (dir_ / "db.sqlite").string()});
    ::close(taken);
    EXPECT_EQ(code, 1);
    EXPECT_NE(said.find("cannot listen on 127.0.0.1:" + port + ": Address already in use"), std::string::npos) << said;
    // Fixes the order of the start: the port is claimed before the database is created, so a
    // failed start leaves no file.
    EXPECT_FALSE(fs::exists(dir_ / "db.sqlite"));
}

TEST_F(ProgramTest, ADatabaseItCannotWriteIsRefusedByName) {
    // A file the server may read but not write. As root only an immutable file is one.
    const fs::path locked = dir_ / "locked.sqlite";
    {
        std::optional<ChildProcess> first;
        // A first run creates a valid database, so the later refusal is about writing and not
        // about a missing file. It must have ended before the file is locked.
        ASSERT_NE(start_server(first, {"--db", locked.string()}), 0);
        ::kill(first->pid(), SIGTERM);
        ASSERT_EQ(first->wait_exit(10s), 0);
    }
    // SQLite keeps these two files beside a database in WAL mode. remove does not fail if a clean
    // close has already deleted them.
    fs::remove(dir_ / "locked.sqlite-wal");
    fs::remove(dir_ / "locked.sqlite-shm");
    const bool root = ::geteuid() == 0;
    // The condition is true when locking failed. For root that is a nonzero status from chattr;
    // otherwise the comma expression sets the permission and yields false, so the test goes on.
    if (root ? std::system(("chattr +i " + locked.string() + " 2>/dev/null").c_str()) != 0
             : (fs::permissions(locked, fs::perms::owner_read), false))
        GTEST_SKIP() << "cannot make a file read-only here";
    // A path below a plain file cannot be opened by anyone, root included.
    const fs::path not_a_folder = dir_ / "plain_file";
    std::ofstream(not_a_folder) << "x";
    for (const fs::path& db : {locked, not_a_folder / "db.sqlite"}) {
        const auto [said, code] = refusal({kProgram, "--port", "0", "--db", db.string()});
        EXPECT_EQ(code, 1) << db;
        EXPECT_NE(said.find(db.string()), std::string::npos) << said;
    }
    // An immutable file cannot be deleted, so TearDown would fail without this. The loop above
    // uses EXPECT, which does not return early and skip it.
    if (root) std::system(("chattr -i " + locked.string()).c_str());
}

TEST(ShippedSeed, LoadsWithEveryPictureItNames) {
    const standin::SeedResult r = standin::load_seed(fs::path(VEXMOOR_BUILD_DIR) / "seed" / "seed.json");
    ASSERT_TRUE(r.seed) << r.error;
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(r.notes.empty()) << r.notes.front();
    EXPECT_FALSE(r.seed->news.empty());
    EXPECT_FALSE(r.seed->presents.empty());
    EXPECT_FALSE(r.seed->twitter.empty());
    EXPECT_FALSE(r.seed->puzzles.empty());
}

TEST(SeedRules, MistakesAreRefusedWithTheirPlace) {
    // Each seed is paired with a fragment its error must contain, so being refused is not enough.
    // Entries count from zero: "news 0" is the first one.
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
        // The JSON parser throws on malformed text, so these cases are all valid JSON and the
        // refusal comes from parse_seed.
        const standin::SeedResult r = standin::parse_seed(nlohmann::json::parse(text), ".");
        EXPECT_FALSE(r.seed) << text;
        EXPECT_NE(r.error.find(where), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace standin_test
