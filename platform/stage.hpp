#pragma once
// The design stage (480x800 by default) shown "show-all" inside the device screen, and the
// touch router that turns pointer input into touch events on the tree.
#include "platform/display_object.hpp"
#include "platform/touch.hpp"

#include <map>

namespace platform {

// The largest rectangle of ratio stage_w:stage_h that fits the screen, centred.
Rect show_all_viewport(int screen_w, int screen_h, double stage_w, double stage_h);

class Stage : public Container {
public:
    Stage(double width = 480, double height = 800) : stage_w_(width), stage_h_(height) {}

    double stage_width() const { return stage_w_; }
    double stage_height() const { return stage_h_; }
    // The stage's place on the device screen, in device pixels.
    const Rect& viewport() const { return viewport_; }
    void set_viewport(Rect r) { viewport_ = r; }
    // Device pixels -> stage coordinates, and the matrix that draws the stage on the device.
    Point screen_to_stage(Point device) const;
    Matrix stage_to_screen() const;

    // Anything inside the stage area hits at least the stage itself.
    DisplayObject* hit_test(Point local) override;

    // Pointer input, in stage coordinates. A touch keeps the target it began on.
    void touch_began(int id, Point p);
    void touch_moved(int id, Point p);
    void touch_ended(int id, Point p);
    bool touch_active(int id) const { return touches_.count(id) != 0; }

private:
    void dispatch(TouchEvent& e, const std::weak_ptr<DisplayObject>& target);

    double stage_w_, stage_h_;
    Rect viewport_{0, 0, 480, 800};
    struct ActiveTouch {
        std::weak_ptr<DisplayObject> target;
        Point last;
    };
    std::map<int, ActiveTouch> touches_;
};

}  // namespace platform
