#pragma once
// A tween moves named numeric properties of one target from the values they hold when it
// starts to the end values given, over a time in seconds and along an easing curve.
//
// Timeline: the delay, then repeat_count cycles (0: endless) with repeat_delay between
// them; with reverse every second cycle runs from the end values back to the start values.
// Time that overshoots a cycle's end runs on into the next one. Callbacks, within one
// step: on_start (first step after the delay), on_update (after the properties are
// written), then on_repeat at each cycle's end but the last, or on_complete at the last.
//
// Callbacks must not own the tween (capture it weakly or by raw pointer), or the two keep
// each other alive.
#include "platform/clock.hpp"
#include "platform/easing.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PropertyTarget;

class Tween final : public Animatable {
public:
    // The target is held strongly until the tween is destroyed; a null target makes a
    // timing-only tween. A time of 0 completes on the first advance.
    Tween(std::shared_ptr<PropertyTarget> target, double seconds, Easing easing = easing::linear);

    // Set-up; each returns the tween for chaining. Animating a property again replaces
    // its end value.
    Tween& animate(std::string_view property, double end_value);
    Tween& move_to(double x, double y);  // "x" and "y"
    Tween& scale_to(double scale);       // "scaleX" and "scaleY"
    Tween& fade_to(double alpha);        // "alpha"
    Tween& delay(double seconds);
    Tween& repeat_count(int count);  // 1 by default; 0 repeats until removed
    Tween& reverse(bool on);
    Tween& repeat_delay(double seconds);
    Tween& round_to_int(bool on);  // written values rounded to whole numbers (halves up)
    Tween& on_start(Callback call);
    Tween& on_update(Callback call);
    Tween& on_repeat(Callback call);
    Tween& on_complete(Callback call);
    // Added to the clock that ran this tween once it completes (it starts on the next frame).
    Tween& next_tween(std::shared_ptr<Tween> next);

    void advance_time(double seconds) override;
    bool is_finished() const override { return complete_; }
    const PropertyTarget* animated_target() const override { return target_.get(); }
    // Frames inside the delay, and frames inside a started cycle that neither end it nor report an update.
    std::uint64_t idle_frames() const override;
    void pass_idle_frames(std::uint64_t frames) override;

    PropertyTarget* target() const { return target_.get(); }
    double total_time() const { return total_time_; }
    // Negative while a delay runs; 0 to total_time() within a cycle.
    double current_time() const { return current_time_; }
    double delay() const { return delay_; }
    int repeat_count() const { return repeat_count_; }  // cycles still to run; 0: endless
    bool reverse() const { return reverse_; }
    double repeat_delay() const { return repeat_delay_; }
    bool round_to_int() const { return round_to_int_; }
    // The eased share of the way for the current cycle (runs back on reversed cycles).
    double progress() const { return progress_; }
    bool is_complete() const { return complete_; }
    const std::shared_ptr<Tween>& next_tween() const { return next_; }
    std::optional<double> end_value(std::string_view property) const;

private:
    struct Channel {
        std::string name;
        double end;
        std::optional<double> start;  // read from the target on the first update
    };

    void update_properties(double ratio);
    bool stopped(bool was_on_clock) const { return was_on_clock && !on_clock(); }

    std::shared_ptr<PropertyTarget> target_;
    double total_time_;
    Easing easing_;
    std::vector<Channel> channels_;
    double current_time_ = 0.0;
    double delay_ = 0.0;
    int repeat_count_ = 1;
    bool reverse_ = false;
    double repeat_delay_ = 0.0;
    bool round_to_int_ = false;
    bool started_ = false;
    bool odd_cycle_ = false;  // the second, fourth, ... cycle: runs backwards when reversing
    double progress_ = 0.0;
    bool complete_ = false;
    std::shared_ptr<const Callback> on_start_;
    std::shared_ptr<const Callback> on_update_;
    std::shared_ptr<const Callback> on_repeat_;
    std::shared_ptr<const Callback> on_complete_;
    std::shared_ptr<Tween> next_;
};

}  // namespace platform
