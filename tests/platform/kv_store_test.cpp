/*
 * Checks a store of text values that is filled from a JSON file when constructed, changed in
 * memory by set and remove, and written back by flush. Many of the tests write through one KvStore
 * and judge the outcome through a second one on the same directory, or through the raw bytes, so
 * that the file is tested and not the memory of the first store. Tests of damage plant their bytes
 * before constructing the store, because construction is when the file is read and a bad one set
 * aside. Store tests each get a fresh temporary directory; the tests of default_data_dir change
 * the process environment instead and put it back afterwards.
 */
#include "platform/kv_store.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
namespace {
namespace fs = std::filesystem;

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes in place, with no temporary file, so a test can plant half-written or damaged content.
// The stream closes when the function returns, so a store constructed next sees all the bytes.
void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class KvStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in the buffer itself, so it needs a writable
        // string, and dir_ may only be taken from it after the call.
        std::string templ = (fs::path(::testing::TempDir()) / "kv_store_XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(KvStoreTest, ValuesSurviveFlushAndReopen) {
    {
        KvStore store(dir_ / "saves", "0");  // the directory is made on first flush
        EXPECT_TRUE(store.load_status());
        EXPECT_FALSE(store.has("all_data_1"));
        EXPECT_TRUE(store.set("all_data_1", "eyJhIjoxfQ=="));
        // Quotes and multi-byte characters must come back exactly as set, although JSON needs the
        // quotes escaped in the file.
        EXPECT_TRUE(store.set("all_data_none", "{\"player_name\":\"ファースト\"}"));
        EXPECT_TRUE(store.set("gone", "x"));
        EXPECT_TRUE(store.remove("gone"));
        // The first remove took the key away, so the second has nothing to remove and reports
        // false.
        EXPECT_FALSE(store.remove("gone"));
        ASSERT_TRUE(store.flush()) << store.flush().message;
    }
    KvStore again(dir_ / "saves", "0");
    EXPECT_TRUE(again.load_status());
    EXPECT_EQ(again.get("all_data_1"), "eyJhIjoxfQ==");
    EXPECT_EQ(again.get("all_data_none"), "{\"player_name\":\"ファースト\"}");
    EXPECT_FALSE(again.has("gone"));
    EXPECT_EQ(again.get("gone"), std::nullopt);

    // The file is a plain JSON object of texts and nothing is left beside it.
    const auto parsed = nlohmann::json::parse(read_bytes(again.file_path()));
    // Three keys were set and one was removed before the flush, so two remain.
    EXPECT_EQ(parsed.size(), 2U);
    for (const auto& entry : fs::directory_iterator(dir_ / "saves"))
        EXPECT_EQ(entry.path(), again.file_path()) << "stray file " << entry.path();
}

TEST_F(KvStoreTest, StoresAreSeparateFilesByName) {
    KvStore a(dir_, "0"), b(dir_, "300");
    a.set("k", "from 0");
    b.set("k", "from 300");
    ASSERT_TRUE(a.flush());
    ASSERT_TRUE(b.flush());
    EXPECT_EQ(KvStore(dir_, "0").get("k"), "from 0");
    EXPECT_EQ(KvStore(dir_, "300").get("k"), "from 300");
}

TEST_F(KvStoreTest, StoreNamesCannotLeaveTheDirectory) {
    // Joined to the directory unchanged, "../escape" would name a file one level above inner, and
    // "a/b" one in a subdirectory.
    for (const char* name : {"../escape", "a/b", "..", ""}) {
        KvStore store(dir_ / "inner", name);
        store.set("k", "v");
        ASSERT_TRUE(store.flush()) << name;
        // parent_path only compares the text of the path, so a ".." or an extra folder left inside
        // it fails here even if it would resolve to the right place.
        EXPECT_EQ(store.file_path().parent_path(), dir_ / "inner") << name;
        // A second store given the same name must arrive at the same file, so the mapping from
        // name to file has to be repeatable.
        EXPECT_EQ(KvStore(dir_ / "inner", name).get("k"), "v") << name;
    }
    EXPECT_FALSE(fs::exists(dir_ / "escape.json"));
}

TEST_F(KvStoreTest, UntouchedStoreWritesNothing) {
    KvStore store(dir_, "0");
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(store.file_path()));
}

TEST_F(KvStoreTest, InvalidUtf8IsRefusedAndLeavesTheStoreAsItWas) {
    KvStore store(dir_, "0");
    store.set("k", "good");
    // The length is passed explicitly for these byte strings. 0xff can't occur anywhere in UTF-8;
    // the two cases below are an overlong form, used as a key, and the first two bytes of a
    // three-byte character.
    EXPECT_FALSE(store.set("k", std::string("\xff\xfe", 2)));
    EXPECT_FALSE(store.set(std::string("\xc0\x80", 2), "v"));  // overlong
    EXPECT_FALSE(store.set("k", std::string("\xe3\x81", 2)));  // cut short
    // A refused set must not erase or alter the earlier value, and the flush below must still
    // succeed with it.
    EXPECT_EQ(store.get("k"), "good");
    EXPECT_TRUE(store.flush());
}

TEST_F(KvStoreTest, LeftoverTemporaryFileDoesNotDisturbTheStore) {
    // What a crash between writing the temporary file and the rename leaves behind.
    {
        KvStore store(dir_, "0");
        store.set("k", "committed");
        ASSERT_TRUE(store.flush());
    }
    // The content stops in the middle of a string, so a store that took this file for its own
    // would fail to load or lose "committed".
    write_bytes(dir_ / "0.json.tmp-99999", "{\"k\":\"half writ");
    KvStore store(dir_, "0");
    EXPECT_TRUE(store.load_status());
    EXPECT_EQ(store.get("k"), "committed");
    store.set("k", "next");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(KvStore(dir_, "0").get("k"), "next");
}

TEST_F(KvStoreTest, TemporaryFilesOfDeadWritersAreRemovedAtLoad) {
    // Every killed save leaves one; a game killed often would fill its data folder with them.
    const pid_t dead = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the output
    // buffers it inherited from the test program.
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    // The child has been waited for, so its process id no longer belongs to a running process.
    // Without the wait it would remain as a zombie, whose id still counts as existing.
    const fs::path stale = dir_ / ("0.json.tmp-" + std::to_string(dead));
    // The parent of the test process serves as a writer that is still running and is not the test
    // itself.
    const fs::path live = dir_ / ("0.json.tmp-" + std::to_string(::getppid()));
    const fs::path other_store = dir_ / ("1.json.tmp-" + std::to_string(dead));
    // The suffix is not a number, so no process can be looked up for it and the file must be left
    // alone.
    const fs::path not_a_pid = dir_ / "0.json.tmp-x1";
    for (const auto& p : {stale, live, other_store, not_a_pid}) write_bytes(p, "{");
    KvStore store(dir_, "0");
    EXPECT_TRUE(store.load_status());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live)) << "a writer that still runs keeps its file";
    EXPECT_TRUE(fs::exists(other_store)) << "another store's files are its own business";
    EXPECT_TRUE(fs::exists(not_a_pid));
}

// Combines the temporary directory with a parameter, so each damaged content runs as a test of its
// own in a fresh directory.
class DamagedKvFile : public KvStoreTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedKvFile, IsReportedKeptAsideAndNotOverwrittenUnseen) {
    const std::string damaged = GetParam();
    const fs::path file = dir_ / "0.json";
    write_bytes(file, damaged);

    KvStore store(dir_, "0");
    EXPECT_FALSE(store.load_status());
    // The message has to name the file, so that whoever reads it can tell which store was damaged.
    EXPECT_NE(store.load_status().message.find("0.json"), std::string::npos) << store.load_status().message;
    ASSERT_TRUE(store.damaged_copy().has_value());
    EXPECT_EQ(store.damaged_copy()->filename(), "0.json.damaged-1");
    EXPECT_EQ(read_bytes(*store.damaged_copy()), damaged);
    EXPECT_FALSE(store.has("all_data_1"));

    // After the damage the store starts empty but stays usable: a new value can be saved under the
    // usual file name, while the copy set aside keeps the old bytes.
    store.set("all_data_1", "fresh");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(KvStore(dir_, "0").get("all_data_1"), "fresh");
    EXPECT_EQ(read_bytes(dir_ / "0.json.damaged-1"), damaged);
}

// The contents fail in different ways: JSON that is cut off, an empty file, an array, an object
// whose value is not text, raw bytes, and valid JSON that is not an object. The raw bytes need the
// explicit length 10 (3 escaped bytes and 7 letters), because the leading zero byte would
// otherwise end the string.
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedKvFile,
                         ::testing::Values(std::string("{\"all_data_1\":\"abc"), std::string(""),
                                           std::string("[\"a\",\"b\"]"), std::string("{\"all_data_1\":12}"),
                                           std::string("\x00\xff\x13garbage", 10), std::string("null")));

TEST_F(KvStoreTest, EachDamageKeepsItsOwnCopy) {
    const fs::path file = dir_ / "0.json";
    write_bytes(file, "first damage");
    // A temporary store is enough here, since constructing it already sets the damaged file aside.
    EXPECT_EQ(KvStore(dir_, "0").damaged_copy()->filename(), "0.json.damaged-1");
    write_bytes(file, "second damage");
    KvStore second(dir_, "0");
    // The name ending in 1 is taken, so the second copy gets 2 and the first is not overwritten.
    EXPECT_EQ(second.damaged_copy()->filename(), "0.json.damaged-2");
    EXPECT_EQ(read_bytes(dir_ / "0.json.damaged-1"), "first damage");
    EXPECT_EQ(read_bytes(dir_ / "0.json.damaged-2"), "second damage");
}

// Signals arrive while the game loads (a child exiting, a timer): the damaged file's copy must still be
// made whole, or the store would refuse every save afterwards.
TEST_F(KvStoreTest, DamagedFileIsKeptAsideWhileSignalsArrive) {
    // The flags stay zero, so SA_RESTART is not set and a blocking system call cut off by the
    // signal may fail with EINTR instead of being resumed. That is the condition the store has to
    // cope with.
    struct sigaction quiet {};
    // The handler does nothing but must exist, because the default action of SIGALRM ends the
    // process.
    quiet.sa_handler = [](int) {};
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGALRM, &quiet, &before), 0);
    // Both pairs are seconds and microseconds: the first signal comes after 50 microseconds and
    // then one every 50.
    itimerval often{{0, 50}, {0, 50}};
    itimerval off{};
    ASSERT_EQ(::setitimer(ITIMER_REAL, &often, nullptr), 0);
    const std::string damaged(642, '\f');
    const fs::path file = dir_ / "0.json";
    // Failures are counted rather than asserted inside the loop, since a fatal assertion would
    // return with the timer still running and the handler still installed.
    int lost = 0;
    // A signal has to land in the middle of a read or write to matter, so the round is repeated
    // many times and stops at the first loss.
    for (int i = 0; i < 300 && lost == 0; ++i) {
        write_bytes(file, damaged);
        KvStore store(dir_, "0");
        if (!store.damaged_copy() || read_bytes(*store.damaged_copy()) != damaged) ++lost;
        store.set("k", "v");
        if (!store.flush()) ++lost;
        // Emptying the directory gives the next round the same start, with no earlier copies to
        // number around.
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
    }
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::sigaction(SIGALRM, &before, nullptr);
    EXPECT_EQ(lost, 0);
}

TEST_F(KvStoreTest, UnwritableDirectoryIsReportedNotThrown) {
    // A regular file where a directory is needed makes the flush fail even for a privileged user,
    // whom permission bits would not stop.
    write_bytes(dir_ / "blocker", "a file where the data directory should be");
    KvStore store(dir_ / "blocker", "0");
    store.set("k", "v");
    const KvStatus status = store.flush();
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.message.empty());
}

// Restores the environment variables a test changes.
class DataDirEnv : public ::testing::Test {
protected:
    void SetUp() override {
        save("XDG_DATA_HOME", xdg_);
        save("HOME", home_);
    }
    void TearDown() override {
        restore("XDG_DATA_HOME", xdg_);
        restore("HOME", home_);
    }

private:
    // A variable that is not set leaves the slot empty, which differs from one set to an empty
    // text. The value is copied because the pointer from getenv may not stay valid once the
    // environment changes.
    static void save(const char* name, std::optional<std::string>& slot) {
        if (const char* v = std::getenv(name)) slot = v;
    }
    static void restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) {
            setenv(name, slot->c_str(), 1);
        } else {
            // The variable did not exist before the test, so it is removed rather than set to an
            // empty text.
            unsetenv(name);
        }
    }
    std::optional<std::string> xdg_, home_;
};

TEST_F(DataDirEnv, FollowsXdgThenHome) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(default_data_dir(), fs::path("/data/xdg/vexmoor"));
    // A relative path in XDG_DATA_HOME is ignored, so the result is the same as with the variable
    // unset: the folder under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(default_data_dir(), fs::path("/home/player/.local/share/vexmoor"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(default_data_dir(), fs::path("/home/player/.local/share/vexmoor"));
    unsetenv("HOME");
    // With neither variable to go by, the test fixes only that some path is returned, not which
    // one.
    EXPECT_FALSE(default_data_dir().empty());
}

}  // namespace
}  // namespace platform
