// The save store killed mid-save: a child process saves without pause while the parent kills it with
// SIGKILL at a random moment, a thousand times over one data folder. After every kill each slot must
// read as the last save that finished or the one under way (one store file, replaced by rename): never
// damaged, never older than what a previous trial saw, and the three slots always from one save.
#include "app/S_d.hpp"
#include "app/save_store.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace app {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr int k_trials = 1000;

// The three keys, one in each slot, that every save of the child writes with one counter value.
constexpr const char* k_keys[] = {"time", "money", "login"};

std::optional<std::int64_t> counter() {
    std::optional<std::int64_t> value;
    for (const char* key : k_keys) {
        const auto v = save_store::load_data(key);
        if (!v || !v->is_number_integer()) return std::nullopt;
        if (value && *value != v->get<std::int64_t>()) return std::nullopt;
        value = v->get<std::int64_t>();
    }
    return value;
}

// Tells the parent through `done` after each save that finished, so that it can kill inside later ones.
[[noreturn]] void save_until_killed(std::int64_t from, int done) {
    for (std::int64_t n = from + 1;; ++n) {
        save_store::save_data({{"time", n}, {"money", n}, {"login", n}});
        const char byte = 1;
        (void)!::write(done, &byte, 1);
    }
}

TEST(SaveCrash, EverySlotReadsAsTheOldOrTheNewSaveAfterAKill) {
    // In memory where the machine has it: a kill keeps the page cache, so the disk adds only its fsync
    // time (tens of milliseconds a save on a busy disk) and nothing to what the trials show.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::path(::testing::TempDir());
    std::string templ = (base / "save_crash_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    S_d::set_save_place("0");
    save_store::set_data_dir(dir);
    save_store::write_first_save(
        first_save_values({.id = "Q2w3E4", .player_name = "Kill", .starter = std::vector<int>(8, 2), .english = true}));
    save_store::save_data({{"time", 0}, {"money", 0}, {"login", 0}});
    save_store::close();

    std::mt19937 random(28);
    std::uniform_int_distribution<int> wait_us(0, 4000);
    std::int64_t seen = 0;
    int mid_write = 0;  // kills that left a temporary file: the save under way was cut off
    for (int trial = 0; trial < k_trials; ++trial) {
        int done[2];
        ASSERT_EQ(::pipe2(done, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            ::fcntl(done[1], F_SETFL, O_NONBLOCK);
            save_store::set_data_dir(dir);
            save_until_killed(seen, done[1]);
        }
        ::close(done[1]);
        char byte = 0;
        ASSERT_EQ(::read(done[0], &byte, 1), 1) << "trial " << trial << ": the child saved nothing";
        ::close(done[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(wait_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the child ended on its own";

        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            ASSERT_EQ(name.find(".damaged-"), std::string::npos) << "trial " << trial << ": " << name;
            if (name.find(".tmp-") != std::string::npos) ++mid_write;
        }
        S_d::set_for_trace({});
        save_store::set_data_dir(dir);
        const auto now = counter();
        ASSERT_TRUE(now.has_value()) << "trial " << trial << ": the slots do not read as one save";
        ASSERT_GE(*now, seen) << "trial " << trial << ": a finished save was lost";
        for (const std::string& line : S_d::for_trace())
            ASSERT_EQ(line.find("did not decode"), std::string::npos) << "trial " << trial << ": " << line;
        seen = *now;
        save_store::close();
    }
    // The kills must really land inside saves, or the test proves nothing.
    EXPECT_GT(mid_write, 0) << "kills that cut a save short";
    EXPECT_GT(seen, k_trials) << "saves that finished";
    RecordProperty("cut_short", mid_write);
    RecordProperty("saves", int(seen));
    // Leftovers of the killed writers are cleared at the next load.
    save_store::set_data_dir(dir);
    (void)save_store::load_data("time");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    save_store::close();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
