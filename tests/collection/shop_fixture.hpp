#pragma once
// What the shop's scene tests stand on: a headless application (the kit's clock and the display
// loop bound to it), the generated menu and card atlases (loaded once per language for the whole
// program, so that buttons have their real sizes and touches land as they do on screen), a first
// save in a folder of the test's own, the catalogue order, and the platform's store and video
// replaced by ones the test drives. The shop scene is shown alone, as the menu hub would show it.
#include "collection/Kakin.hpp"
#include "collection/Shopping.hpp"
#include "collection/card_sort.hpp"
#include "collection/shop_random.hpp"
#include "scripted_random.hpp"
#include "tests/support/headless_world.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/asset_paths.hpp"
#include "app/save_store.hpp"
#include "kit/display_loop.hpp"
#include "kit/juggler.hpp"
#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/rewarded_video.hpp"
#include "platform/store_billing.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace shop_test {

inline std::string asset_dir() {
    const char* env = std::getenv("VEXMOOR_ASSET_DIR");
    return env && *env ? env : std::string(VEXMOOR_BUILD_DIR) + "/asset";
}

// A video service whose events the test fires.
class TestVideo final : public platform::RewardedVideo {
public:
    void start(std::string publisher) override {
        ++starts;
        this->publisher = std::move(publisher);
    }
    void fetch() override { ++fetches; }
    bool available() const override { return ready; }
    void show() override { ++shows; }
    void fire(Event e) { emit(e); }

    bool ready = false;
    int starts = 0, fetches = 0, shows = 0;
    std::string publisher;
};

using Managers = std::map<std::string, std::shared_ptr<platform::AssetManager>>;

// The generated atlases, by language, loaded on first use.
inline const Managers& loaded_atlases(bool english) {
    static std::map<bool, Managers> cache;
    auto& m = cache[english];
    if (m.empty()) {
        const std::pair<const char*, const char*> atlases[] = {
            {"asset_manager", "word_3"}, {"asset_manager_1", "tex_1"}, {"asset_manager_2", "tex_2"}};
        for (auto [manager, atlas] : atlases) {
            auto am = std::make_shared<platform::AssetManager>(manager);
            std::string error;
            EXPECT_TRUE(am->load_atlas(app::atlas_path(asset_dir(), english, atlas), &error)) << error;
            m[manager] = am;
        }
    }
    return m;
}

inline std::shared_ptr<platform::FontRegistry> loaded_fonts() {
    static auto fonts = [] {
        auto f = std::make_shared<platform::FontRegistry>();
        f->register_default_fonts(asset_dir());
        return f;
    }();
    return fonts;
}

class ShopTest : public ::testing::Test {
protected:
    // Software rendering, for the tests that read pixels.
    virtual bool drawn() const { return false; }
    virtual bool english() const { return false; }

    void SetUp() override {
        if (!std::filesystem::exists(app::atlas_path(asset_dir(), false, "tex_1")))
            GTEST_SKIP() << "no generated atlases under " << asset_dir();
        test_support::load_shipped_tables();
        english_before_ = app::S_d::english();
        app::S_d::set_english(english());
        platform::AppConfig cfg;
        cfg.mode = drawn() ? platform::RenderMode::software : platform::RenderMode::null;
        app_ = std::make_unique<platform::Application>(cfg);
        std::string error;
        ASSERT_TRUE(app_->open(&error)) << error;
        kit::bind_juggler(&app_->clock());
        kit::bind_display_loop(app_.get());
        const Managers& m = loaded_atlases(english());
        app::G_d::set_asset_manager(m.at("asset_manager"));
        app::G_d::set_asset_manager_1(m.at("asset_manager_1"));
        app::G_d::set_asset_manager_2(m.at("asset_manager_2"));
        app::G_d::set_fonts(loaded_fonts());
        app::S_d::prepare();
        save_dir_ = test_support::own_save_dir("shop_test");

        // The catalogue order, as the menu hub makes it at its start.
        collection::card_sort();

        app::Registration r;
        r.id = "QW3RTY";
        r.player_name = "Tester";
        r.starter.assign(app::S_d::card_data().size(), 0);
        app::save_store::write_first_save(app::first_save_values(r));

        store_ = std::make_shared<platform::StandinStore>(platform::StoreStandinMode::sandbox, app_->main_queue());
        app::S_d::set_store_billing(store_);
        video_ = std::make_shared<TestVideo>();
        app::S_d::set_rewarded_video(video_);
        random_ = std::make_shared<ScriptedRandom>(std::initializer_list<double>{}, 0.5);
        collection::set_shop_random(random_);
        app::S_d::set_kakin(nullptr);
        app::S_d::set_exe(false);
        app::S_d::set_video_ads(false);
        app::S_d::set_sound_stock("");
        app::S_d::set_for_trace({});
    }

    void TearDown() override {
        if (shop_) shop_->dispose();
        shop_.reset();
        app::S_d::set_kakin(nullptr);
        app::S_d::set_store_billing(nullptr);
        app::S_d::set_rewarded_video(nullptr);
        collection::set_shop_random(nullptr);
        app::S_d::set_exe(false);
        app::S_d::set_english(english_before_);
        kit::bind_display_loop(nullptr);
        if (app_) test_support::close_headless(app_, save_dir_);
    }

    // The shop on the stage, as the menu hub shows it.
    collection::Shopping& open_shop() {
        if (shop_) shop_->remove_from_parent(true);
        shop_ = std::make_shared<collection::Shopping>();
        app_->stage().add_child(shop_);
        return *shop_;
    }

    void set_saved(const std::string& key, nlohmann::json value) { app::S_d::save_data({{key, std::move(value)}}); }
    int saved_int(const std::string& key) { return app::S_d::load_data(key).value_or(0).get<int>(); }
    std::vector<int> saved_cards() { return app::S_d::load_data("card").value().get<std::vector<int>>(); }
    // Every card on sale owned `copies` times.
    void own_every_card(int copies) {
        std::vector<int> counts(app::S_d::card_data().size(), 0);
        for (std::size_t n = 0; n < counts.size(); ++n) {
            const int r = app::S_d::card_data()[n].i(15);
            if (r >= 0 && r <= 2) counts[n] = copies;
        }
        set_saved("card", counts);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step();
    }
    void seconds(double s) { frames(int(s * 50 + 0.5)); }

    static platform::Point centre_of(const platform::DisplayObject& o) {
        const platform::Rect r = o.bounds_in(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A press and release through the stage, one frame apart.
    void tap_at(platform::Point p, platform::Point release) {
        app_->pointer_down(p.x, p.y);
        frames(1);
        app_->pointer_up(release.x, release.y);
        frames(1);
    }
    void tap_at(platform::Point p) { tap_at(p, p); }
    void tap(const platform::DisplayObject& o) { tap_at(centre_of(o)); }
    void drag(std::vector<platform::Point> path) {
        app_->pointer_down(path.front().x, path.front().y);
        frames(1);
        for (std::size_t i = 1; i < path.size(); ++i) {
            app_->pointer_move(path[i].x, path[i].y);
            frames(1);
        }
        app_->pointer_up(path.back().x, path.back().y);
        frames(1);
    }

    collection::Buy_button& buy_button(const char* name) { return *shop_->s_buy_button(name); }
    platform::DisplayObject& button(const char* name) { return *shop_->s_button<platform::DisplayObject>(name); }

    // Some visible image under `root` shows the picture of `key` (menu or card atlas).
    static bool shows(const platform::DisplayObject& root, const std::string& key) {
        if (!root.visible()) return false;
        if (auto* image = dynamic_cast<const platform::Image*>(&root)) {
            for (const auto& m : {app::G_d::asset_manager_1(), app::G_d::asset_manager_2()})
                if (auto t = m->get_texture(key); t && t == image->texture()) return true;
            return false;
        }
        if (auto* c = dynamic_cast<const platform::Container*>(&root))
            for (const auto& child : c->children())
                if (shows(*child, key)) return true;
        return false;
    }

    bool trace_has(const std::string& part) {
        for (const auto& line : app::S_d::for_trace())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<platform::Application> app_;
    std::filesystem::path save_dir_;
    std::shared_ptr<collection::Shopping> shop_;
    std::shared_ptr<platform::StandinStore> store_;
    std::shared_ptr<TestVideo> video_;
    std::shared_ptr<ScriptedRandom> random_;
    bool english_before_ = false;
};

}  // namespace shop_test
