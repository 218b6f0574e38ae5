#pragma once
// What a battle outside the game's own start-up stands on, set up as the game's executable sets up
// its own: the embedded tables, the four fonts, the generated atlases in the three managers of G_d,
// the kit's clock and particle descriptions. The window test's program, the replay runner and the
// determinism soak open the same world.
#include "battle/Shell.hpp"
#include "platform/application.hpp"

#include <filesystem>
#include <string>

namespace battle_tools {

// The asset folder: the given one, else $VEXMOOR_ASSET_DIR, else asset/ beside the program.
std::string asset_dir_for(const std::string& given, const char* argv0);

struct WorldOptions {
    std::string asset_dir;
    bool english = true;
    // Without the atlases a headless run still plays (its pictures are empty); a window needs them.
    bool atlases_required = true;
};

// Fills S_d and G_d for a battle and binds the kit to the application's clock. False, with the
// reason, when the atlases are required and not there.
bool open_world(platform::Application& app, const WorldOptions& options, std::string* why);
// Undoes open_world (the battle must be gone first).
void close_world();

// The menu hub for programs that drive the battle scene themselves: an online scene's "ready" finds
// its peer ready too (the program then calls game_start), what the battle sends is counted, and
// whether it asked to be left.
class ToolShell final : public battle::Shell {
public:
    explicit ToolShell(platform::Application& app) : app_(app) {}
    void load_ready() override {}
    void ready() override { is_ready = true; }
    void send_marigan(const battle::IntList&) override { ++sent; }
    void send_surrender() override { ++sent; }
    void send_records(const battle::Log&, std::size_t) override { ++sent; }
    void battle_end() override { ++left; }
    void send_emotion(int) override { ++sent; }
    void close_connection() override {}
    platform::MainQueue& main_queue() override { return app_.main_queue(); }

    bool is_ready = false;
    int sent = 0;
    int left = 0;

private:
    platform::Application& app_;
};

// A save store of its own in a temporary folder, with a first save, for what a battle's end writes;
// the folder goes with it.
class ScratchSave {
public:
    ScratchSave(const std::string& name, bool english = true);
    ~ScratchSave();
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;

private:
    std::filesystem::path dir_;
};

}  // namespace battle_tools
