#include "platform/clock.hpp"

#include "platform/property_target.hpp"
#include "platform/tween.hpp"

#include <algorithm>
#include <string>

namespace platform {

namespace {

double non_negative(double seconds) {
    return seconds > 0.0 ? seconds : 0.0;
}  // NaN too

// Callbacks are kept behind shared pointers and copied before the call, so that a
// callback that replaces or destroys its own holder does not free itself mid-call.
void fire(std::shared_ptr<const Callback> call) {
    if (call && *call) (*call)();
}

// Marks a step of the clock for its whole length, even if a callback unwinds it.
class StepGuard {
public:
    explicit StepGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~StepGuard() { flag_ = false; }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

bool Animatable::on_instant_clock() const {
    return clock_ != nullptr && clock_->instant();
}

void Animatable::notify_finished() {
    if (clock_ != nullptr) clock_->object_finished(*this);
}

DelayedCall::DelayedCall(double seconds, Callback call, int repeat_count, const void* owner)
    : total_time_(non_negative(seconds)),
      repeat_count_(repeat_count < 0 ? 1 : repeat_count),
      call_(call ? std::make_shared<const Callback>(std::move(call)) : nullptr),
      owner_(owner) {}

void DelayedCall::advance_time(double seconds) {
    if (!(seconds > k_time_epsilon)) return;
    // A frame among the idle ones counted is one that only moves the time on (the count asks what the loop
    // below asks of it), whatever else acts on that frame.
    if (idle_known_ && idle_left_ > 0 && seconds == k_frame_seconds) {
        current_time_ += seconds;
        --idle_left_;
        return;
    }
    idle_known_ = false;
    const bool was_on_clock = on_clock();
    double remaining = seconds;
    while (!finished_ && remaining > k_time_epsilon) {
        const double rest = total_time_ - current_time_;
        if (remaining + k_time_epsilon < rest) {
            current_time_ += remaining;
            return;
        }
        remaining = remaining > rest ? remaining - rest : 0.0;
        if (repeat_count_ != 1) {
            if (repeat_count_ > 1) --repeat_count_;
            current_time_ = 0.0;
            // A call without a delay would otherwise repeat without end inside one step.
            if (total_time_ <= 0.0) remaining = 0.0;
            fire(call_);
            if (was_on_clock && !on_clock()) return;  // cancelled by its own call
        } else {
            current_time_ = total_time_;
            finished_ = true;
            notify_finished();
            fire(call_);
            return;
        }
    }
}

// Counted as advance_time counts them, one frame at a time, so a passed frame leaves the same time behind.
std::uint64_t DelayedCall::idle_frames() const {
    if (finished_) return 0;
    if (idle_known_) return idle_left_;
    std::uint64_t n = 0;
    for (double t = current_time_; k_frame_seconds + k_time_epsilon < total_time_ - t; t += k_frame_seconds) ++n;
    idle_left_ = n;
    idle_known_ = true;
    return n;
}

void DelayedCall::pass_idle_frames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) current_time_ += k_frame_seconds;
    if (idle_known_ && frames <= idle_left_)
        idle_left_ -= frames;
    else
        idle_known_ = false;
}

Clock::~Clock() {
    for (auto& object : objects_) {
        if (object && object->clock_ == this) leave(*object);
    }
}

void Clock::join(Animatable& object) {
    object.clock_ = this;
    if (const PropertyTarget* target = object.animated_target()) ++target->tweens_on_clocks_;
}

void Clock::leave(Animatable& object) {
    object.clock_ = nullptr;
    if (const PropertyTarget* target = object.animated_target()) --target->tweens_on_clocks_;
}

bool Clock::add(std::shared_ptr<Animatable> object) {
    if (!object || contains(object.get())) return false;
    if (object->clock_ != nullptr) object->clock_->remove(object.get());
    join(*object);
    object->slot_ = objects_.size();
    objects_.push_back(std::move(object));
    return true;
}

template <class Pred>
std::size_t Clock::remove_objects_where(Pred pred) {
    // The removed objects die only after the list is consistent again, in case a
    // destructor reaches back into the clock.
    std::vector<std::shared_ptr<Animatable>> removed;
    for (auto& slot : objects_) {
        if (!slot || !pred(*slot)) continue;
        leave(*slot);
        removed.push_back(std::move(slot));
        ++holes_;
    }
    if (!removed.empty()) close_up();
    return removed.size();
}

// An object is on this clock exactly while its clock is this one, and then it stands in its slot: only join and
// leave change the one, and the slot is kept with the list.
bool Clock::remove(const Animatable* object) {
    if (!contains(object)) return false;
    std::shared_ptr<Animatable> removed = std::move(objects_[object->slot_]);
    leave(*removed);
    ++holes_;
    close_up();
    return true;
}

bool Clock::contains(const Animatable* object) const {
    return object != nullptr && object->clock_ == this;
}

void Clock::remove_tweens(const PropertyTarget* target) {
    if (target == nullptr || target->tweens_on_clocks_ == 0) return;
    remove_objects_where([target](const Animatable& a) { return a.animated_target() == target; });
}

bool Clock::contains_tweens(const PropertyTarget* target) const {
    if (target == nullptr || target->tweens_on_clocks_ == 0) return false;
    return std::any_of(objects_.begin(), objects_.end(),
                       [target](const auto& slot) { return slot && slot->animated_target() == target; });
}

std::shared_ptr<Tween> Clock::tween(std::shared_ptr<PropertyTarget> target, double seconds, std::string_view easing) {
    EasingLookup lookup = easings_.find(easing);
    if (!lookup.known) log("unknown easing \"" + std::string(easing) + "\": running linear");
    return tween(std::move(target), seconds, std::move(lookup.curve));
}

std::shared_ptr<Tween> Clock::tween(std::shared_ptr<PropertyTarget> target, double seconds, Easing easing) {
    auto made = std::make_shared<Tween>(std::move(target), seconds, std::move(easing));
    add(made);
    return made;
}

DelayedCallId Clock::delayed_call(double seconds, Callback call, const void* owner) {
    return repeat_call(seconds, std::move(call), 1, owner);
}

DelayedCallId Clock::repeat_call(double seconds, Callback call, int repeat_count, const void* owner) {
    auto made = std::make_shared<DelayedCall>(seconds, std::move(call), repeat_count, owner);
    made->id_ = DelayedCallId{++next_call_id_};
    const DelayedCallId id = made->id_;
    add(std::move(made));
    return id;
}

bool Clock::remove_delayed_call(DelayedCallId id) {
    if (!id.valid()) return false;
    return remove_objects_where([id](const Animatable& a) {
               const auto* call = dynamic_cast<const DelayedCall*>(&a);
               return call != nullptr && call->id() == id;
           }) > 0;
}

bool Clock::contains_delayed_call(DelayedCallId id) const {
    if (!id.valid()) return false;
    return std::any_of(objects_.begin(), objects_.end(), [id](const auto& slot) {
        const auto* call = dynamic_cast<const DelayedCall*>(slot.get());
        return call != nullptr && call->id() == id;
    });
}

void Clock::remove_delayed_calls_to(const void* owner) {
    if (owner == nullptr) return;
    remove_objects_where([owner](const Animatable& a) {
        const auto* call = dynamic_cast<const DelayedCall*>(&a);
        return call != nullptr && call->owner() == owner;
    });
}

FrameHandlerId Clock::add_frame_handler(FrameHandler handler) {
    if (!handler) return {};
    const FrameHandlerId id{++next_handler_id_};
    handlers_.push_back(std::make_shared<HandlerEntry>(HandlerEntry{id, std::move(handler), true}));
    return id;
}

bool Clock::remove_frame_handler(FrameHandlerId id) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [id](const auto& entry) { return entry->alive && entry->id == id; });
    if (!id.valid() || it == handlers_.end()) return false;
    (*it)->alive = false;
    if (!in_step_) compact();
    return true;
}

bool Clock::has_frame_handler(FrameHandlerId id) const {
    return id.valid() && std::any_of(handlers_.begin(), handlers_.end(),
                                     [id](const auto& entry) { return entry->alive && entry->id == id; });
}

void Clock::purge() {
    remove_objects_where([](const Animatable&) { return true; });
}

void Clock::advance_frame() {
    if (in_step_) {
        log("advance_frame inside a step of the same clock: ignored");
        return;
    }
    {
        StepGuard guard(in_step_);
        if (instant_) pass_idle_frames();
        ++frame_count_;
        // Both counts are taken before anything runs: what this frame adds waits for the next.
        const std::size_t handler_count = handlers_.size();
        const std::size_t object_count = objects_.size();
        for (std::size_t i = 0; i < handler_count; ++i) {
            const std::shared_ptr<HandlerEntry> entry = handlers_[i];
            if (entry->alive) entry->handler();
        }
        advance_objects(k_frame_seconds, object_count);
    }
    compact();
}

void Clock::advance_time(double seconds) {
    if (in_step_) {
        log("advance_time inside a step of the same clock: ignored");
        return;
    }
    if (!(seconds >= 0.0)) return;
    {
        StepGuard guard(in_step_);
        advance_objects(seconds, objects_.size());
    }
    compact();
}

void Clock::advance_objects(double seconds, std::size_t count) {
    elapsed_seconds_ += seconds;
    for (std::size_t i = 0; i < count; ++i) {
        // Held here so that an object removed by its own callbacks lives to the end of its step.
        const std::shared_ptr<Animatable> object = objects_[i];
        if (!object) continue;
        object->advance_time(seconds);
        if (object->is_finished() && objects_[i] == object) object_finished(*object);
    }
}

void Clock::pass_idle_frames() {
    std::uint64_t idle = ~std::uint64_t(0);
    for (const auto& object : objects_)
        if (object) idle = std::min(idle, object->idle_frames());
    // An empty clock has nothing to wait for: the frame goes as one.
    if (idle == 0 || idle == ~std::uint64_t(0)) return;
    for (const auto& object : objects_)
        if (object) object->pass_idle_frames(idle);
    frame_count_ += idle;
    for (std::uint64_t i = 0; i < idle; ++i) elapsed_seconds_ += k_frame_seconds;
}

void Clock::object_finished(Animatable& object) {
    if (!remove(&object)) return;
    if (const auto* tween = dynamic_cast<const Tween*>(&object); tween != nullptr && tween->next_tween()) {
        add(tween->next_tween());
    }
}

// Outside a step: empty slots wait until they are a good share of the list, so removing one object costs no walk.
void Clock::close_up() {
    if (!in_step_ && holes_ * 4 >= objects_.size()) compact();
}

void Clock::compact() {
    if (holes_ > 0) {
        std::erase_if(objects_, [](const auto& slot) { return slot == nullptr; });
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
        holes_ = 0;
    }
    std::erase_if(handlers_, [](const auto& entry) { return !entry->alive; });
}

std::size_t Clock::object_count() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& slot) { return slot != nullptr; }));
}

std::size_t Clock::frame_handler_count() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const auto& entry) { return entry->alive; }));
}

void Clock::log(std::string_view line) const {
    if (log_) log_(line);
}

}  // namespace platform
