// Where the settings put the save store when no --data-dir is given.
#include "app/settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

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
    static std::optional<std::string> get(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void put(const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    }
    std::optional<std::string> home_, xdg_;
};

// A relative XDG_DATA_HOME is invalid: the saves must not move with the working directory.
TEST_F(SettingsEnv, DefaultDataDirIgnoresARelativeXdgDataHome) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(app::default_data_dir(), "/home/player/.local/share/vexmoor");
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(app::default_data_dir(), "/data/xdg/vexmoor");
}

}  // namespace
