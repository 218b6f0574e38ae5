/*
 * Scrolls a content layer by dragging and lets it glide after release, clipping what is drawn and
 * touched to the viewport. Touch events set the position during a drag, while a ticker on the
 * clock samples that position and later advances the glide. Drags, glides and direct calls all go
 * through move_to, which clamps the position, shifts the content and calls the scroll handler. The
 * ticker is put on the clock when a drag or glide starts and counts as finished once neither is
 * active.
 */
#include "platform/scroll_container.hpp"

#include "platform/touch.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The glide keeps this share of its speed each frame and ends below the floor.
constexpr double k_friction = 0.95;
// A release at 1000 pixels per second falls below this after 77 frames, since 1000 * 0.95^77 is
// about 19.3.
constexpr double k_min_speed = 20;  // pixels per second
// The release speed is measured over the last few frames of the drag.
constexpr std::size_t k_velocity_frames = 3;

}  // namespace

// Runs the drag sampling and the glide on the clock. It only points back at the container,
// which cuts the link when it goes; the clock then drops the ticker.
class ScrollContainer::Ticker final : public Animatable {
public:
    explicit Ticker(ScrollContainer* owner) : owner_(owner) {}
    void advance_time(double seconds) override {
        if (owner_) owner_->tick(seconds);
    }
    bool is_finished() const override { return !owner_ || !owner_->needs_ticks(); }
    bool ticking() const { return on_clock(); }
    ScrollContainer* owner_;
};

ScrollContainer::ScrollContainer(double view_width, double view_height, Clock* clock)
    : content_(std::make_shared<Container>()),
      view_w_(std::max(0.0, view_width)),
      view_h_(std::max(0.0, view_height)),
      clock_(clock),
      ticker_(std::make_shared<Ticker>(this)) {
    add_child(content_);
    add_touch_listener([this](TouchEvent& e) { handle_touch(e); });
}

ScrollContainer::~ScrollContainer() {
    // The clock may still share the ticker after the container is gone; with a null owner its next
    // step does nothing and it reports itself finished.
    ticker_->owner_ = nullptr;
}

void ScrollContainer::dispose() {
    ticker_->owner_ = nullptr;
    drag_id_ = -1;
    velocity_x_ = velocity_y_ = 0;
    on_scroll_ = nullptr;
    Container::dispose();
}

void ScrollContainer::set_view_size(double width, double height) {
    view_w_ = std::max(0.0, width);
    view_h_ = std::max(0.0, height);
    move_to(scroll_x_, scroll_y_);
}

double ScrollContainer::max_scroll_x() const {
    if (content_->num_children() == 0) return 0;
    // Measured in the content's own space, so the current scroll offset does not matter. Content
    // reaching to 500 in a view of 300 scrolls up to 200; anything left of 0 adds no range.
    return std::max(0.0, content_->bounds_in(content_.get()).right() - view_w_);
}

double ScrollContainer::max_scroll_y() const {
    if (content_->num_children() == 0) return 0;
    return std::max(0.0, content_->bounds_in(content_.get()).bottom() - view_h_);
}

std::pair<bool, bool> ScrollContainer::move_to(double x, double y) {
    const double mx = max_scroll_x(), my = max_scroll_y();
    const double cx = std::clamp(x, 0.0, mx), cy = std::clamp(y, 0.0, my);
    // Compares the request with the clamped value, so an axis can report a bound even when the
    // position did not change.
    const std::pair<bool, bool> hit{cx != x, cy != y};
    if (cx != scroll_x_ || cy != scroll_y_) {
        scroll_x_ = cx;
        scroll_y_ = cy;
        // Position and content are updated before the handler runs, so it reads the new values and
        // may itself scroll; an unchanged position ends such a recursion.
        content_->set_position(-cx, -cy);
        if (on_scroll_) {
            // Held by value: the handler may replace itself.
            const Callback call = on_scroll_;
            call();
        }
    }
    return hit;
}

void ScrollContainer::set_scroll(double x, double y) {
    velocity_x_ = velocity_y_ = 0;
    move_to(x, y);
}

void ScrollContainer::stop_scrolling() {
    drag_id_ = -1;
    samples_.clear();
    velocity_x_ = velocity_y_ = 0;
}

void ScrollContainer::ensure_ticking() {
    if (clock_ && !ticker_->ticking()) clock_->add(ticker_);
}

void ScrollContainer::handle_touch(TouchEvent& e) {
    if (disposed()) return;
    const Point p = e.location_in(*this);
    switch (e.phase) {
        case TouchPhase::began:
            // A second finger is ignored until the first one lifts.
            if (is_dragging()) return;
            drag_id_ = e.id;
            drag_start_ = p;
            velocity_x_ = velocity_y_ = 0;
            samples_.clear();
            // Content may have shrunk since the last scroll.
            move_to(scroll_x_, scroll_y_);
            drag_scroll_x_ = scroll_x_;
            drag_scroll_y_ = scroll_y_;
            ensure_ticking();
            break;
        case TouchPhase::moved:
            if (e.id != drag_id_) return;
            // Worked out from the start of the drag, not from the last event: starting at scroll
            // 100, a finger moving from 200 to 150 gives 100 + 50 = 150. A finger that overshoots
            // a bound must come back the same distance before the content follows.
            move_to(horizontal_ ? drag_scroll_x_ - (p.x - drag_start_.x) : scroll_x_,
                    vertical_ ? drag_scroll_y_ - (p.y - drag_start_.y) : scroll_y_);
            break;
        case TouchPhase::ended: {
            if (e.id != drag_id_) return;
            move_to(horizontal_ ? drag_scroll_x_ - (p.x - drag_start_.x) : scroll_x_,
                    vertical_ ? drag_scroll_y_ - (p.y - drag_start_.y) : scroll_y_);
            drag_id_ = -1;
            const std::size_t frames = std::min(samples_.size(), k_velocity_frames);
            if (frames > 0) {
                // The oldest sample in use. With samples 100, 110 and 120 and a release at 130,
                // the speed is 30 pixels over three frames. Without samples the speed stays zero
                // and no glide starts.
                const Point from = samples_[samples_.size() - frames];
                const double span = double(frames) * k_frame_seconds;
                velocity_x_ = (scroll_x_ - from.x) / span;
                velocity_y_ = (scroll_y_ - from.y) / span;
                if (std::hypot(velocity_x_, velocity_y_) < k_min_speed) velocity_x_ = velocity_y_ = 0;
            }
            samples_.clear();
            if (is_gliding()) ensure_ticking();
            break;
        }
    }
}

void ScrollContainer::tick(double seconds) {
    if (is_dragging()) {
        // Sampled every frame even when the finger rests, so holding still before release fills
        // the samples with one position and leaves no glide.
        samples_.push_back({scroll_x_, scroll_y_});
        while (samples_.size() > k_velocity_frames) samples_.pop_front();
        return;
    }
    if (!is_gliding()) return;
    const auto [stop_x, stop_y] = move_to(scroll_x_ + velocity_x_ * seconds, scroll_y_ + velocity_y_ * seconds);
    // Only the axis that hit its bound stops; the other glides on.
    velocity_x_ = stop_x ? 0 : velocity_x_ * k_friction;
    velocity_y_ = stop_y ? 0 : velocity_y_ * k_friction;
    if (std::hypot(velocity_x_, velocity_y_) < k_min_speed) velocity_x_ = velocity_y_ = 0;
}

Rect ScrollContainer::bounds_in(const DisplayObject* target) const {
    // Reports the viewport, not the content, so items scrolled out of view do not enlarge the
    // parent's bounds.
    return transformation_matrix_to(target).transform_rect({0, 0, view_w_, view_h_});
}

DisplayObject* ScrollContainer::hit_test(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (!Rect{0, 0, view_w_, view_h_}.contains(local)) return nullptr;
    if (DisplayObject* hit = Container::hit_test(local)) return hit;
    // Lets a drag begin on empty space between the items.
    return this;
}

void ScrollContainer::render_self(RenderSupport& out, const Matrix& m, double alpha) {
    Rect clip = m.transform_rect({0, 0, view_w_, view_h_});
    const std::optional<Rect> saved = out.current_clip;
    if (saved) {
        const double l = std::max(clip.x, saved->x), t = std::max(clip.y, saved->y);
        const double r = std::min(clip.right(), saved->right()), b = std::min(clip.bottom(), saved->bottom());
        // Rectangles that do not overlap would give a negative size: 0 to 100 against 150 to 200
        // gives 100 - 150, raised to 0, and the empty clip then skips drawing.
        clip = {l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
    }
    if (clip.empty()) return;
    out.current_clip = clip;
    Container::render_self(out, m, alpha);
    // Restored so that whatever is drawn next is not cut to this viewport. The early return above
    // needs no restore because the clip was not yet changed.
    out.current_clip = saved;
}

}  // namespace platform
