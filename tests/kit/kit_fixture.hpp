#pragma once
// A headless application with the kit's clock bound to it, and the three asset managers of G_d
// filled with plain pictures of chosen sizes, each on its own pixels so that a drawn quad tells
// which picture it shows.
#include "kit/juggler.hpp"
#include "tests/support/drawn_quads.hpp"
#include "tests/support/headless_world.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "platform/application.hpp"
#include "platform/asset_manager.hpp"
#include "platform/render_support.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit_test {

using Drawn = test_support::Drawn;

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        english_ = app::S_d::english();
        test_support::open_headless(app_, managers_);
        if (HasFatalFailure()) return;
        save_dir_ = test_support::own_save_dir("kit_test");
    }

    void TearDown() override {
        app::S_d::set_english(english_);
        test_support::close_headless(app_, save_dir_);
    }

    // A picture of w x h in the named manager ("asset_manager", "asset_manager_1", "asset_manager_2").
    void add_picture(const std::string& manager, const std::string& key, int w, int h) {
        auto source = platform::TextureSource::solid(w, h, platform::Color::rgb(0xffffff));
        keys_[source.get()] = key;
        managers_[manager]->add_texture(key, platform::Texture::from_source(source));
    }
    void add_pictures(const std::string& manager, const std::vector<std::string>& keys, int w, int h) {
        for (const auto& k : keys) add_picture(manager, k, w, h);
    }
    // Ten digits prefix + 0..9 (and the minus sign when asked).
    void add_digits(const std::string& manager, const std::string& prefix, int w, int h, bool minus = true) {
        for (int d = 0; d < 10; ++d) add_picture(manager, prefix + std::to_string(d), w, h);
        if (minus) add_picture(manager, prefix + "minus", 20, 8);
    }

    // What the object draws, in its parent's space.
    std::vector<Drawn> drawn(platform::DisplayObject& object) { return test_support::drawn_quads(object, keys_); }
    std::vector<std::string> drawn_keys(platform::DisplayObject& object) {
        std::vector<std::string> keys;
        for (const auto& d : drawn(object)) keys.push_back(d.key);
        return keys;
    }

    std::vector<double> xs(platform::DisplayObject& object) {
        std::vector<double> v;
        for (auto& d : drawn(object)) v.push_back(d.x);
        return v;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->clock().advance_frame();
    }
    void seconds(double s) { frames(int(s * 50 + 0.5)); }

    platform::Clock& clock() { return app_->clock(); }
    platform::Application& application() { return *app_; }

    std::unique_ptr<platform::Application> app_;
    std::map<std::string, std::shared_ptr<platform::AssetManager>> managers_;
    std::map<const platform::TextureSource*, std::string> keys_;
    std::filesystem::path save_dir_;
    bool english_ = false;
};

}  // namespace kit_test
