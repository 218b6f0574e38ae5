#pragma once
// One per-frame callback on the kit's clock, remembered with the clock it went on, so that it
// can be taken off again whatever the kit's clock is bound to by then. Starting it twice keeps
// the one already running.
#include "platform/clock.hpp"

namespace kit {

class FrameHook {
public:
    FrameHook() = default;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;
    ~FrameHook() { stop(); }

    void start(platform::Clock::FrameHandler handler);
    void stop();
    bool running() const;

private:
    platform::Clock* clock_ = nullptr;
    platform::FrameHandlerId id_{};
};

}  // namespace kit
