#pragma once
// What a battle outside the game's own start-up stands on, set up as the game's executable sets up
// its own: the embedded tables, the four fonts, the generated atlases in the three managers of G_d,
// the kit's clock and particle descriptions. The window test's program, the replay runner and the
// determinism soak open the same world.
#include "platform/application.hpp"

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

}  // namespace battle_tools
