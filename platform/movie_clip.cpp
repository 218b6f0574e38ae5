/*
 * Steps an image through a list of pictures by elapsed time and runs callbacks on the way. An
 * advance spends its seconds frame by frame, so a long step enters the frames it passes one by one
 * and runs their actions. Jumps, stops and restarts raise a shared counter; after a callback the
 * stepping compares it and gives up the rest of the step when the clip was moved, paused or
 * disposed.
 */
#include "platform/movie_clip.hpp"

#include <algorithm>

namespace platform {

MovieClip::MovieClip(std::vector<TexturePtr> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)), fps_(fps > 0 ? fps : 12) {}

void MovieClip::show(int frame) {
    current_ = frame;
    if (!frames_.empty()) set_texture(frames_[std::size_t(frame)]);
}

void MovieClip::set_current_frame(int frame) {
    if (frames_.empty()) return;
    show(std::clamp(frame, 0, num_frames() - 1));
    frame_time_ = 0;
    complete_ = false;
    // Marks the action as already run, so the next advance does not fire it for a jump.
    entered_ = true;
    ++epoch_;
}

// At 10 fps, 0.05 s into a frame is half of it; after a change to 20 fps the time becomes 0.025 s,
// still half.
void MovieClip::set_fps(double fps) {
    if (!(fps > 0)) return;
    // Keep the share of the current frame already shown.
    frame_time_ *= fps_ / fps;
    fps_ = fps;
}

void MovieClip::play() {
    if (complete_) {
        show(0);
        frame_time_ = 0;
        complete_ = false;
        entered_ = false;
        ++epoch_;
    }
    playing_ = true;
}

void MovieClip::stop() {
    playing_ = false;
    if (!frames_.empty()) show(0);
    frame_time_ = 0;
    complete_ = false;
    entered_ = false;
    ++epoch_;
}

void MovieClip::set_frame_action(int frame, Callback action) {
    if (action)
        actions_[frame] = std::make_shared<const Callback>(std::move(action));
    else
        actions_.erase(frame);
}

bool MovieClip::run(const std::shared_ptr<const Callback>& call) {
    if (!call) return true;
    const std::uint64_t epoch = epoch_;
    // Held by value: the callback may replace itself or drop the last owner of the clip.
    const std::shared_ptr<const Callback> keep = call;
    (*keep)();
    return !disposed() && playing_ && epoch == epoch_;
}

bool MovieClip::run_action(int frame) {
    auto it = actions_.find(frame);
    return it == actions_.end() || run(it->second);
}

void MovieClip::advance_time(double seconds) {
    if (!playing_ || complete_ || frames_.empty() || disposed() || !(seconds > k_time_epsilon)) return;
    if (!entered_) {
        entered_ = true;
        if (!run_action(current_)) return;
    }
    double rest = seconds;
    while (true) {
        const double frame_length = 1.0 / fps_;
        const double left = frame_length - frame_time_;
        if (rest + k_time_epsilon < left) {
            frame_time_ += rest;
            return;
        }
        // At 10 fps a step of 0.25 s from the start of frame 0 leaves 0.15, then 0.05, and ends
        // 0.05 s into frame 2.
        rest = std::max(0.0, rest - left);
        if (current_ < num_frames() - 1) {
            show(current_ + 1);
            frame_time_ = 0;
            if (!run_action(current_)) return;
            continue;
        }
        if (!loop_) {
            // The end state is set before the callback, so a play() inside it restarts the clip
            // from frame 0.
            frame_time_ = frame_length;
            complete_ = true;
            playing_ = false;
            run(on_complete_);
            return;
        }
        if (!run(on_complete_)) return;
        show(0);
        frame_time_ = 0;
        if (!run_action(0)) return;
    }
}

double MovieClip::get_property(std::string_view name) const {
    if (name == "currentFrame") return current_;
    if (name == "fps") return fps_;
    return Image::get_property(name);
}

bool MovieClip::set_property(std::string_view name, double value) {
    if (name == "currentFrame") {
        set_current_frame(int(value));
        return true;
    }
    if (name == "fps") {
        set_fps(value);
        return true;
    }
    return Image::set_property(name, value);
}

}  // namespace platform
