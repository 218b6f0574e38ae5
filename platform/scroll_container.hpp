#pragma once
// A clipped viewport over a content layer that the player drags to scroll, with a short glide
// after release. Items go into content(); children added to the container itself are clipped
// but stay put (a frame or a scroll bar).
//
// The scroll position is how far the content is moved up and left, from 0 to the content's
// extent beyond the viewport. The glide runs on the clock, one step per frame, so headless and
// window runs scroll alike. The clip is the viewport's axis-aligned box on the device, so a
// rotated container clips to the box around it.
#include "platform/clock.hpp"
#include "platform/display_object.hpp"

#include <deque>
#include <functional>
#include <memory>

namespace platform {

class ScrollContainer : public Container {
public:
    // Without a clock the container drags but does not glide.
    ScrollContainer(double view_width, double view_height, Clock* clock = nullptr);
    ~ScrollContainer() override;
    static std::shared_ptr<ScrollContainer> make(double view_width, double view_height, Clock* clock = nullptr) {
        return std::make_shared<ScrollContainer>(view_width, view_height, clock);
    }

    Container& content() { return *content_; }
    const ContainerPtr& content_ptr() const { return content_; }

    double view_width() const { return view_w_; }
    double view_height() const { return view_h_; }
    void set_view_size(double width, double height);
    void set_clock(Clock* clock) { clock_ = clock; }

    double scroll_x() const { return scroll_x_; }
    double scroll_y() const { return scroll_y_; }
    double max_scroll_x() const;
    double max_scroll_y() const;
    // Clamped to the bounds; a glide in progress stops.
    void set_scroll(double x, double y);
    void set_scroll_x(double x) { set_scroll(x, scroll_y_); }
    void set_scroll_y(double y) { set_scroll(scroll_x_, y); }

    // Axes the player may drag along (both at first; an axis whose content fits never moves).
    bool horizontal_enabled() const { return horizontal_; }
    bool vertical_enabled() const { return vertical_; }
    void set_horizontal_enabled(bool on) { horizontal_ = on; }
    void set_vertical_enabled(bool on) { vertical_ = on; }

    bool is_dragging() const { return drag_id_ >= 0; }
    bool is_gliding() const { return velocity_x_ != 0 || velocity_y_ != 0; }
    void stop_scrolling();

    // Called after every change of the scroll position.
    void set_on_scroll(Callback call) { on_scroll_ = std::move(call); }

    Rect bounds_in(const DisplayObject* target) const override;
    // Only inside the viewport; there the container itself hits where no child does.
    DisplayObject* hit_test(Point local) override;
    void dispose() override;

protected:
    void render_self(RenderSupport& out, const Matrix& m, double alpha) override;

private:
    class Ticker;
    friend class Ticker;

    void handle_touch(TouchEvent& e);
    // Moves the content; returns which axes hit a bound.
    std::pair<bool, bool> move_to(double x, double y);
    void tick(double seconds);
    bool needs_ticks() const { return is_dragging() || is_gliding(); }
    void ensure_ticking();

    ContainerPtr content_;
    double view_w_, view_h_;
    Clock* clock_;
    std::shared_ptr<Ticker> ticker_;
    double scroll_x_ = 0, scroll_y_ = 0;
    bool horizontal_ = true, vertical_ = true;
    int drag_id_ = -1;
    Point drag_start_;
    double drag_scroll_x_ = 0, drag_scroll_y_ = 0;
    std::deque<Point> samples_;               // scroll position at the end of each recent frame of a drag
    double velocity_x_ = 0, velocity_y_ = 0;  // pixels per second while gliding
    Callback on_scroll_;
};

using ScrollContainerPtr = std::shared_ptr<ScrollContainer>;

}  // namespace platform
