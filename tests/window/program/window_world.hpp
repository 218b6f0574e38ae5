#pragma once
// What a battle in a real window stands on, set up as the game's executable sets up its own: the
// embedded tables, the four fonts, the generated atlases in the three managers of G_d, the kit's
// clock and particle descriptions, and a stand-in for the menu hub that only hands the scene
// back its start. There is no sound: nothing here listens.
#include "battle/Shell.hpp"
#include "platform/application.hpp"

#include <functional>
#include <string>

namespace window_test {

// What the window programs take on their command line: --asset-dir DIR, --limit SECONDS, --lang en|ja
// and, for a program that keeps a save, --save-dir DIR (then required).
struct WindowOptions {
    std::string asset_dir;
    std::string save_dir;
    double limit_seconds = 45;
    bool english = true;
    bool surrender = false;  // --surrender: the battle window's option-menu scenario
    bool zoom = false;       // --zoom: the battle window's card zoom and stamp opener
};
bool parse_window_options(int argc, char** argv, WindowOptions& o, bool takes_save_dir);

// The asset folder: the given one, else $VEXMOOR_ASSET_DIR, else asset/ beside the program.
std::string asset_dir_for(const std::string& given, const char* argv0);

// Fills S_d and G_d for a battle and binds the kit to the application's clock (the English build
// unless told; tools/battle_tools/world.hpp). False, with the reason, when the generated atlases are
// not there.
bool open_world(platform::Application& app, const std::string& asset_dir, std::string* why, bool english = true);
// Undoes open_world (the battle must be gone first).
void close_world();
// The program's window opened and the world set up on it; false, the reason said on the error output
// ("<program>: <why>") and the world closed again, when either fails.
bool open_window(platform::Application& app, const std::string& asset_dir, const char* program, bool english = true);
// The program gives up: the reason and the game's trace on the error output, and the application quits
// with exit code 1.
void fail_program(platform::Application& app, const char* program, const std::string& why);

// The menu hub as far as a battle started from this program needs one.
class WindowShell final : public battle::Shell {
public:
    explicit WindowShell(platform::Application& app) : app_(app) {}

    void load_ready() override {}
    void execution(bool, const std::optional<battle::IntList>&, bool) override;
    void battle_end() override;
    void send_emotion(int) override {}
    void close_connection() override { ++sent; }
    platform::MainQueue& main_queue() override { return app_.main_queue(); }

    // What the battle sent or asked of the network (a CPU battle asks nothing).
    int sent = 0;
    // Leaving the battle: unset, leaving is a failure of the program (exit 1).
    std::function<void()> on_battle_end;

private:
    platform::Application& app_;
};

}  // namespace window_test
