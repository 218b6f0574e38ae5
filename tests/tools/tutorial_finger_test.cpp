// The tutorial played headless through the real scene and engine by a scripted finger that does
// what each step asks, as a player would: it presses the next button once it takes a press, taps
// where the pointing finger rests, and drags from where the finger starts to where it travels
// (a card the step names is dragged from where it lies). From the first step to the result panel
// and the script's last line, in both builds. On the way each line is checked against what the player
// sees: it stays clear of the guide's face, and it names the monster the finger drags onto.
#include "tools/battle_tools/cpu_battle.hpp"
#include "tools/battle_tools/world.hpp"

#include "app/S_d.hpp"
#include "app/asset_paths.hpp"
#include "app/save_store.hpp"
#include "battle/Battle.hpp"
#include "battle/Emotion.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Monster_sprite.hpp"
#include "battle/board.hpp"
#include "battle/board_geometry.hpp"
#include "battle/start.hpp"
#include "engine/battle_engine.hpp"
#include "kit/Card.hpp"
#include "platform/random_source.hpp"
#include "platform/stage.hpp"
#include "platform/text_field.hpp"
#include "tests/support/tutorial_finger.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include <unistd.h>

namespace {

using app::S_d;
using battle::B_d;

class TutorialFingerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        platform::AppConfig config;
        config.mode = platform::RenderMode::null;
        app_ = std::make_unique<platform::Application>(config);
        std::string error;
        ASSERT_TRUE(app_->open(&error)) << error;
        // The finger touches pictures: they must have their sizes.
        const std::string assets = battle_tools::asset_dir_for("", ".");
        if (!std::filesystem::exists(app::atlas_path(assets, GetParam(), "tex_2")))
            GTEST_SKIP() << "no generated atlases under " << assets;
        ASSERT_TRUE(battle_tools::open_world(*app_, {assets, GetParam(), true}, &error)) << error;
        save_ = std::make_unique<battle_tools::ScratchSave>("tutorial_finger", GetParam());
    }
    void TearDown() override {
        if (!app_ || !save_) return;
        battle_tools::end_scene(scene_);
        S_d::set_tutorial(false);
        save_.reset();
        battle_tools::close_world();
        app_.reset();
    }

    // The line shown names the monster the finger drags onto: its name, or the word after its
    // epithet ("the Brigand" of the Moorland Brigand, 「追い剥ぎ」 of 荒野の追い剥ぎ).
    static std::string unnamed_target(const app::Row& row, platform::Point to) {
        for (int seat = 0; seat < 2; ++seat)
            for (int place = 0; place < 3; ++place) {
                if (!battle::area_hit(seat, place, int(to.x), int(to.y))) continue;
                auto monster = std::dynamic_pointer_cast<battle::Monster_sprite>(B_d::piece_at(seat, place));
                if (!monster) return {};
                const app::Row& card = S_d::card_data()[std::size_t(monster->card_number)];
                std::string name = S_d::english() ? card.s(4) : card.s(0);
                const std::string line = S_d::english() ? row.s(13) : row.s(0);
                const std::size_t cut = S_d::english() ? name.rfind(' ') : name.rfind("の");
                if (cut != std::string::npos) name = name.substr(cut + (S_d::english() ? 1 : std::string("の").size()));
                if (line.find(name) != std::string::npos) return {};
                return "the finger drags onto " + card.s(S_d::english() ? 4 : 0) + ", which \"" + line +
                       "\" does not name";
            }
        return {};
    }

    // The guide's line stays clear of the guide's face beside it.
    static std::string line_under_face() {
        auto top = battle::board::layer("taizi");
        auto* panel = top ? dynamic_cast<platform::Container*>(top->child_by_name("tutorial_panel")) : nullptr;
        auto* face = panel ? panel->child_by_name("hutu") : nullptr;
        if (!panel || !face) return "no tutorial panel";
        const auto face_box = face->bounds_in(face->stage());
        for (const auto& child : panel->children()) {
            auto field = std::dynamic_pointer_cast<platform::TextField>(child);
            if (!field || field->alpha() < 0.99 || field->text().empty()) continue;
            const auto text = field->text_bounds();
            const double right = field->bounds_in(field->stage()).x + text.x + text.width;
            if (right > face_box.x)
                return "\"" + field->text() + "\" runs under the face to x " + std::to_string(right);
            if (text.y + text.height > field->box_height()) return "\"" + field->text() + "\" is taller than its box";
        }
        return {};
    }

    // A card effect the script relies on that did not do what the next line says it did.
    static std::string missing_ability(int step) {
        if (step == 24 && B_d::piece_at(1, 1))
            return "the Flint Archer's Shout (ability 151) did not strike the guard facing it";
        if (step == 31 && B_d::piece_at(1, 0)) return "the Fire Bolt (ability 440) did not strike the brigand";
        return {};
    }

    // Plays the tutorial with the finger until the result panel stands; `each_frame` looks on after
    // every frame. False when it did not get there.
    bool play(const std::function<void()>& each_frame = nullptr) {
        S_d::set_tutorial(true);
        S_d::set_ai(true);
        S_d::set_replay(false);
        S_d::set_tumemasu(false);
        B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(3));
        battle::reset_state();
        battle::choose_cpu(1, 1);
        shell_ = std::make_unique<battle_tools::ToolShell>(*app_);
        scene_ = std::make_shared<battle::Battle>(*shell_, engine::make_engine);
        app_->stage().add_child(scene_);
        scene_->load_ready_2();

        test_support::TutorialFinger finger(app_->stage());
        finger.before_drag = [&](const app::Row& row, platform::Point to) {
            if (const auto why = unnamed_target(row, to); !why.empty())
                ADD_FAILURE() << "step " << scene_->tutorial_step_shown() << ": " << why;
        };
        int checked_face = -1;
        for (int frame = 0; frame < 80000; ++frame) {
            app_->step();
            if (each_frame) each_frame();
            if (auto panel = scene_->result_panel(); panel && panel->parent() && panel->scale_y() >= 1) return true;
            if (finger.busy()) {
                finger.play(*scene_);
                continue;
            }
            const int step = scene_->tutorial_step_shown();
            if (const auto why = missing_ability(step); !why.empty()) {
                ADD_FAILURE() << "step " << step << ": " << why;
                return false;
            }
            if (step != checked_face) {
                for (int i = 0; i < 20; ++i) app_->step();  // the line fades in
                checked_face = step;
                if (const auto why = line_under_face(); !why.empty()) ADD_FAILURE() << "step " << step << ": " << why;
                continue;
            }
            finger.play(*scene_);
        }
        return false;
    }
    std::string trace() const {
        std::string out;
        for (const auto& line : S_d::for_trace()) out += "\n  " + line;
        return out;
    }

    std::unique_ptr<platform::Application> app_;
    std::unique_ptr<battle_tools::ScratchSave> save_;
    std::unique_ptr<battle_tools::ToolShell> shell_;
    std::shared_ptr<battle::Battle> scene_;
};

TEST_P(TutorialFingerTest, AScriptedFingerPlaysTheTutorialToItsResult) {
    const int money = S_d::load_data("money")->get<int>();
    const bool done = play();
    ASSERT_TRUE(done) << "stopped at step " << scene_->tutorial_step_shown() << ", record " << B_d::now_phase()
                      << ", exe " << S_d::exe() << "; the trace:" << trace();
    EXPECT_EQ(scene_->losing_seat(), 1) << "the player wins the script";
    for (int i = 0; i < 100; ++i) app_->step();
    EXPECT_EQ(std::size_t(scene_->tutorial_step_shown()), S_d::tutorial_data().size() - 1)
        << "the last line speaks over the panel";
    EXPECT_EQ(S_d::load_data("archive")->at(3), 1);
    EXPECT_EQ(S_d::load_data("money")->get<int>(), money + 300);
    EXPECT_EQ(shell_->sent, 0);
}

// A step of the opponent's that asks for the next button (our table has none) shows its line but no
// button: a press would open the board in the opponent's turn.
TEST_P(TutorialFingerTest, AnOpponentsStepNeverOffersTheNextButton) {
    const app::Table shipped = S_d::tutorial_data();
    app::Table script = shipped;
    int marked = 0;
    for (auto& row : script)
        if (row.list(12).size() == 5 && row.list(12)[0] != 2) {
            row.cells[2] = 1;
            ++marked;
        }
    ASSERT_GT(marked, 3);
    S_d::set_tutorial_data(script);
    int offered = 0, opened = 0;
    const bool done = play([&] {
        if (B_d::now_phase() < 2 || B_d::turn_owner() == B_d::player() || B_d::end()) return;
        offered += scene_->tutorial_next_ready();
        opened += !S_d::exe();
    });
    S_d::set_tutorial_data(shipped);
    EXPECT_TRUE(done) << "stopped at step " << scene_->tutorial_step_shown() << trace();
    EXPECT_EQ(offered, 0) << "frames of the opponent's turn with the next button pressable";
    EXPECT_EQ(opened, 0) << "frames of the opponent's turn with the input lock open";
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, TutorialFingerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "English" : "Japanese"; });

}  // namespace
