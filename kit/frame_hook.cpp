/*
 * Adds a handler to the kit's current clock and forgets both clock and id on stop, so a second
 * stop does nothing.
 */
#include "kit/frame_hook.hpp"

#include "kit/juggler.hpp"

namespace kit {

bool FrameHook::running() const {
    return clock_ && clock_->has_frame_handler(id_);
}

void FrameHook::start(platform::Clock::FrameHandler handler) {
    if (running()) return;
    clock_ = &juggler();
    id_ = clock_->add_frame_handler(std::move(handler));
}

void FrameHook::stop() {
    if (clock_) clock_->remove_frame_handler(id_);
    clock_ = nullptr;
    id_ = {};
}

}  // namespace kit
