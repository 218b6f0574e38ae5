#pragma once
// The animation clock: one list of animated objects (tweens, delayed calls, frame clips,
// particle systems) and a list of per-frame handlers, advanced together one fixed frame at
// a time. A window drives it in real time and headless mode as fast as it can; both run
// the same frames in the same order, so both give the same results. Nothing here reads a
// wall clock.
//
// Re-entrancy: callbacks run inside a frame may add and remove anything. What is added
// during a frame starts on the next one; what is removed stops at once.
#include "platform/easing.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Clock;
class PropertyTarget;
class Tween;

// One frame: 50 to the second.
inline constexpr double k_frame_seconds = 0.02;

// Ends of delays and cycles are compared with this slack, so that a sum of frames
// that falls an ulp short of a duration (ten frames of 0.02 s against 0.2 s) still
// ends on the frame the duration names. Steps shorter than this are ignored.
inline constexpr double k_time_epsilon = 1e-9;

using Callback = std::function<void()>;
using LogHook = std::function<void(std::string_view)>;

// Anything the clock can run. An object runs on one clock at a time.
class Animatable {
public:
    Animatable() = default;
    virtual ~Animatable() = default;
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;

    virtual void advance_time(double seconds) = 0;
    // True once the object has nothing more to do: its clock drops it after advancing it.
    virtual bool is_finished() const { return false; }
    // What the object animates, for removal by target: a tween's target, nothing for the others.
    virtual const PropertyTarget* animated_target() const { return nullptr; }
    // For an instant clock: how many of the coming frames the object would spend without doing anything
    // anyone can see besides its own time moving on (no callback, no finish, no property it writes), and
    // passing them, exactly as that many advances of one frame would leave it. The default: it acts on
    // every frame (particles, clips).
    virtual std::uint64_t idle_frames() const { return 0; }
    virtual void pass_idle_frames(std::uint64_t frames) { (void)frames; }

protected:
    // For objects that end inside advance_time and must be off the clock before they
    // report it (a completion callback that asks the clock should no longer see them).
    void notify_finished();
    bool on_clock() const { return clock_ != nullptr; }
    // On an instant clock nobody sees the frames between the ends of things.
    bool on_instant_clock() const;

private:
    friend class Clock;
    Clock* clock_ = nullptr;
    std::size_t slot_ = 0;  // where it stands in its clock's list (kept when the list closes up)
};

struct DelayedCallId {
    std::uint64_t value = 0;  // 0: no call
    bool valid() const { return value != 0; }
    friend bool operator==(DelayedCallId, DelayedCallId) = default;
};

struct FrameHandlerId {
    std::uint64_t value = 0;  // 0: no handler
    bool valid() const { return value != 0; }
    friend bool operator==(FrameHandlerId, FrameHandlerId) = default;
};

// Calls a function after a time, once or repeat_count times (0: until removed), the
// time running again from each call. A zero time calls on the next advance.
class DelayedCall final : public Animatable {
public:
    DelayedCall(double seconds, Callback call, int repeat_count = 1, const void* owner = nullptr);

    void advance_time(double seconds) override;
    bool is_finished() const override { return finished_; }
    std::uint64_t idle_frames() const override;
    void pass_idle_frames(std::uint64_t frames) override;

    double total_time() const { return total_time_; }
    double current_time() const { return current_time_; }
    int repeat_count() const { return repeat_count_; }  // calls still to come; 0: endless
    const void* owner() const { return owner_; }
    DelayedCallId id() const { return id_; }

private:
    friend class Clock;
    double total_time_;
    double current_time_ = 0.0;
    int repeat_count_;
    std::shared_ptr<const Callback> call_;
    const void* owner_;
    DelayedCallId id_{};
    bool finished_ = false;
    // The idle frames counted from the time passed frames left behind: passing k of them, or advancing k single
    // frames, leaves exactly n - k (the same sums of one frame each), so a wait is counted once rather than at
    // every advance.
    mutable std::uint64_t idle_left_ = 0;
    mutable bool idle_known_ = false;
};

class Clock {
public:
    using FrameHandler = Callback;

    Clock() = default;
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Curves that tween(target, seconds, name) looks up; custom ones are registered here.
    EasingRegistry& easings() { return easings_; }
    const EasingRegistry& easings() const { return easings_; }
    // Receives one line per refusal (unknown easing, re-entrant advance).
    void set_log_hook(LogHook hook) { log_ = std::move(hook); }

    // Animated objects, advanced in the order they were added. Adding an object already
    // on this clock, or null, does nothing (false).
    bool add(std::shared_ptr<Animatable> object);
    bool remove(const Animatable* object);
    bool contains(const Animatable* object) const;
    // Every tween whose target is `target`, timing-only tweens on it included.
    void remove_tweens(const PropertyTarget* target);
    bool contains_tweens(const PropertyTarget* target) const;
    // Creates a tween, adds it and returns it for further set-up (it first moves on the
    // next advance). An unknown easing name runs linear and is logged.
    std::shared_ptr<Tween> tween(std::shared_ptr<PropertyTarget> target, double seconds,
                                 std::string_view easing = "linear");
    std::shared_ptr<Tween> tween(std::shared_ptr<PropertyTarget> target, double seconds, Easing easing);

    // Delayed calls. `owner` is any tag (usually the object the call belongs to) that
    // remove_delayed_calls_to() cancels by.
    DelayedCallId delayed_call(double seconds, Callback call, const void* owner = nullptr);
    DelayedCallId repeat_call(double seconds, Callback call, int repeat_count, const void* owner = nullptr);
    bool remove_delayed_call(DelayedCallId id);
    bool contains_delayed_call(DelayedCallId id) const;
    void remove_delayed_calls_to(const void* owner);

    // Run at the start of every frame, in registration order.
    FrameHandlerId add_frame_handler(FrameHandler handler);
    bool remove_frame_handler(FrameHandlerId id);
    bool has_frame_handler(FrameHandlerId id) const;

    // Drops every animated object; frame handlers stay (their owners remove them).
    void purge();

    // One frame of k_frame_seconds: the frame handlers, then the animated objects. On an instant clock the
    // frames in which no animated object would act are passed over at once first, so that every wait ends
    // as soon as nothing else comes before it: the objects act on the same frames and in the same order as
    // frame by frame, but the frame handlers run once per advance (time limits count advances).
    void advance_frame();
    // Instant: what headless runs of the rules use, where no one watches the animations. Tweens then write
    // their properties only at the ends of their cycles, and one that reports nothing (no callback, no next
    // tween) goes straight to where its last cycle ends on its first advance (an endless one just stops).
    void set_instant(bool on) { instant_ = on; }
    bool instant() const { return instant_; }
    // Advances the animated objects only (no frame handlers, no frame counted).
    void advance_time(double seconds);

    std::uint64_t frame_count() const { return frame_count_; }  // frames begun
    double elapsed_seconds() const { return elapsed_seconds_; }
    std::size_t object_count() const;
    std::size_t frame_handler_count() const;

private:
    struct HandlerEntry {
        FrameHandlerId id;
        FrameHandler handler;
        bool alive = true;
    };

    friend class Animatable;
    template <class Pred>
    std::size_t remove_objects_where(Pred pred);
    void object_finished(Animatable& object);
    // Every object that joins or leaves the list passes here: it keeps the object's clock and its target's count.
    void join(Animatable& object);
    void leave(Animatable& object);
    void close_up();
    void advance_objects(double seconds, std::size_t count);
    void pass_idle_frames();
    void compact();
    void log(std::string_view line) const;

    EasingRegistry easings_;
    LogHook log_;
    // While a frame or step runs, nothing moves in these lists: a removed object leaves a
    // null slot and a removed handler a dead entry, both closed up when the step ends, and
    // additions go after the part being run.
    std::vector<std::shared_ptr<Animatable>> objects_;
    std::vector<std::shared_ptr<HandlerEntry>> handlers_;
    // Empty slots in objects_: the list is closed up once they are a quarter of it, or at the end of a step.
    std::size_t holes_ = 0;
    bool in_step_ = false;
    bool instant_ = false;
    std::uint64_t next_call_id_ = 0;
    std::uint64_t next_handler_id_ = 0;
    std::uint64_t frame_count_ = 0;
    double elapsed_seconds_ = 0.0;
};

}  // namespace platform
