#pragma once
// A frame clip: an image that steps through a list of pictures at a fixed rate on the clock.
//
// Timing: frame k shows from k / fps to (k + 1) / fps after the start. Entering a frame runs
// its action (the current frame's action runs on the first advance after play()). Passing
// the end of the last frame calls on_complete; a looping clip then starts again at frame 0,
// any other clip stops there, still showing the last frame. So a clip of n frames at 50 fps
// shows every frame once and completes on the n-th clock frame.
//
// Callbacks may stop, dispose or re-time the clip. A disposed clip leaves its clock.
#include "platform/clock.hpp"
#include "platform/image.hpp"

#include <map>
#include <memory>
#include <vector>

namespace platform {

class MovieClip : public Image, public Animatable {
public:
    // The clip takes the size of the first picture; later pictures are drawn at that size.
    explicit MovieClip(std::vector<TexturePtr> frames, double fps = 12);
    static std::shared_ptr<MovieClip> make(std::vector<TexturePtr> frames, double fps = 12) {
        return std::make_shared<MovieClip>(std::move(frames), fps);
    }

    int num_frames() const { return int(frames_.size()); }
    int current_frame() const { return current_; }
    // Jumps to a frame (clamped) without running its action; time restarts at that frame.
    void set_current_frame(int frame);
    double fps() const { return fps_; }
    // Keeps the current frame; later frames follow the new rate. Rates of 0 or less are refused.
    void set_fps(double fps);
    double total_time() const { return num_frames() / fps_; }
    // Time since the first frame began.
    double current_time() const { return current_ / fps_ + frame_time_; }
    bool loop() const { return loop_; }
    void set_loop(bool on) { loop_ = on; }

    // A clip that has completed starts again from its first frame.
    void play();
    void pause() { playing_ = false; }
    // Pauses and goes back to the first frame.
    void stop();
    bool is_playing() const { return playing_; }
    // True once a clip that does not loop has passed the end of its last frame.
    bool is_complete() const { return complete_; }

    // Runs when the frame is entered (null removes it). The game hangs frame sounds here.
    void set_frame_action(int frame, Callback action);
    void set_on_complete(Callback call) {
        on_complete_ = call ? std::make_shared<const Callback>(std::move(call)) : nullptr;
    }

    void advance_time(double seconds) override;
    bool is_finished() const override { return disposed(); }

    double get_property(std::string_view name) const override;
    bool set_property(std::string_view name, double value) override;

private:
    void show(int frame);
    // Runs a callback; false when it disposed, paused, or moved the clip.
    bool run(const std::shared_ptr<const Callback>& call);
    bool run_action(int frame);

    std::vector<TexturePtr> frames_;
    double fps_;
    double frame_time_ = 0;  // time spent in the current frame
    int current_ = 0;
    bool loop_ = true;
    bool playing_ = true;
    bool complete_ = false;
    bool entered_ = false;     // the current frame's action has run since play()
    std::uint64_t epoch_ = 0;  // bumped by every jump, stop and restart
    std::map<int, std::shared_ptr<const Callback>> actions_;
    std::shared_ptr<const Callback> on_complete_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace platform
