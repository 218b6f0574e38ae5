/*
 * Starts the short clips drawn over the battle and lets the engine go on when one ends. A name
 * picks a row giving frames, sound and pivot; make then puts either a clip or, when nobody
 * watches, an EffectTimer of the same length on the shared clock. Both end in the same resume
 * function, which calls next_play_ only if that effect claimed the same_time_effect flag of B_d.
 * make_delay reaches make through a tween, and dispose drops the callbacks, so an effect ending
 * later resumes nothing.
 */
#include "engine/Effect.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "battle/Gem_sprite.hpp"
#include "kit/juggler.hpp"
#include "kit/watched.hpp"
#include "platform/asset_manager.hpp"
#include "platform/hue_filter.hpp"
#include "platform/tween.hpp"

#include <algorithm>
#include <string>

namespace engine {

namespace {

constexpr double k_fps = 50;

// Hues arrive as computed doubles, so they are matched within 1e-9 rather than with ==.
bool same_hue(double a, double b) {
    return a > b - 1e-9 && a < b + 1e-9;
}

// An effect where nobody watches (an instant clock): only its length. Nothing is drawn, but the sound goes
// to the queue on the clip's second frame and the end runs on its last, on the very frames the clip's would.
class EffectTimer final : public platform::Animatable {
public:
    EffectTimer(int frames, std::function<void()> second_frame, std::function<void()> end)
        : frames_(frames), second_frame_(std::move(second_frame)), end_(std::move(end)) {}

    // Uses up the elapsed time one frame boundary at a time, so one long tick passes the same
    // frames as many short ones. With 3 frames at 0.02 s each, the sound goes out at 0.02 s, the
    // last frame is reached at 0.04 s and the end runs at 0.06 s.
    void advance_time(double seconds) override {
        if (done_ || !(seconds > platform::k_time_epsilon)) return;
        double rest = seconds;
        while (!done_) {
            const double left = 1.0 / k_fps - frame_time_;
            if (rest + platform::k_time_epsilon < left) {
                frame_time_ += rest;
                return;
            }
            // The test above lets a frame end up to the epsilon early, so the remainder could dip
            // just below zero without the clamp.
            rest = std::max(0.0, rest - left);
            frame_time_ = 0;
            if (shown_ < frames_ - 1) {
                if (++shown_ == 1 && second_frame_) second_frame_();
                continue;
            }
            // Set before the callbacks, so a nested call to advance_time returns at once and the
            // end cannot run twice.
            done_ = true;
            notify_finished();
            if (end_) end_();
        }
    }
    bool is_finished() const override { return done_; }
    // Between the second frame and the last nothing happens.
    std::uint64_t idle_frames() const override {
        // Nothing can be skipped before the sound has gone out or in the middle of a frame. With
        // 10 frames and shown_ at 1 the answer is 8, which brings shown_ to 9 and leaves the
        // ending frame to advance_time.
        if (done_ || shown_ < 1 || frame_time_ != 0) return 0;
        return std::uint64_t(std::max(0, frames_ - 1 - shown_));
    }
    void pass_idle_frames(std::uint64_t frames) override { shown_ += int(frames); }

private:
    int frames_;
    int shown_ = 0;  // the frame the clip would show
    double frame_time_ = 0;
    bool done_ = false;
    std::function<void()> second_frame_;
    std::function<void()> end_;
};

}  // namespace

Effect::Effect() {
    set_touchable(false);
    // Columns are name, frame prefix, sound and pivot. Two names may share frames and differ in
    // sound, as bakuha and card_break do.
    array_ = {
        {"attack", "attack", "attack", 40, 40},
        {"wlight", "wlight", "kira", 60, 30},
        {"gem_power", "gem_power", "gem_power", 40, 40},
        {"bakuha", "bakuha", "garasu", 100, 100},
        {"card_break", "bakuha", "yaburu", 100, 100},
        {"cip", "cip", "cip", 60, 60},
        {"summon", "summon", "summon_2", 50, 50},
        {"buff", "buff", "buff", 55, 60},
        {"debuff", "debuff", "debuff", 60, 60},
        {"explosion", "explosion", "explosion", 50, 50},
        {"deathrattle", "deathrattle", "deathrattle", 80, 137},
    };
}

Effect::~Effect() {
    kit::juggler().remove_tweens(this);
}

void Effect::add_ability(std::function<void()> next_play, std::function<std::uint64_t()> step) {
    next_play_ = std::move(next_play);
    step_ = std::move(step);
}

const Effect::Row* Effect::row(std::string_view name) const {
    for (const auto& r : array_)
        if (r.name == name) return &r;
    return nullptr;
}

// Counts clips only: effects run by an EffectTimer add no child and are not included.
int Effect::playing() const {
    int n = 0;
    for (const auto& c : children())
        if (std::dynamic_pointer_cast<platform::MovieClip>(c)) ++n;
    return n;
}

int Effect::frame_count(std::string_view name) {
    const Row* r = row(name);
    const std::string prefix = (r ? r->frames : std::string(name)) + "_";
    auto [it, added] = frame_counts_.try_emplace(prefix, 1);
    // Looked up once per prefix. The minimum of 1 matches the blank frame make_mc falls back to,
    // so timer and clip last equally long.
    if (added)
        if (auto am = app::G_d::asset_manager())
            it->second = std::max<int>(1, int(am->get_texture_names(prefix).size()));
    return it->second;
}

platform::MovieClipPtr Effect::make_mc(std::string_view name, double color) {
    const Row* r = row(name);
    // A name without a row serves as its own prefix and gets neither sound nor pivot.
    const std::string prefix = (r ? r->frames : std::string(name)) + "_";
    std::vector<platform::TexturePtr> frames;
    if (auto am = app::G_d::asset_manager()) frames = am->get_textures(prefix);
    if (frames.empty()) {
        // A missing atlas must not stall the stack: one blank frame still ends and resumes.
        app::S_d::add_trace("Effect: no frames for " + std::string(name));
        frames.push_back(nullptr);
    }
    auto clip = platform::MovieClip::make(std::move(frames), k_fps);
    clip->set_loop(false);
    clip->set_touchable(false);
    if (!same_hue(color, 0)) clip->set_filter(platform::HueFilter::make(color));
    if (r) {
        const std::string sound = r->sound;
        clip->set_frame_action(1, [sound] { app::S_d::set_sound_stock(sound); });
        clip->set_pivot(r->pivot_x, r->pivot_y);
    }
    return clip;
}

platform::MovieClipPtr Effect::make(std::string_view name_in, double x, double y, double size, bool ability,
                                    double color) {
    std::string name(name_in);
    if (name == "cip" && same_hue(color, 0.5)) {
        const int owner = battle::B_d::turn_owner();
        if (auto gem = battle::B_d::gem_A[std::size_t(owner)]) gem->effect();
    }
    // Comes after the gem test, so a recoloured wlight takes the frames, pivot and sound of cip
    // without setting off the gem.
    if (name == "wlight" && (same_hue(color, 0.5) || same_hue(color, 1.2))) name = "cip";

    // The flag is claimed when the effect starts, not when it ends, so a second request made
    // meanwhile only plays.
    const bool carries = ability && !battle::B_d::same_time_effect();
    if (carries) battle::B_d::set_same_time_effect(true);
    std::weak_ptr<Effect> weak = std::static_pointer_cast<Effect>(shared_from_this());
    const auto resume = [weak, carries] {
        auto self = weak.lock();
        if (carries && self && self->next_play_) {
            // Called through a copy, since the continuation may replace or clear next_play_ while
            // it runs.
            auto next = self->next_play_;
            next();
        }
    };
    if (!kit::watched()) {
        const Row* r = row(name);
        std::function<void()> sound;
        if (r) sound = [s = r->sound] { app::S_d::set_sound_stock(s); };
        kit::juggler().add(std::make_shared<EffectTimer>(frame_count(name), std::move(sound), resume));
        return nullptr;
    }

    auto clip = make_mc(name, color);
    clip->set_scale_x(clip->scale_x() * size);
    clip->set_scale_y(clip->scale_y() * size);
    clip->set_position(x, y);
    add_child(clip);

    // A raw pointer, because a shared one held in the clip's own callback would keep the clip
    // alive in a cycle.
    platform::MovieClip* raw = clip.get();
    clip->set_on_complete([raw, resume] {
        // Held here: removing the clip from the layer may drop its last owner.
        auto keep = std::static_pointer_cast<platform::MovieClip>(raw->shared_from_this());
        raw->remove_from_parent(true);
        resume();
    });
    kit::juggler().add(clip);
    return clip;
}

void Effect::make_delay(double time, std::string_view name, double x, double y, double size, bool ability) {
    auto self = std::static_pointer_cast<Effect>(shared_from_this());
    std::string n(name);
    std::weak_ptr<Effect> weak = self;
    const std::uint64_t asked_in = step_ ? step_() : 0;
    // A tween of zero length serves as a timer; having this layer as its target lets remove_tweens
    // cancel it.
    kit::juggler().tween(self, 0, "easeOut")->delay(time).on_complete([weak, n, x, y, size, ability, asked_in] {
        auto e = weak.lock();
        // The layer may be gone or disposed by the time the delay ends; then nothing plays.
        if (!e || e->disposed()) return;
        // Once a later step runs, the step that asked has resumed: carrying again would resume twice.
        const bool same_step = !e->step_ || e->step_() == asked_in;
        // If step_ gave 7 at the request and gives 8 now, the effect still plays but does not
        // carry the continuation. No colour is passed on, so delayed effects have hue 0.
        e->make(n, x, y, size, ability && same_step);
    });
}

void Effect::dispose() {
    kit::juggler().remove_tweens(this);
    next_play_ = nullptr;
    step_ = nullptr;
    platform::Container::dispose();
}

}  // namespace engine
