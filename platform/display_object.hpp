#pragma once
// The retained display tree. A parent owns its children (shared pointers); the parent link
// is a plain back pointer that the parent clears when the child leaves it.
#include "platform/geometry.hpp"
#include "platform/property_target.hpp"
#include "platform/render_support.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Container;
class Filter;
class Stage;
struct TouchEvent;

using TouchHandler = std::function<void(TouchEvent&)>;

class DisplayObject : public PropertyTarget, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Transform. Rotation and skew are in radians.
    double x() const { return x_; }
    double y() const { return y_; }
    double pivot_x() const { return pivot_x_; }
    double pivot_y() const { return pivot_y_; }
    double scale_x() const { return scale_x_; }
    double scale_y() const { return scale_y_; }
    double rotation() const { return rotation_; }
    double skew_x() const { return skew_x_; }
    double skew_y() const { return skew_y_; }
    void set_x(double v) {
        x_ = v;
        dirty_ = true;
    }
    void set_y(double v) {
        y_ = v;
        dirty_ = true;
    }
    void set_position(double x, double y) {
        x_ = x;
        y_ = y;
        dirty_ = true;
    }
    void set_pivot_x(double v) {
        pivot_x_ = v;
        dirty_ = true;
    }
    void set_pivot_y(double v) {
        pivot_y_ = v;
        dirty_ = true;
    }
    void set_pivot(double x, double y) {
        pivot_x_ = x;
        pivot_y_ = y;
        dirty_ = true;
    }
    void set_scale_x(double v) {
        scale_x_ = v;
        dirty_ = true;
    }
    void set_scale_y(double v) {
        scale_y_ = v;
        dirty_ = true;
    }
    void set_scale(double v) {
        scale_x_ = scale_y_ = v;
        dirty_ = true;
    }
    void set_rotation(double v);  // normalised to [-pi, pi]
    void set_skew_x(double v) {
        skew_x_ = v;
        dirty_ = true;
    }
    void set_skew_y(double v) {
        skew_y_ = v;
        dirty_ = true;
    }

    double alpha() const { return alpha_; }
    void set_alpha(double v) { alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void set_touchable(bool v) { touchable_ = v; }
    BlendMode blend_mode() const { return blend_; }
    void set_blend_mode(BlendMode b) { blend_ = b; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    // A picture filter for this object and the images below it (the nearest one applies).
    const std::shared_ptr<Filter>& filter() const { return filter_; }
    void set_filter(std::shared_ptr<Filter> f) { filter_ = std::move(f); }

    // Size in the parent's space; setting it changes the scale.
    double width() const;
    double height() const;
    void set_width(double w);
    void set_height(double h);

    // Local transform (parent space <- local space).
    const Matrix& transformation_matrix() const;
    // Transform from local space into target's space (null: the root's space).
    Matrix transformation_matrix_to(const DisplayObject* target) const;
    // Bounds of this object in target's space (null: the root's space).
    virtual Rect bounds_in(const DisplayObject* target) const;
    Rect bounds() const;  // in the parent's space
    Point local_to_global(Point p) const;
    Point global_to_local(Point p) const;
    // The object hit at a local point, or null (invisible and untouchable objects never hit).
    virtual DisplayObject* hit_test(Point local);

    Container* parent() const { return parent_; }
    DisplayObject* root();
    const DisplayObject* root() const;
    Stage* stage();  // the stage this object is on, or null
    bool is_on_stage() { return stage() != nullptr; }
    void remove_from_parent(bool dispose = false);
    // Releases what the object holds (listeners, pictures, children). Idempotent.
    virtual void dispose();
    bool disposed() const { return disposed_; }

    // Touch: handlers on this object receive touches whose target is it or a descendant.
    int add_touch_listener(TouchHandler handler);
    void remove_touch_listener(int id);
    void remove_touch_listeners();
    bool has_touch_listeners() const { return !touch_listeners_.empty(); }
    // Calls this object's own touch handlers (the stage does the bubbling).
    void dispatch_touch(TouchEvent& e);

    // Appends this object's quads (if visible) with the given parent transform and alpha.
    void render(RenderSupport& out, const Matrix& parent, double parent_alpha);

    // Tweens drive these by name: x, y, pivotX, pivotY, scaleX, scaleY, scale, rotation,
    // skewX, skewY, alpha, width, height, plus what subclasses add.
    double get_property(std::string_view name) const override;
    bool set_property(std::string_view name, double value) override;

protected:
    // Draws the object itself in its local space, already transformed by m.
    virtual void render_self(RenderSupport& out, const Matrix& m, double alpha) {}
    // Local rectangle that the object covers (for leaves); containers override bounds_in.
    virtual Rect local_rect() const { return {}; }

private:
    friend class Container;
    double x_ = 0, y_ = 0, pivot_x_ = 0, pivot_y_ = 0, scale_x_ = 1, scale_y_ = 1;
    double rotation_ = 0, skew_x_ = 0, skew_y_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool disposed_ = false;
    BlendMode blend_ = BlendMode::auto_;
    std::string name_;
    std::shared_ptr<Filter> filter_;
    Container* parent_ = nullptr;
    mutable bool dirty_ = true;
    mutable Matrix matrix_;
    struct Listener {
        int id;
        TouchHandler fn;
    };
    std::vector<Listener> touch_listeners_;
    int next_listener_id_ = 1;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class Container : public DisplayObject {
public:
    ~Container() override;

    // Adds on top; a child that is already here moves to the top.
    DisplayObject* add_child(DisplayObjectPtr child);
    DisplayObject* add_child_at(DisplayObjectPtr child, int index);
    // Removes without destroying unless dispose is set. Returns the child (or null if absent).
    DisplayObjectPtr remove_child(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr remove_child_at(int index, bool dispose = false);
    void remove_children(bool dispose = false);
    DisplayObject* child_at(int index) const;
    DisplayObjectPtr child_ptr_at(int index) const;
    DisplayObject* child_by_name(std::string_view name) const;
    int child_index(const DisplayObject* child) const;
    void set_child_index(DisplayObject* child, int index);
    void swap_children(DisplayObject* a, DisplayObject* b);
    int num_children() const { return int(children_.size()); }
    bool contains(const DisplayObject* descendant) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    // Children sorted by a key, stable (z-order then arrival order).
    void sort_children(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);

    Rect bounds_in(const DisplayObject* target) const override;
    DisplayObject* hit_test(Point local) override;
    void dispose() override;

protected:
    void render_self(RenderSupport& out, const Matrix& m, double alpha) override;

private:
    std::vector<DisplayObjectPtr> children_;
};

using Sprite = Container;
using ContainerPtr = std::shared_ptr<Container>;

}  // namespace platform
