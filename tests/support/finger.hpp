#pragma once
// A finger on the stage that plays one touch event per frame: taps, and drags that settle over their
// target before the release (a held card eases after the finger). The scene tests that play a battle by
// its own hints share it.
#include "platform/geometry.hpp"
#include "platform/stage.hpp"

#include <deque>
#include <utility>

namespace test_support {

class Finger {
public:
    explicit Finger(platform::Stage& stage) : stage_(stage) {}
    bool busy() const { return !events_.empty(); }
    void step() {
        if (events_.empty()) return;
        const auto [phase, at] = events_.front();
        events_.pop_front();
        if (phase == 0) stage_.touch_began(1, at);
        if (phase == 1) stage_.touch_moved(1, at);
        if (phase == 2) stage_.touch_ended(1, at);
    }
    void tap(platform::Point at) {
        events_.push_back({0, at});
        events_.push_back({2, at});
    }
    void drag(platform::Point from, platform::Point to) {
        events_.push_back({0, from});
        const int steps = 12;
        for (int i = 1; i <= steps; ++i)
            events_.push_back({1, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}});
        for (int i = 0; i < 20; ++i) events_.push_back({1, to});
        events_.push_back({2, to});
    }

private:
    platform::Stage& stage_;
    std::deque<std::pair<int, platform::Point>> events_;
};

}  // namespace test_support
