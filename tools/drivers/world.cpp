/*
 * Builds the process-wide surroundings a battle reads (display thread, juggler clock, tables,
 * asset managers, save folder) and takes them down again. Because these are globals, worlds should
 * follow one another and not overlap. The constructor opens the application first, as the clock
 * and the shell come from it.
 */
#include "tools/drivers/world.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/asset_paths.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "kit/juggler.hpp"
#include "platform/asset_manager.hpp"

#include <unistd.h>

#include <cstdlib>

namespace drivers {

namespace {

// Drops everything the battle reports to its hub; only the main queue is real, and it is the
// application's own.
class DriverShell final : public battle::Shell {
public:
    explicit DriverShell(platform::Application& app) : app_(app) {}
    void load_ready() override {}
    void ready() override {}
    void send_marigan(const battle::IntList&) override {}
    void send_surrender() override {}
    void send_records(const battle::Log&, std::size_t) override {}
    void battle_end() override {}
    void send_emotion(int) override {}
    platform::MainQueue& main_queue() override { return app_.main_queue(); }

private:
    platform::Application& app_;
};

}  // namespace

World::World(const std::string& asset_dir) {
    platform::AppConfig config;
    config.mode = platform::RenderMode::null;
    app_ = std::make_unique<platform::Application>(config);
    app_->open();
    app::S_d::bind_display_thread();
    kit::bind_juggler(&app_->clock());
    shell_ = std::make_unique<DriverShell>(*app_);
    // The tables outlive a world, so a later one in the same process finds them filled and doesn't
    // parse them again.
    if (app::S_d::card_data().empty())
        app::S_d::set_tables(
            app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    std::string dir = asset_dir;
    if (dir.empty())
        if (const char* env = std::getenv("VEXMOOR_ASSET_DIR")) dir = env;
    auto effects = std::make_shared<platform::AssetManager>("asset_manager");
    auto menu = std::make_shared<platform::AssetManager>("asset_manager_1");
    auto board = std::make_shared<platform::AssetManager>("asset_manager_2");
    // True only when both atlases load; if the effect atlas fails, the board atlas is not tried.
    if (!dir.empty())
        atlases_ = effects->load_atlas(app::atlas_path(dir, app::S_d::english(), "effect")) &&
                   board->load_atlas(app::atlas_path(dir, app::S_d::english(), "tex_2"));
    app::G_d::set_asset_manager(effects);
    app::G_d::set_asset_manager_1(menu);
    app::G_d::set_asset_manager_2(board);
    // The process ID keeps drivers running side by side out of each other's saves.
    save_dir_ = std::filesystem::temp_directory_path() / ("vexmoor_drivers_" + std::to_string(::getpid()));
    std::filesystem::create_directories(save_dir_);
    app::save_store::set_data_dir(save_dir_);
}

World::~World() {
    // The globals let go of the managers and the clock before the application goes, and the save
    // store is closed before its folder is deleted. Only the world's own folder is removed, so a
    // data folder set later by the program stays. The error code keeps a failed removal from
    // throwing out of the destructor.
    app::G_d::set_asset_manager(nullptr);
    app::G_d::set_asset_manager_1(nullptr);
    app::G_d::set_asset_manager_2(nullptr);
    kit::bind_juggler(nullptr);
    app_.reset();
    app::save_store::close();
    std::error_code ec;
    std::filesystem::remove_all(save_dir_, ec);
}

}  // namespace drivers
