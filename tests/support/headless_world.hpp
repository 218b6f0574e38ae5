#pragma once
// What every headless scene test stands on: a null-rendered application whose clock the kit's
// animations run on, the three asset managers of G_d (empty, for the test to fill), and a save
// store in a folder of the test's own. One place, so that the suites set it up and take it down alike.
#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "kit/juggler.hpp"
#include "platform/application.hpp"
#include "platform/asset_manager.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace test_support {

using Managers = std::map<std::string, std::shared_ptr<platform::AssetManager>>;

// The shipped tables, parsed once for the whole program.
inline void load_shipped_tables() {
    if (app::S_d::card_data().empty())
        app::S_d::set_tables(
            app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
}

// Opens the application and binds the kit's clock to it; G_d gets three fresh managers.
inline void open_headless(std::unique_ptr<platform::Application>& app, Managers& managers) {
    platform::AppConfig cfg;
    cfg.mode = platform::RenderMode::null;
    app = std::make_unique<platform::Application>(cfg);
    std::string error;
    ASSERT_TRUE(app->open(&error)) << error;
    kit::bind_juggler(&app->clock());
    for (const char* name : {"asset_manager", "asset_manager_1", "asset_manager_2"})
        managers[name] = std::make_shared<platform::AssetManager>(name);
    app::G_d::set_asset_manager(managers["asset_manager"]);
    app::G_d::set_asset_manager_1(managers["asset_manager_1"]);
    app::G_d::set_asset_manager_2(managers["asset_manager_2"]);
}

// A save folder named after the running test, so parallel tests never share one.
inline std::filesystem::path own_save_dir(const std::string& prefix) {
    auto dir =
        std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    app::save_store::set_data_dir(dir);
    return dir;
}

// Undoes open_headless and own_save_dir.
inline void close_headless(std::unique_ptr<platform::Application>& app, const std::filesystem::path& save_dir) {
    app::G_d::set_asset_manager(nullptr);
    app::G_d::set_asset_manager_1(nullptr);
    app::G_d::set_asset_manager_2(nullptr);
    kit::bind_juggler(nullptr);
    app.reset();
    app::save_store::close();
    std::error_code ec;
    std::filesystem::remove_all(save_dir, ec);
}

}  // namespace test_support
