#pragma once
// The tutorial played by a finger that does what each step asks, as a player would: it presses the next
// button once it takes a press, taps where the pointing finger rests, and drags from where that finger starts
// (or from the card the step names) to where it travels. One touch event a frame; the scene tests that play
// the tutorial share it and look at or check each step around it.
#include "tests/support/finger.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Emotion.hpp"
#include "battle/board.hpp"
#include "kit/Card.hpp"

#include <functional>

namespace test_support {

class TutorialFinger {
public:
    explicit TutorialFinger(platform::Stage& stage) : finger_(stage) {}

    // Told of every drag before the finger makes it: the step's row and where the drag ends.
    std::function<void(const app::Row& row, platform::Point to)> before_drag;

    bool busy() const { return finger_.busy(); }
    // One frame of play: the next touch event of a gesture under way, or the gesture the shown step asks
    // for. False when the step asks for nothing yet (its finger is not shown, the board is locked).
    bool play(const battle::Battle& scene) {
        using battle::B_d;
        if (finger_.busy()) {
            finger_.step();
            return true;
        }
        if (scene.tutorial_next_ready()) {
            finger_.tap(centre(*B_d::emotion_button_A[0]));
            acted_on_ = -2;
            return true;
        }
        const int step = scene.tutorial_step_shown();
        const auto& steps = app::S_d::tutorial_data();
        if (step < 0 || std::size_t(step) >= steps.size()) return false;
        const auto& row = steps[std::size_t(step)];
        const auto& at = row.list(3);
        auto yubi = battle::board::image("yubi");
        // The finger shows and the board takes touches (the mulligan's decide button takes them locked).
        const bool open = (!app::S_d::exe() || step == 7) && row.i(2) != 1;
        if (at.size() < 2 || !yubi || yubi->alpha() < 0.99 || !open) {
            idle_ = 0;
            return false;
        }
        // Once per step, again if nothing came of it for a while.
        if (acted_on_ == step && ++idle_ < 600) return false;
        acted_on_ = step;
        idle_ = 0;
        const platform::Point from{double(at[0]), double(at[1])};
        const auto& to = row.list(8);
        if (to.size() >= 2) {
            const platform::Point target{double(to[0]), double(to[1])};
            if (before_drag) before_drag(row, target);
            finger_.drag(start_of(row, from), target);
        } else {
            finger_.tap(from);
        }
        return true;
    }

    static platform::Point centre(const platform::DisplayObject& o) {
        const auto r = o.bounds_in(const_cast<platform::DisplayObject&>(o).stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

private:
    // Where the card the step names lies, else where the pointing finger starts.
    static platform::Point start_of(const app::Row& row, platform::Point finger) {
        using battle::B_d;
        const int only = row.i(9);
        if (only != 999 && only != 0) {
            const int at = B_d::detect_hand_card(only, B_d::player());
            if (at >= 0) return centre(*B_d::hand_A[std::size_t(B_d::player())][std::size_t(at)]);
        }
        return finger;
    }

    Finger finger_;
    int acted_on_ = -2;
    int idle_ = 0;
};

}  // namespace test_support
