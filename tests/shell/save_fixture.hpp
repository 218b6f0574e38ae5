#pragma once
// The account logic's tests stand on the shipped tables and a save store in a folder of their own;
// nothing is drawn.
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace shell_test {

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app::S_d::bind_display_thread();
        if (app::S_d::card_data().empty())
            app::S_d::set_tables(
                app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
        app::S_d::set_save_place("0");
        app::S_d::set_english(true);
        app::S_d::set_realtime_api("");
        app::S_d::set_realtime_secret("");
        dir_ =
            std::filesystem::temp_directory_path() / ("vexmoor_save_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        app::save_store::set_data_dir(dir_);
    }
    void TearDown() override {
        app::save_store::close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static nlohmann::json saved(const char* key) { return app::S_d::load_data(key).value_or(nlohmann::json()); }
    // Every slot's text, to show that nothing was written.
    static std::string slots() {
        std::string all;
        for (auto s : {app::SaveSlot::one, app::SaveSlot::two, app::SaveSlot::none})
            all += app::save_store::slot_text(s).value_or("<none>") + "|";
        return all;
    }

    std::filesystem::path dir_;
};

}  // namespace shell_test
