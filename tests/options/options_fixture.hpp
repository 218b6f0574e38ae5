/*
 * Carries a test of the options screen from a prepared save, through touches, to what the screen
 * did. SetUp opens the application and writes the first save; the test then changes saved data,
 * calls build() for the hub, tabs and scene, and drives them with tap, touch_at and the frame
 * helpers. Frames advance only inside those helpers. What the screen asks of the outside lands in
 * FakeHub and FakeSharing, whose records the test reads and whose kept callbacks it can fire. The
 * S_d and G_d settings belong to the whole process, so TearDown restores or clears those that
 * would reach the next test.
 */
#pragma once
// The options screen on a headless application with the generated menu atlas of the build's language,
// the embedded fonts and tables, a first save of the test's own, and a hub that records what the screen
// asks of it. Touches go in through the application's pointer, as the window's mouse does.
#include "tests/support/headless_world.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/asset_paths.hpp"
#include "app/save_store.hpp"
#include "kit/juggler.hpp"
#include "options/Optioning.hpp"
#include "platform/asset_manager.hpp"
#include "platform/font.hpp"
#include "platform/touch.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace options_test {

using app::S_d;
using nlohmann::json;

// A variable that is set but empty counts as unset, and the build directory's own assets are used.
inline std::string asset_dir() {
    const char* env = std::getenv("VEXMOOR_ASSET_DIR");
    return env && *env ? env : std::string(VEXMOOR_BUILD_DIR) + "/asset";
}

// The menu atlas of a language, loaded once for the whole program.
inline std::shared_ptr<platform::AssetManager> menu_atlas(bool english) {
    // One slot per language, filled at its first use and kept until the program ends. A failed
    // load marks the running test as failed, returns null and leaves the slot empty, so the next
    // call tries again.
    static std::shared_ptr<platform::AssetManager> loaded[2];
    auto& am = loaded[english ? 1 : 0];
    if (!am) {
        am = std::make_shared<platform::AssetManager>("asset_manager_1");
        std::string error;
        if (!am->load_atlas(app::atlas_path(asset_dir(), english, "tex_1"), &error)) {
            ADD_FAILURE() << error;
            am = nullptr;
        }
    }
    return am;
}

// A sharing service whose sheet and dialog answer as the test says.
class FakeSharing : public platform::Sharing {
public:
    bool tweet_available = true;
    bool supported = true;
    bool signed_in = false;
    std::vector<std::string> tweets;
    std::vector<std::string> app_ids;
    // The three callbacks are only stored: no outcome reaches the screen until the test calls one,
    // and a newer request replaces the callback of the one before.
    std::function<void(platform::ShareOutcome)> tweet_done;
    std::function<void(platform::SignInEvent)> listener;
    std::function<void(platform::ShareOutcome)> share_done;
    int sign_ins = 0;

    bool tweet_sheet_available() const override { return tweet_available; }
    void tweet(const std::string& text, std::function<void(platform::ShareOutcome)> done) override {
        tweets.push_back(text);
        tweet_done = std::move(done);
    }
    bool social_supported() const override { return supported; }
    void social_init(const std::string& app_id, std::function<void(platform::SignInEvent)> l) override {
        app_ids.push_back(app_id);
        listener = std::move(l);
    }
    bool social_signed_in() const override { return signed_in; }
    // Only counts the request. signed_in stays as it was, so a test that wants a completed sign-in
    // sets it and calls listener itself.
    void social_sign_in(const std::vector<std::string>&) override { ++sign_ins; }
    void social_share(const std::string&, const std::string&, const std::string&,
                      std::function<void(platform::ShareOutcome)> done) override {
        share_done = std::move(done);
    }
};

class FakeHub : public options::Hub {
public:
    FakeHub(platform::Application& app, const std::string& server)
        : http(server, app.main_queue()), line(std::make_shared<kit::Pixels>(false, "now connecting")) {}

    std::shared_ptr<kit::Pixels> connecting_line() override { return line; }
    platform::HttpClient& game_server() override { return http; }
    void battle_start() override { ++battle_starts; }
    bool open_url(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    platform::Sharing& sharing() override { return share; }

    platform::HttpClient http;
    std::shared_ptr<kit::Pixels> line;
    FakeSharing share;
    int battle_starts = 0;
    std::vector<std::string> urls;
};

class OptionsTest : public ::testing::Test {
protected:
    // A skip or a failed open returns early, yet TearDown still runs; that is why it tests scene_
    // and app_ before using them.
    void SetUp() override {
        if (!std::filesystem::exists(app::atlas_path(asset_dir(), true, "tex_1")))
            GTEST_SKIP() << "no generated atlases under " << asset_dir();
        test_support::load_shipped_tables();
        // Noted before set_language(true) below changes the flag, for TearDown to put back.
        english_ = S_d::english();
        plathome_ = S_d::plathome();
        platform::AppConfig cfg;
        cfg.mode = render_mode();
        app_ = std::make_unique<platform::Application>(cfg);
        std::string error;
        ASSERT_TRUE(app_->open(&error)) << error;
        kit::bind_juggler(&app_->clock());
        S_d::bind_display_thread();
        auto fonts = std::make_shared<platform::FontRegistry>();
        fonts->register_default_fonts(asset_dir());
        app::G_d::set_fonts(fonts);
        save_dir_ = test_support::own_save_dir("options_test");
        set_language(true);
        app::Registration r;
        r.id = "Qa3kT9";
        r.player_name = "Mira";
        // One zero for each row of the card table, so the tables must be loaded before this.
        r.starter.assign(S_d::card_data().size(), 0);
        r.english = true;
        app::save_store::write_first_save(app::first_save_values(r));
        S_d::set_exe(false);
        S_d::set_facebook(false);
        S_d::set_replay(false);
        S_d::set_sound_stock("");
    }

    void TearDown() override {
        // The scene was built on the hub, and the hub's client on the application's queue, so they
        // are taken down in that order: scene, hub, application.
        if (scene_) scene_->dispose();
        scene_.reset();
        hub_.reset();
        tabs_ = {};
        S_d::set_english(english_);
        S_d::set_plathome(plathome_);
        S_d::set_exe(false);
        S_d::set_sound_managers(nullptr);
        S_d::set_replay(false);
        S_d::set_replay_A(json::array());
        app::G_d::set_fonts(nullptr);
        if (app_) test_support::close_headless(app_, save_dir_);
        app::G_d::set_asset_manager_1(nullptr);
        S_d::unbind_display_thread();
    }

    // Screenshots take the software renderer; everything else draws nothing.
    virtual platform::RenderMode render_mode() const { return platform::RenderMode::null; }

    void set_language(bool english) {
        S_d::set_english(english);
        app::G_d::set_asset_manager_1(menu_atlas(english));
    }

    // The scene as the hub builds it, on the stage, with the hub's four tabs.
    options::Optioning& build(const std::string& server = "http://127.0.0.1:9/") {
        // The hub outlives a second build(): its records carry on, and a server named in the later
        // call has no effect.
        if (!hub_) hub_ = std::make_unique<FakeHub>(*app_, server);
        tabs_ = {};
        // The order counts: the tests reach the option tab and its badges as tabs()[3].
        for (const char* tab : {"battle", "deck_make", "shop", "option"}) {
            auto t = std::make_shared<kit::Menu_button>(tab);
            t->set_name(std::string("menu_") + tab);
            tabs_.push_back(t);
        }
        scene_ = std::make_shared<options::Optioning>(tabs_, *hub_);
        app_->stage().add_child(scene_);
        return *scene_;
    }
    options::Optioning& scene() { return *scene_; }
    FakeHub& hub() { return *hub_; }
    const kit::Registry<kit::Menu_button>& tabs() const { return tabs_; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step();
    }
    // Fifty frames make a second, rounded to the nearest frame: 0.7 gives 35 and 0.25 gives 13.
    void seconds(double s) { frames(int(s * 50 + 0.5)); }
    // Frames until the condition holds, for answers from the server's threads: bounded in wall time.
    bool frames_until(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the first frame, so one that already holds costs none.
        // The short sleep gives the server's threads time to answer between frames.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app_->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The first object of that name below the scene that is on the display.
    platform::DisplayObject* find(const std::string& name, platform::DisplayObject* from = nullptr) {
        platform::DisplayObject* root = from ? from : scene_.get();
        // An object is tested before its children and earlier children before later ones, so the
        // first match wins where names repeat. Passing a row as `from` keeps the search inside
        // that row.
        if (root->name() == name && root->is_on_stage()) return root;
        if (auto* c = dynamic_cast<platform::Container*>(root))
            for (const auto& child : c->children())
                if (auto* hit = find(name, child.get())) return hit;
        return nullptr;
    }
    platform::Point centre_of(platform::DisplayObject& object) {
        const platform::Rect r = object.bounds_in(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A press and a release one frame later, at the point; `held` frames between them.
    void touch_at(platform::Point p, int held = 1, platform::Point end = {-1, -1}) {
        app_->pointer_down(p.x, p.y);
        frames(held);
        // A negative x in `end` means no move. Otherwise the finger moves after the held frames
        // and lifts at the new point with no frame between.
        if (end.x >= 0) {
            app_->pointer_move(end.x, end.y);
            p = end;
        }
        app_->pointer_up(p.x, p.y);
        frames(1);
    }
    // Taps the named control and lets the slides it starts finish.
    void tap(const std::string& name, double settle = 0.7) {
        auto* control = find(name);
        // A fatal assertion leaves only this function: the test is marked as failed but carries on
        // after the tap.
        ASSERT_NE(control, nullptr) << name << " is not on the display";
        touch_at(centre_of(*control));
        seconds(settle);
    }

    std::unique_ptr<platform::Application> app_;
    std::filesystem::path save_dir_;
    std::unique_ptr<FakeHub> hub_;
    kit::Registry<kit::Menu_button> tabs_;
    std::shared_ptr<options::Optioning> scene_;
    bool english_ = false;
    std::string plathome_;
};

}  // namespace options_test
