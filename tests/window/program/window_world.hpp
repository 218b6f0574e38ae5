#pragma once
// What a battle in a real window stands on, set up as the game's executable sets up its own: the
// embedded tables, the four fonts, the generated atlases in the three managers of G_d, the kit's
// clock and particle descriptions, and a stand-in for the menu hub that only hands the scene
// back its start. There is no sound: nothing here listens.
#include "battle/Shell.hpp"
#include "platform/application.hpp"

#include <string>

namespace window_test {

// What every window program takes: --asset-dir DIR, --limit SECONDS, and --data-dir DIR when it
// keeps a save. False for anything else, or a missing value.
struct WindowOptions {
    std::string asset_dir;
    std::string data_dir;
    double limit_seconds = 45;
};
bool parse_window_options(int argc, char** argv, WindowOptions& options, bool takes_data_dir);

// Ends the program's run with code 1: the reason and the trace's last lines go to stderr.
void fail_window(platform::Application& app, const std::string& program, const std::string& why);

// The asset folder: the given one, else $VEXMOOR_ASSET_DIR, else asset/ beside the program.
std::string asset_dir_for(const std::string& given, const char* argv0);

// Fills S_d and G_d for a battle and binds the kit to the application's clock. False, with the
// reason, when the generated atlases are not there.
bool open_world(platform::Application& app, const std::string& asset_dir, std::string* why);
// Undoes open_world (the battle must be gone first).
void close_world();

// The menu hub as far as a battle started from this program needs one.
class WindowShell final : public battle::Shell {
public:
    explicit WindowShell(platform::Application& app) : app_(app) {}

    void load_ready() override {}
    void execution(bool, const std::optional<battle::IntList>&, bool) override;
    void battle_end() override;
    void send_emotion(int) override {}
    platform::MainQueue& main_queue() override { return app_.main_queue(); }

private:
    platform::Application& app_;
};

}  // namespace window_test
