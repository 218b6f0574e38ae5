// Where the settings put the save store when no --data-dir is given.
#include "app/settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Keeps HOME and XDG_DATA_HOME as they were before each test and puts them back afterwards. The
// environment belongs to the whole process, so a changed value would otherwise reach the tests
// that run later.
class SettingsEnv : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = get("HOME");
        xdg_ = get("XDG_DATA_HOME");
    }
    void TearDown() override {
        put("HOME", home_);
        put("XDG_DATA_HOME", xdg_);
    }
    // Copies the text at once, since a later setenv may invalidate the pointer that getenv
    // returned. nullopt marks an unset variable, which is not the same as an empty one.
    static std::optional<std::string> get(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    // A variable that was unset is removed again rather than set to an empty string. The 1 makes
    // setenv overwrite the test's value.
    static void put(const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> home_, xdg_;
};

// A relative XDG_DATA_HOME is invalid: the saves must not move with the working directory.
TEST_F(SettingsEnv, DefaultDataDirIgnoresARelativeXdgDataHome) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(app::default_data_dir(), "/home/player/.local/share/vexmoor");
    // An absolute path does win over HOME, with the same vexmoor directory appended.
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(app::default_data_dir(), "/data/xdg/vexmoor");
}

}  // namespace

namespace {

// Closes the file before returning, so the reader sees the full text. Mode "w" truncates, which
// lets each case reuse one name without remnants of a longer earlier text.
std::string write_settings(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

TEST(SettingsFile, ReadsValuesAndRefusesMalformedOnes) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The valid text must stay first, because cases[0] is read again after the loop to check its
    // values.
    const Case cases[] = {
        {R"({"server": "http://example.test/", "lang": "ja", "size": "540x960", "config": {"7": "k", "13": "M"}})",
         true},
        {R"({"lang": "fr"})", false},
        {R"({"size": "big"})", false},
        {R"({"config": {"seven": "k"}})", false},
        {R"({"config": {"7": 5}})", false},
        {R"({"store": "paypal"})", false},
        {R"({"video": "always"})", false},
        {R"([1, 2])", false},
        {"not json", false},
        // Good values before the bad one are not taken either: the file is ignored whole.
        {R"({"server": "http://half.test/", "store": "cancel", "config": {"7": "k"}, "size": "big"})", false},
        {R"({"data_dir": "/elsewhere", "sound": false, "lang": "ja", "video": "always"})", false},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that the comparison with a default Settings detects even a
        // single value taken from a refused file.
        app::Settings s;
        auto r = app::read_settings_file(write_settings("vexmoor_settings.json", c.text), s);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (!c.ok) EXPECT_TRUE(s == app::Settings{}) << "a refused file changed the settings: " << c.text;
    }
    app::Settings s;
    ASSERT_TRUE(app::read_settings_file(write_settings("vexmoor_settings.json", cases[0].text), s).ok);
    EXPECT_EQ(s.domain, "http://example.test/");
    EXPECT_FALSE(s.english);
    EXPECT_EQ(s.screen_width, 540);
    // JSON object keys are strings, yet the map is keyed by integers: "7" becomes 7, and "seven"
    // above is refused.
    EXPECT_EQ(s.config_text.at(7), "k");
    EXPECT_EQ(s.config_text.at(13), "M");
    // The stand-ins: a sandbox store and no video unless a setting says otherwise.
    EXPECT_EQ(s.store, "sandbox");
    EXPECT_EQ(s.video, "none");
    // Read into the same s, so store and video replace the values already there.
    ASSERT_TRUE(app::read_settings_file(
                    write_settings("vexmoor_settings.json", R"({"store": "owned", "video": "complete"})"), s)
                    .ok);
    EXPECT_EQ(s.store, "owned");
    EXPECT_EQ(s.video, "complete");
    // A missing file changes nothing.
    app::Settings untouched;
    EXPECT_TRUE(app::read_settings_file("/nonexistent/vexmoor.json", untouched).ok);
    EXPECT_TRUE(untouched.english);
}

// Both successful calls fill the same s, one after the other. Each faulty list gets its own
// Settings.
TEST(CommandLine, OptionsAndTheirErrors) {
    app::Settings s;
    EXPECT_TRUE(app::parse_command_line({"--headless", "--frames", "60", "--size", "1080x1920", "--lang", "ja"}, s).ok);
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.frames, 60);
    EXPECT_EQ(s.screen_height, 1920);
    EXPECT_FALSE(s.english);
    EXPECT_TRUE(app::parse_command_line({"--store", "cancel", "--video", "close"}, s).ok);
    EXPECT_EQ(s.store, "cancel");
    EXPECT_EQ(s.video, "close");
    // The first element spells out its type because the loop deduces the list's element type from
    // it; the bare braces after it give none. 10x10 has the right shape but is refused all the
    // same.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--frames"},
                                         {"--frames", "x"},
                                         {"--size", "10x10"},
                                         {"--screenshot"},
                                         {"--what"},
                                         {"--store", "free"},
                                         {"--video"}}) {
        app::Settings t;
        EXPECT_FALSE(app::parse_command_line(bad, t).ok) << bad[0];
    }
    app::Settings h;
    EXPECT_TRUE(app::parse_command_line({"--help"}, h).help);
}

}  // namespace
