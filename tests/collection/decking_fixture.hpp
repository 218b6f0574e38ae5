/*
 * Drives the deck editor scene from a test and reads the outcome back from the scene or the save.
 * A test calls open() first, which builds the application, the shared resources and the save, and
 * then make(), which puts the scene on the stage. Pointer helpers feed the input, and nothing
 * moves on until frames() or seconds() steps the application. The language, fonts and effects are
 * global state, so TearDown() puts them back for the next test. Atlases are the exception: they
 * stay loaded between tests.
 */
#pragma once
// The deck editor on a headless application with the generated atlases and fonts, the shipped tables in
// catalogue order and a fresh save: the starter deck in slot 0 and two copies of every card owned. Input
// is real pointer input through the stage, time is whole frames of the clock; tests skip where the
// generated assets are missing.
#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/asset_paths.hpp"
#include "app/save_store.hpp"
#include "collection/Decking.hpp"
#include "collection/card_sort.hpp"
#include "collection/deck_store.hpp"
#include "kit/juggler.hpp"
#include "platform/application.hpp"
#include "platform/asset_manager.hpp"
#include "platform/font.hpp"
#include "tests/support/headless_world.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace decking_test {

using app::G_d;
using app::S_d;
using nlohmann::json;

inline std::string asset_dir() {
    // The environment variable wins when it is set and not empty; otherwise the assets are looked
    // for under the build directory.
    const char* env = std::getenv("VEXMOOR_ASSET_DIR");
    return env && *env ? env : std::string(VEXMOOR_BUILD_DIR) + "/asset";
}

// The starter deck: ruby, red and grey, one red soul card.
inline std::vector<int> starter_counts() {
    // Needs the card tables loaded, because the list is as long as the card table. Twelve pairs
    // and a single card give a complete deck of 25.
    std::vector<int> counts(S_d::card_data().size(), 0);
    for (int c : {73, 250, 195, 249, 59, 226, 123, 5, 7, 9, 340, 100}) counts[std::size_t(c)] = 2;
    counts[29] = 1;
    return counts;
}

class DeckingTest : public ::testing::Test {
protected:
    // The atlases are large: each language's are read once for the whole program.
    struct Managers {
        std::shared_ptr<platform::AssetManager> words, menu, cards;
    };
    static Managers& managers(bool english) {
        // Filled on the first use of a language and kept until the program ends. Map entries do
        // not move, so the returned reference stays good when the other language is added.
        static std::map<bool, Managers> loaded;
        auto it = loaded.find(english);
        if (it != loaded.end()) return it->second;
        auto load = [&](const char* name, std::initializer_list<const char*> atlases) {
            auto am = std::make_shared<platform::AssetManager>(name);
            for (const char* atlas : atlases) {
                std::string error;
                EXPECT_TRUE(am->load_atlas(app::atlas_path(asset_dir(), english, atlas), &error)) << error;
            }
            return am;
        };
        Managers m{load("asset_manager", {"word_3", "text_3"}), load("asset_manager_1", {"tex_1"}),
                   load("asset_manager_2", {"tex_2"})};
        return loaded.emplace(english, m).first->second;
    }

    void open(bool english = true, bool software = false) {
        // This skip, like the ASSERT further down, returns from open() only. The calling test runs
        // on unless it checks for it, and opened_ is still false then.
        if (!std::filesystem::exists(app::atlas_path(asset_dir(), english, "tex_1")))
            GTEST_SKIP() << "no generated atlases under " << asset_dir();
        test_support::load_shipped_tables();
        // Must be read before the language is switched, as TearDown() restores it.
        english_ = S_d::english();
        S_d::set_english(english);
        collection::card_sort();
        platform::AppConfig cfg;
        cfg.mode = software ? platform::RenderMode::software : platform::RenderMode::null;
        app_ = std::make_unique<platform::Application>(cfg);
        std::string error;
        ASSERT_TRUE(app_->open(&error)) << error;
        // Ties the kit's animations to this application's clock, so they advance with the frames
        // the test steps.
        kit::bind_juggler(&app_->clock());
        auto fonts = std::make_shared<platform::FontRegistry>();
        fonts->register_default_fonts(asset_dir());
        G_d::set_fonts(fonts);
        Managers& m = managers(english);
        G_d::set_asset_manager(m.words);
        G_d::set_asset_manager_1(m.menu);
        G_d::set_asset_manager_2(m.cards);
        S_d::prepare();
        save_dir_ = test_support::own_save_dir("decking");
        const std::size_t n = S_d::card_data().size();
        app::save_store::write_first_save(app::first_save_values(
            {.id = "Q2w3E4", .player_name = "T", .starter = starter_counts(), .english = english}));
        // Read back, changed in one entry and saved whole, so that the other entries keep what the
        // first save gave them.
        json archive = *S_d::load_data("archive");
        archive[4] = 1;
        // Registration leaves show_all on; here it starts off.
        S_d::save_data({{"card", std::vector<int>(n, 2)}, {"archive", archive}, {"show_all", false}});
        S_d::set_exe(false);
        S_d::set_sound_stock("");
        // Set last, so that TearDown() undoes only a set-up that was completed.
        opened_ = true;
    }

    void TearDown() override {
        // The scene goes first, while the application and its stage still exist: off the stage,
        // then disposed, then released.
        if (scene_) {
            scene_->remove_from_parent();
            scene_->dispose();
            scene_.reset();
        }
        if (!opened_) return;
        S_d::set_exe(false);
        S_d::set_english(english_);
        // These globals outlive the fixture and would carry this test's objects into the next one.
        G_d::set_text_effect(nullptr);
        G_d::set_text_effect_2(nullptr);
        G_d::set_text2_effect(nullptr);
        G_d::set_fonts(nullptr);
        S_d::set_random(nullptr);
        test_support::close_headless(app_, save_dir_);
    }

    // Needs open() before it, since the scene is added to the application's stage. The fixture
    // shares ownership with the stage, so the returned reference lasts until TearDown() unless
    // make() is called again.
    collection::Decking& make() {
        scene_ = std::make_shared<collection::Decking>();
        app_->stage().add_child(scene_);
        return *scene_;
    }
    collection::Decking& scene() { return *scene_; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step();
    }
    // Fifty frames make a second. The added 0.5 rounds to the nearest frame, so that 0.7 seconds
    // gives 35 frames even if the product comes out slightly below 35.
    void seconds(double s) { frames(int(s * 50 + 0.5)); }

    // Pointer input in stage coordinates (the headless screen is the design screen).
    void down(double x, double y) { app_->pointer_down(x, y); }
    void move(double x, double y) { app_->pointer_move(x, y); }
    void up(double x, double y) { app_->pointer_up(x, y); }
    // The frames between press and release let the scene see the pointer down. None run after the
    // release, so the caller steps on to see the effect.
    void tap(platform::Point p, int held_frames = 2) {
        down(p.x, p.y);
        frames(held_frames);
        up(p.x, p.y);
    }
    // A press held for the time without moving, then a wait for what it opened.
    void hold(platform::Point p, double seconds_held, double wait = 0.6) {
        down(p.x, p.y);
        seconds(seconds_held);
        up(p.x, p.y);
        seconds(wait);
    }
    // Moves in equal parts with a frame before each: from x 100 to 200 in 5 steps the pointer
    // passes 120, 140, 160, 180 and 200. One more frame runs before the release, six in all. With
    // steps below 1 there is no movement before the release.
    void drag(platform::Point from, platform::Point to, int steps = 5) {
        down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        }
        frames(1);
        up(to.x, to.y);
    }
    // Taps a control and lets its animation end.
    void tap_and_settle(const platform::DisplayObject& o, double wait = 0.7) {
        tap(centre(o));
        seconds(wait);
    }

    static platform::Point centre(const platform::DisplayObject& o) {
        const platform::Rect r = o.bounds_in(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Buttons are searched before images, so a name used for both gives the button.
    platform::DisplayObject& control(const std::string& name) {
        auto b = scene().s_button<platform::DisplayObject>(name);
        if (!b) b = scene().s_image<platform::DisplayObject>(name);
        EXPECT_TRUE(b) << name;
        return *b;
    }

    json saved_deck() { return *S_d::load_data("deck"); }
    int deck_number() { return S_d::load_data("deck_number")->get<int>(); }
    int position_of(int card) {
        const auto& n = S_d::card_data_number();
        return int(std::find(n.begin(), n.end(), card) - n.begin());
    }
    // The first card of a colour, with or without soul, that the collection lists.
    int card_of(const std::string& colour, bool soul, int skip = 0) {
        const app::Table& cards = S_d::card_data();
        // The test of skip stands last, so only matching cards count it down: skip 2 returns the
        // third match. With too few matches the result is -1, which must not be used as an index.
        for (std::size_t k = 0; k < cards.size(); ++k)
            if (cards[k].s(1) == colour && (cards[k].i(5) != 0) == soul && cards[k].i(15) >= 0 && skip-- == 0)
                return int(k);
        return -1;
    }
    // Also makes the slot the chosen deck, whether or not its cards form a complete one. The other
    // slots are written back as they were read.
    void save_slot(int slot, int jewel, const std::vector<int>& counts, const std::string& name = "") {
        json deck = saved_deck();
        deck[std::size_t(slot)] = json::array({jewel, counts, name});
        S_d::save_data({{"deck", deck}, {"deck_number", slot}});
    }

    std::unique_ptr<platform::Application> app_;
    std::shared_ptr<collection::Decking> scene_;
    std::filesystem::path save_dir_;
    bool english_ = false;
    bool opened_ = false;
};

}  // namespace decking_test
