#pragma once
// What a driven battle stands on: a headless application with the null renderer whose clock the
// kit runs on, the embedded tables, the generated effect and board atlases when they are there (they
// give the effect clips their real lengths), a save folder of its own, and a stand-in for the menu
// hub. One world serves any number of battles in turn.
#include "battle/Shell.hpp"
#include "platform/application.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace drivers {

class World {
public:
    // asset_dir: the generated assets (empty: $VEXMOOR_ASSET_DIR); without them effects last one frame.
    explicit World(const std::string& asset_dir = "");
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    platform::Application& app() { return *app_; }
    battle::Shell& shell() { return *shell_; }
    bool atlases_loaded() const { return atlases_; }

private:
    std::unique_ptr<platform::Application> app_;
    std::unique_ptr<battle::Shell> shell_;
    std::filesystem::path save_dir_;
    bool atlases_ = false;
};

}  // namespace drivers
