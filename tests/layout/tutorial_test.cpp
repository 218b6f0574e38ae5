// The layout of every step of the tutorial in both languages, started from the set-up screen's offer on
// the real hub and played by a finger that does what each step asks: each step is looked at once it
// stands (its next button takes a press, or its pointing finger rests), and so is the result panel.
#include "layout_world.hpp"

#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Emotion.hpp"
#include "battle/board.hpp"
#include "kit/Card.hpp"
#include "tests/support/tutorial_finger.hpp"

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;

class Tutorial : public layout_test::LayoutWorld {};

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

    test_support::TutorialFinger finger(app_->stage());
    int looked = -1;
    bool done = false;
    for (int frame = 0; frame < 80000 && !done; ++frame) {
        app_->step();
        if (auto panel = scene->result_panel(); panel && panel->parent() && panel->scale_y() >= 1) done = true;
        // Each step once it stands: its next button takes a press, or its pointing finger rests.
        const int step = scene->tutorial_step_shown();
        auto yubi = battle::board::image("yubi");
        if (!finger.busy() && step > looked && (scene->tutorial_next_ready() || (yubi && yubi->alpha() >= 0.99))) {
            frames(10);
            look("tutorial_step_" + std::to_string(step));
            looked = step;
        }
        finger.play(*scene);
    }
    ASSERT_TRUE(done) << "stopped at step " << scene->tutorial_step_shown();
    frames(100);
    look("tutorial_result");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Tutorial, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
