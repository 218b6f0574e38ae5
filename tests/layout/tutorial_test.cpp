// The layout of every step of the tutorial in both languages, started from the set-up screen's offer on
// the real hub and played by a finger that does what each step asks: each step is looked at once it
// stands (its next button takes a press, or its pointing finger rests), and so is the result panel.
#include "layout_world.hpp"

#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Emotion.hpp"
#include "battle/board.hpp"
#include "kit/Card.hpp"
#include "tests/support/finger.hpp"

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;

class Tutorial : public layout_test::LayoutWorld {
protected:
    // Where the card the step names lies, else where the pointing finger starts.
    static platform::Point start_of(const app::Row& row, platform::Point finger) {
        const int only = row.i(9);
        if (only != 999 && only != 0) {
            const int at = B_d::detect_hand_card(only, B_d::player());
            if (at >= 0) return centre(*B_d::hand_A[std::size_t(B_d::player())][std::size_t(at)]);
        }
        return finger;
    }
};

TEST_P(Tutorial, EveryStepAndTheResult) {
    ASSERT_TRUE(reach_hub([] {
        json archive = S_d::load_data("archive").value();
        archive[3] = 0;
        S_d::save_data({{"archive", archive}});
    }));
    frames(100);
    tap_object(control("tutorial_0"));
    ASSERT_TRUE(
        run_until([&] { return std::dynamic_pointer_cast<battle::Battle>(top_->hub()->mode_A[0]) != nullptr; }, 200));
    auto scene = std::dynamic_pointer_cast<battle::Battle>(top_->hub()->mode_A[0]);

    test_support::Finger finger(app_->stage());
    const auto& steps = S_d::tutorial_data();
    int acted_on = -2, idle = 0, looked = -1;
    bool done = false;
    for (int frame = 0; frame < 80000 && !done; ++frame) {
        app_->step();
        if (auto panel = scene->result_panel(); panel && panel->parent() && panel->scale_y() >= 1) done = true;
        if (finger.busy()) {
            finger.step();
            continue;
        }
        const int step = scene->tutorial_step_shown();
        auto yubi = battle::board::image("yubi");
        const bool finger_rests = yubi && yubi->alpha() >= 0.99;
        if (step > looked && (scene->tutorial_next_ready() || finger_rests)) {
            frames(10);
            look("tutorial_step_" + std::to_string(step));
            looked = step;
        }
        if (scene->tutorial_next_ready()) {
            finger.tap(centre(*B_d::emotion_button_A[0]));
            acted_on = -2;
            continue;
        }
        if (step < 0 || std::size_t(step) >= steps.size()) continue;
        const auto& row = steps[std::size_t(step)];
        const auto& at = row.list(3);
        const bool open = (!S_d::exe() || step == 7) && row.i(2) != 1;
        if (at.size() < 2 || !finger_rests || !open) {
            idle = 0;
            continue;
        }
        if (acted_on == step && ++idle < 600) continue;
        acted_on = step;
        idle = 0;
        const platform::Point from{double(at[0]), double(at[1])};
        const auto& to = row.list(8);
        if (to.size() >= 2)
            finger.drag(start_of(row, from), {double(to[0]), double(to[1])});
        else
            finger.tap(from);
    }
    ASSERT_TRUE(done) << "stopped at step " << scene->tutorial_step_shown();
    frames(100);
    look("tutorial_result");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Tutorial, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
