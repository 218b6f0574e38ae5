#include "platform/tween.hpp"

#include "platform/property_target.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

double non_negative(double seconds) {
    return seconds > 0.0 ? seconds : 0.0;
}  // NaN too

// Halves go up, as the common 2D frameworks round (-2.5 gives -2).
double round_half_up(double value) {
    const double below = std::floor(value);
    return value - below >= 0.5 ? below + 1.0 : below;
}

std::shared_ptr<const Callback> hold(Callback call) {
    return call ? std::make_shared<const Callback>(std::move(call)) : nullptr;
}

// Called through a copy: a callback may replace its own slot or drop the tween's last owner.
void fire(std::shared_ptr<const Callback> call) {
    if (call) (*call)();
}

}  // namespace

Tween::Tween(std::shared_ptr<PropertyTarget> target, double seconds, Easing easing)
    : target_(std::move(target)),
      total_time_(non_negative(seconds)),
      easing_(easing ? std::move(easing) : Easing(easing::linear)) {}

Tween& Tween::animate(std::string_view property, double end_value) {
    if (!target_) return *this;  // nothing to write to
    auto it =
        std::find_if(channels_.begin(), channels_.end(), [property](const Channel& c) { return c.name == property; });
    if (it != channels_.end()) {
        it->end = end_value;
    } else {
        // Most tweens move two properties (x and y, or both scales): room for them at once.
        if (channels_.empty()) channels_.reserve(2);
        channels_.push_back(Channel{std::string(property), end_value, std::nullopt});
    }
    return *this;
}

Tween& Tween::move_to(double x, double y) {
    return animate("x", x).animate("y", y);
}

Tween& Tween::scale_to(double scale) {
    return animate("scaleX", scale).animate("scaleY", scale);
}

Tween& Tween::fade_to(double alpha) {
    return animate("alpha", alpha);
}

Tween& Tween::delay(double seconds) {
    // Shifts the timeline, so a delay set on a running tween moves its remaining time.
    const double value = non_negative(seconds);
    current_time_ = current_time_ + delay_ - value;
    delay_ = value;
    return *this;
}

Tween& Tween::repeat_count(int count) {
    repeat_count_ = count < 0 ? 1 : count;
    return *this;
}

Tween& Tween::reverse(bool on) {
    reverse_ = on;
    return *this;
}

Tween& Tween::repeat_delay(double seconds) {
    repeat_delay_ = non_negative(seconds);
    return *this;
}

Tween& Tween::round_to_int(bool on) {
    round_to_int_ = on;
    return *this;
}

Tween& Tween::on_start(Callback call) {
    on_start_ = hold(std::move(call));
    return *this;
}

Tween& Tween::on_update(Callback call) {
    on_update_ = hold(std::move(call));
    return *this;
}

Tween& Tween::on_repeat(Callback call) {
    on_repeat_ = hold(std::move(call));
    return *this;
}

Tween& Tween::on_complete(Callback call) {
    on_complete_ = hold(std::move(call));
    return *this;
}

Tween& Tween::next_tween(std::shared_ptr<Tween> next) {
    next_ = std::move(next);
    return *this;
}

std::optional<double> Tween::end_value(std::string_view property) const {
    for (const Channel& c : channels_) {
        if (c.name == property) return c.end;
    }
    return std::nullopt;
}

void Tween::advance_time(double seconds) {
    if (!(seconds > k_time_epsilon)) return;
    // Where nobody watches, a tween that reports nothing only has to leave its values where its last cycle
    // ends (an endless one leaves them as they are): no one can tell when that happens.
    if (!on_start_ && !on_update_ && !on_repeat_ && !on_complete_ && !next_ && on_instant_clock()) {
        if (repeat_count_ != 0) {
            odd_cycle_ = odd_cycle_ != (((repeat_count_ - 1) & 1) != 0);
            update_properties(1.0);
        }
        complete_ = true;
        notify_finished();
        return;
    }
    // A callback that takes the tween off its clock cancels the rest of this step as well.
    const bool was_on_clock = on_clock();
    double remaining = seconds;
    while (!complete_ && remaining > k_time_epsilon) {
        // 1. Delay (the first one or a repeat delay); what is left of the step runs on.
        if (current_time_ < 0.0) {
            const double wait = -current_time_;
            if (remaining + k_time_epsilon < wait) {
                current_time_ += remaining;
                return;
            }
            remaining = remaining > wait ? remaining - wait : 0.0;
            current_time_ = 0.0;
            continue;
        }

        // 2. Move along the cycle, stopping at its end.
        const double rest = total_time_ - current_time_;
        const bool cycle_ends = remaining + k_time_epsilon >= rest;
        if (cycle_ends) {
            current_time_ = total_time_;
            remaining = remaining > rest ? remaining - rest : 0.0;
        } else {
            current_time_ += remaining;
            remaining = 0.0;
        }

        // 3. Start, write the properties, report.
        if (!started_) {
            started_ = true;
            fire(on_start_);
            if (stopped(was_on_clock)) return;
        }
        update_properties(total_time_ > 0.0 ? current_time_ / total_time_ : 1.0);
        fire(on_update_);
        if (stopped(was_on_clock)) return;
        if (!cycle_ends) return;

        // 4. The cycle's end: the next cycle, or completion.
        if (repeat_count_ != 1) {
            if (repeat_count_ > 1) --repeat_count_;
            odd_cycle_ = !odd_cycle_;
            current_time_ = -repeat_delay_;
            // A cycle that takes no time runs once per step instead of without end.
            if (total_time_ <= 0.0 && repeat_delay_ <= 0.0) remaining = 0.0;
            fire(on_repeat_);
            if (stopped(was_on_clock)) return;
        } else {
            complete_ = true;
            notify_finished();  // off the clock (and the next tween on it) before on_complete
            fire(on_complete_);
            return;
        }
    }
}

std::uint64_t Tween::idle_frames() const {
    if (complete_) return 0;
    // Counted as advance_time counts them: one frame of time at a time.
    std::uint64_t n = 0;
    double t = current_time_;
    while (t < 0.0 && k_frame_seconds + k_time_epsilon < -t) {
        t += k_frame_seconds;
        ++n;
    }
    if (t < 0.0) return n;
    // The frame that leaves the delay starts the cycle (on_start, the start values), and every frame of a
    // cycle reports an update when someone listens; on an instant clock no one reads the values between.
    if (!started_ || on_update_ || !on_instant_clock()) return n;
    for (; k_frame_seconds + k_time_epsilon < total_time_ - t; t += k_frame_seconds) ++n;
    return n;
}

void Tween::pass_idle_frames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) current_time_ += k_frame_seconds;
}

void Tween::update_properties(double ratio) {
    const bool backwards = reverse_ && odd_cycle_;
    progress_ = easing_(backwards ? 1.0 - ratio : ratio);
    if (!target_) return;
    // On an instant clock only the ends of cycles are written: the start values are still taken when the
    // cycle starts, so a cycle ends (or reverses) on the same values as frame by frame.
    if (on_instant_clock() && ratio < 1.0) {
        for (Channel& c : channels_)
            if (!c.start) c.start = target_->get_property(c.name);
        return;
    }
    for (Channel& c : channels_) {
        if (!c.start) c.start = target_->get_property(c.name);
        const double start = *c.start;
        // The ends are written exactly: start + (end - start) can miss end by an ulp.
        double value = progress_ == 1.0 ? c.end : progress_ == 0.0 ? start : start + (c.end - start) * progress_;
        if (round_to_int_) value = round_half_up(value);
        target_->set_property(c.name, value);
    }
}

}  // namespace platform
