// The game executable as a player or CI starts it: options, headless screenshots, a real window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// VEXMOOR_BUILD_DIR has to come from the build as a string macro. The tests start this binary as a
// separate process and judge it only by exit code, output and the files it writes.
const std::string k_exe = std::string(VEXMOOR_BUILD_DIR) + "/vexmoor";

// A code of -1 means no normal exit was seen, so it can match neither the 0 nor the 2 that the
// tests expect.
struct RunResult {
    int code = -1;
    std::string out;
};

// Runs one shell line and blocks until it ends. Assignments in env stand before the program name,
// so they hold for that one command, and 2>&1 folds stderr into out so that a failed ASSERT can
// print the program's own message.
RunResult run(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + k_exe + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), int(buf.size()), p)) r.out += buf.data();
    // pclose returns a wait status, not an exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2.
    int st = pclose(p);
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The process id and the test name in the directory name keep tests apart, even when several test
// processes run at once.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vexmoor_cli_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    // gtest calls this after a failed ASSERT too, so screenshots do not outlive a failing test.
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) { return (dir_ / name).string(); }
    // Runs within one test share this data directory, so a later run meets whatever an earlier one
    // left there.
    std::string data_dir() { return "--data-dir " + path("data"); }
    fs::path dir_;
};

// Pixels lie row by row with no padding, four bytes each. A failed load leaves w and h at 0.
struct Png {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::array<int, 3> at(int x, int y) const {
        // No bounds check: x and y must lie inside the image. In a 1080 wide picture, pixel (5,
        // 60) starts at byte (60 * 1080 + 5) * 4 = 259220.
        std::size_t i = (std::size_t(y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    bool black(int x, int y) const { return at(x, y) == std::array<int, 3>{0, 0, 0}; }
};

Png load(const std::string& file) {
    Png p;
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return p;
    // RGBA32 means the bytes R, G, B, A in memory order on any endianness, which at() relies on.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    p.w = c->w;
    p.h = c->h;
    for (int y = 0; y < c->h; ++y) {
        // Rows are pitch bytes apart, which may be more than w * 4; copying row by row drops that
        // padding.
        auto* row = static_cast<std::uint8_t*>(c->pixels) + y * c->pitch;
        p.rgba.insert(p.rgba.end(), row, row + c->w * 4);
    }
    SDL_FreeSurface(c);
    return p;
}

// A missing file reads as an empty string, not as an error.
std::string slurp(const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(CliTest, HelpAndBadOptions) {
    auto help = run("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* opt : {"--lang", "--size", "--data-dir", "--headless", "--frames", "--screenshot"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
    EXPECT_EQ(run("--size 12by3").code, 2);
    EXPECT_EQ(run("--lang fr").code, 2);
    EXPECT_EQ(run("--frames -4").code, 2);
    EXPECT_EQ(run("--bogus").code, 2);
}

TEST_F(CliTest, TallScreenHasSixtyPixelBrickBandsAndAHalfWidthSplash) {
    // The picture keeps the 480x800 ratio: 1080 wide gives 1800 high, and the 120 rows left over
    // split into bands of 60 at top and bottom.
    auto r = run("--headless --size 1080x1920 --frames 60 --screenshot " + path("a.png") + " " + data_dir());
    ASSERT_EQ(r.code, 0) << r.out;
    Png p = load(path("a.png"));
    ASSERT_EQ(p.w, 1080);
    ASSERT_EQ(p.h, 1920);
    EXPECT_FALSE(p.black(5, 0));
    EXPECT_FALSE(p.black(5, 59));
    // Rows 60 and 1859 are the picture's first and last, black this close to the left edge; rows
    // 59 and 1860 already belong to the bands.
    EXPECT_TRUE(p.black(5, 60));
    EXPECT_TRUE(p.black(5, 1859));
    EXPECT_FALSE(p.black(5, 1860));
    EXPECT_FALSE(p.black(1075, 1919));
}

TEST_F(CliTest, ExactRatioHasNoBandAndWideScreenHasSideBands) {
    ASSERT_EQ(run("--headless --size 480x800 --frames 5 --screenshot " + path("b.png") + " " + data_dir()).code, 0);
    Png b = load(path("b.png"));
    ASSERT_EQ(b.w, 480);
    EXPECT_TRUE(b.black(5, 0));
    EXPECT_TRUE(b.black(5, 799));

    // Here the height limits the scale: 2048 / 800 = 2.56 makes the picture 1228.8 wide and leaves
    // 153.6 on each side. Columns 0 to 152 are band and 153 is picture, mirrored on the right at
    // 1383 and 1382.
    ASSERT_EQ(run("--headless --size 1536x2048 --frames 5 --screenshot " + path("c.png") + " " + data_dir()).code, 0);
    Png c = load(path("c.png"));
    ASSERT_EQ(c.w, 1536);
    EXPECT_FALSE(c.black(0, 5));
    EXPECT_FALSE(c.black(152, 5));
    EXPECT_TRUE(c.black(153, 5));
    EXPECT_TRUE(c.black(1536 - 154, 5));
    EXPECT_FALSE(c.black(1536 - 153, 5));
    EXPECT_FALSE(c.black(1535, 2047));
}

TEST_F(CliTest, HeadlessRunsAreDeterministic) {
    ASSERT_EQ(run("--headless --size 540x960 --frames 40 --screenshot " + path("1.png") + " " + data_dir()).code, 0);
    ASSERT_EQ(run("--headless --size 540x960 --frames 40 --screenshot " + path("2.png") + " " + data_dir()).code, 0);
    std::string a = slurp(path("1.png")), b = slurp(path("2.png"));
    // Two missing screenshots would compare equal, so the first must have content.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

// A real window on a private X server; skipped where no Xvfb is installed.
TEST_F(CliTest, WindowOpensAndDraws) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    // Gives a display from 90 to 589, so that test processes running together seldom ask for the
    // same one.
    int display = 90 + (::getpid() % 500);
    // Xvfb goes to the background and the shell prints its process id, the only text on the pipe
    // since the server's own output is discarded. The id is needed to stop the server later.
    std::string xvfb =
        "Xvfb :" + std::to_string(display) + " -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 & echo $!";
    FILE* p = popen(xvfb.c_str(), "r");
    ASSERT_TRUE(p);
    int pid = 0;
    ASSERT_EQ(fscanf(p, "%d", &pid), 1);
    pclose(p);
    // The X and D-Bus client libraries keep a few allocations to process exit; that is theirs, not ours.
    std::string env = "DISPLAY=:" + std::to_string(display) + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";
    RunResult r;
    // Nothing signals that the server is ready, so the game is simply started again, up to 40
    // times with 0.1 s before each try, until it exits with 0.
    for (int attempt = 0; attempt < 40; ++attempt) {
        ::usleep(100000);
        r = run("--size 540x960 --frames 15 --screenshot " + path("w.png") + " " + data_dir(), env);
        if (r.code == 0) break;
    }
    ::kill(pid, SIGTERM);
    // Checked only after the kill: a failing ASSERT leaves the test at once and would keep Xvfb
    // running.
    ASSERT_EQ(r.code, 0) << r.out;
    Png w = load(path("w.png"));
    EXPECT_EQ(w.w, 540);
    EXPECT_EQ(w.h, 960);
}

}  // namespace
