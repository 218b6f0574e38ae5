/*
 * Keeps a tree of drawable objects: it works out where each one stands, draws them, finds what
 * lies under a point and runs touch handlers. Setters mark the local matrix as out of date and the
 * next reader rebuilds it; bounds, hit tests and drawing all go through that matrix. Calls recurse
 * from a container to its children, whose order in the list is both back-to-front drawing order
 * and, reversed, hit-test order. A child's parent pointer and its place in the parent's list
 * change together, so moves between parents go through the container's add and remove methods.
 */
#include "platform/display_object.hpp"

#include "platform/stage.hpp"
#include "platform/touch.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

DisplayObject::~DisplayObject() = default;

// Wraps by whole turns, so the value read back can differ from the one set: 4.0 is stored as 4.0 -
// 2 pi, about -2.283. Exactly pi and -pi both stay as they are.
void DisplayObject::set_rotation(double v) {
    constexpr double pi = std::numbers::pi;
    while (v < -pi) v += 2 * pi;
    while (v > pi) v -= 2 * pi;
    rotation_ = v;
    dirty_ = true;
}

// Rebuilt on demand, so setting several properties in a row costs one rebuild. Any code that
// changes a transform field must set dirty_, or the old matrix stays in use here.
const Matrix& DisplayObject::transformation_matrix() const {
    if (!dirty_) return matrix_;
    dirty_ = false;
    Matrix m;
    if (skew_x_ == 0 && skew_y_ == 0) {
        // The translation puts the pivot point at (x, y) in the parent. With x 100, pivot 10 and
        // scale 2, tx is 100 - 10 * 2 = 80, and local 10 maps to 10 * 2 + 80 = 100.
        if (rotation_ == 0) {
            m = {scale_x_, 0, 0, scale_y_, x_ - pivot_x_ * scale_x_, y_ - pivot_y_ * scale_y_};
        } else {
            double cs = std::cos(rotation_), sn = std::sin(rotation_);
            double a = scale_x_ * cs, b = scale_x_ * sn, c = scale_y_ * -sn, d = scale_y_ * cs;
            m = {a, b, c, d, x_ - pivot_x_ * a - pivot_y_ * c, y_ - pivot_x_ * b - pivot_y_ * d};
        }
    } else {
        // scale, then skew, then rotate, then move; the pivot is applied last.
        m = {scale_x_, 0, 0, scale_y_, 0, 0};
        double sx = std::sin(skew_x_), cx = std::cos(skew_x_), sy = std::sin(skew_y_), cy = std::cos(skew_y_);
        m = {m.a * cy - m.b * sx, m.a * sy + m.b * cx, m.c * cy - m.d * sx, m.c * sy + m.d * cx, 0, 0};
        if (rotation_ != 0) {
            double cs = std::cos(rotation_), sn = std::sin(rotation_);
            m = {m.a * cs - m.b * sn, m.a * sn + m.b * cs, m.c * cs - m.d * sn, m.c * sn + m.d * cs, 0, 0};
        }
        // Uses the finished a to d, so that the pivot lands on (x, y) after scale, skew and
        // rotation; computing it any earlier would let the later steps move it.
        m.tx = x_ - m.a * pivot_x_ - m.c * pivot_y_;
        m.ty = y_ - m.b * pivot_x_ - m.d * pivot_y_;
    }
    matrix_ = m;
    return matrix_;
}

Matrix DisplayObject::transformation_matrix_to(const DisplayObject* target) const {
    if (target == this) return {};
    // The commonest question, answered from the cached matrix without walking to the root or
    // inverting anything.
    if (target && target == parent_) return transformation_matrix();
    Matrix to_root;
    // Each ancestor multiplies from the left, so a point passes through this object's matrix first
    // and the root's last. The root's own matrix is included.
    for (const DisplayObject* o = this; o; o = o->parent_) to_root = o->transformation_matrix() * to_root;
    if (!target) return to_root;
    Matrix target_to_root;
    for (const DisplayObject* o = target; o; o = o->parent_)
        target_to_root = o->transformation_matrix() * target_to_root;
    // Up from this object to the root, then down to the target. Ancestors common to both cancel
    // out, so the two need not be above or below one another.
    return target_to_root.inverted() * to_root;
}

Rect DisplayObject::bounds_in(const DisplayObject* target) const {
    return transformation_matrix_to(target).transform_rect(local_rect());
}

Rect DisplayObject::bounds() const {
    // With no parent this passes null, which still applies the object's own matrix, so a detached
    // object has its scaled size too.
    return bounds_in(parent_);
}

double DisplayObject::width() const {
    return bounds().width;
}
double DisplayObject::height() const {
    return bounds().height;
}

void DisplayObject::set_width(double w) {
    double actual;
    // A zero or NaN scale can't be divided out, so the object is measured at scale 1 instead. If
    // it then has no width, the scale stays at 1.
    if (scale_x_ == 0 || std::isnan(scale_x_)) {
        set_scale_x(1);
        actual = width();
    } else {
        // The width the object would have at scale 1: 50 wide at scale 0.5 gives 100, so asking
        // for 200 sets scale 2. Because of abs, the new scale takes its sign from w and an earlier
        // mirroring is dropped.
        actual = std::abs(width() / scale_x_);
    }
    if (actual != 0) set_scale_x(w / actual);
}

void DisplayObject::set_height(double h) {
    double actual;
    if (scale_y_ == 0 || std::isnan(scale_y_)) {
        set_scale_y(1);
        actual = height();
    } else {
        actual = std::abs(height() / scale_y_);
    }
    if (actual != 0) set_scale_y(h / actual);
}

Point DisplayObject::local_to_global(Point p) const {
    return transformation_matrix_to(nullptr).apply(p);
}
Point DisplayObject::global_to_local(Point p) const {
    return transformation_matrix_to(nullptr).inverted().apply(p);
}

DisplayObject* DisplayObject::hit_test(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return local_rect().contains(local) ? this : nullptr;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}
const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() {
    // Walks up to the root on each call; a tree whose topmost object is not a Stage gives null.
    return dynamic_cast<Stage*>(root());
}

void DisplayObject::remove_from_parent(bool dispose) {
    if (parent_) {
        // The parent's pointer may be the last one to this object, so nothing here may touch
        // members after this call.
        parent_->remove_child(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

void DisplayObject::dispose() {
    disposed_ = true;
    touch_listeners_.clear();
    filter_.reset();
}

int DisplayObject::add_touch_listener(TouchHandler handler) {
    // Ids count up from 1 and are not reused after removal, which lets dispatch_touch recognise a
    // handler by its id alone.
    int id = next_listener_id_++;
    touch_listeners_.push_back({id, std::move(handler)});
    return id;
}

void DisplayObject::remove_touch_listener(int id) {
    std::erase_if(touch_listeners_, [id](const Listener& l) { return l.id == id; });
}

void DisplayObject::remove_touch_listeners() {
    touch_listeners_.clear();
}

void DisplayObject::dispatch_touch(TouchEvent& e) {
    if (touch_listeners_.empty()) return;
    // Handlers may add or remove handlers (or dispose this object): call a snapshot.
    std::vector<Listener> snapshot = touch_listeners_;
    for (auto& l : snapshot) {
        if (e.stopped) break;
        // The snapshot still holds handlers removed by an earlier one in this loop; they are
        // skipped. Handlers added meanwhile are not in the snapshot and wait for the next event.
        bool still = std::any_of(touch_listeners_.begin(), touch_listeners_.end(),
                                 [&](const Listener& x) { return x.id == l.id; });
        if (!still) continue;
        e.current_target = this;
        l.fn(e);
    }
}

void DisplayObject::render(RenderSupport& out, const Matrix& parent, double parent_alpha) {
    if (!visible_ || alpha_ <= 0 || scale_x_ == 0 || scale_y_ == 0) return;
    Matrix m = parent * transformation_matrix();
    // The blend mode is inherited through out: auto_ keeps the parent's, anything else holds for
    // this object and its descendants. Restoring it afterwards keeps it from leaking to the
    // siblings drawn next.
    BlendMode saved = out.current_blend;
    if (blend_ != BlendMode::auto_) out.current_blend = blend_;
    // The size before drawing, so that the trace note can tell which entries this object and its
    // descendants appended.
    const std::size_t first = out.size();
    render_self(out, m, parent_alpha * alpha_);
    if (out.tracing()) out.note(*this, first);
    out.current_blend = saved;
}

double DisplayObject::get_property(std::string_view n) const {
    if (n == "x") return x_;
    if (n == "y") return y_;
    if (n == "pivotX") return pivot_x_;
    if (n == "pivotY") return pivot_y_;
    if (n == "scaleX" || n == "scale") return scale_x_;
    if (n == "scaleY") return scale_y_;
    if (n == "rotation") return rotation_;
    if (n == "skewX") return skew_x_;
    if (n == "skewY") return skew_y_;
    if (n == "alpha") return alpha_;
    if (n == "width") return width();
    if (n == "height") return height();
    // Unknown names read as 0, just like a real zero; only set_property reports whether a name
    // exists.
    return 0;
}

bool DisplayObject::set_property(std::string_view n, double v) {
    if (n == "x")
        set_x(v);
    else if (n == "y")
        set_y(v);
    else if (n == "pivotX")
        set_pivot_x(v);
    else if (n == "pivotY")
        set_pivot_y(v);
    else if (n == "scaleX")
        set_scale_x(v);
    else if (n == "scaleY")
        set_scale_y(v);
    else if (n == "scale")
        set_scale(v);
    else if (n == "rotation")
        set_rotation(v);
    else if (n == "skewX")
        set_skew_x(v);
    else if (n == "skewY")
        set_skew_y(v);
    else if (n == "alpha")
        set_alpha(v);
    else if (n == "width")
        set_width(v);
    else if (n == "height")
        set_height(v);
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------------

Container::~Container() {
    // Children may outlive the container through other shared pointers, and would otherwise keep a
    // dangling parent.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* Container::add_child(DisplayObjectPtr child) {
    if (!child) return nullptr;
    // A child already here can go no further than the last place, one less than the insertion
    // position for a new one.
    return add_child_at(child, child->parent_ == this ? num_children() - 1 : num_children());
}

DisplayObject* Container::add_child_at(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) return nullptr;
    DisplayObject* raw = child.get();
    if (raw->parent_ == this) {
        set_child_index(raw, index);
        return raw;
    }
    // Leaving the old parent first keeps the child out of two lists at once; the child parameter
    // keeps it alive in between.
    if (raw->parent_) raw->parent_->remove_child(raw);
    index = std::clamp(index, 0, num_children());
    children_.insert(children_.begin() + index, std::move(child));
    raw->parent_ = this;
    return raw;
}

DisplayObjectPtr Container::remove_child(DisplayObject* child, bool dispose) {
    int i = child_index(child);
    if (i < 0) return nullptr;
    return remove_child_at(i, dispose);
}

DisplayObjectPtr Container::remove_child_at(int index, bool dispose) {
    if (index < 0 || index >= num_children()) return nullptr;
    // This copy keeps the child alive through erase and dispose, and hands it to the caller.
    DisplayObjectPtr c = children_[index];
    children_.erase(children_.begin() + index);
    c->parent_ = nullptr;
    if (dispose) c->dispose();
    return c;
}

void Container::remove_children(bool dispose) {
    // The list is emptied before any child is disposed, so code reached from a child's dispose()
    // finds no half-removed children here.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        c->parent_ = nullptr;
        if (dispose) c->dispose();
    }
}

DisplayObject* Container::child_at(int index) const {
    if (index < 0 || index >= num_children()) return nullptr;
    return children_[index].get();
}

DisplayObjectPtr Container::child_ptr_at(int index) const {
    if (index < 0 || index >= num_children()) return nullptr;
    return children_[index];
}

DisplayObject* Container::child_by_name(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

int Container::child_index(const DisplayObject* child) const {
    for (int i = 0; i < num_children(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

// The children between the old place and the new one move over by one; the rest stay where they are.
void Container::set_child_index(DisplayObject* child, int index) {
    const int old = child_index(child);
    if (old < 0) return;
    // The index is the place after the move. In A B C D, moving A to 2 rotates the first three and
    // gives B C A D.
    index = std::clamp(index, 0, num_children() - 1);
    const auto first = children_.begin();
    if (old < index)
        std::rotate(first + old, first + old + 1, first + index + 1);
    else if (old > index)
        std::rotate(first + index, first + old, first + old + 1);
}

void Container::swap_children(DisplayObject* a, DisplayObject* b) {
    int i = child_index(a), j = child_index(b);
    if (i >= 0 && j >= 0) std::swap(children_[i], children_[j]);
}

bool Container::contains(const DisplayObject* d) const {
    // The object counts as containing itself; null gives false.
    for (const DisplayObject* o = d; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void Container::sort_children(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    std::stable_sort(children_.begin(), children_.end(),
                     [&](const DisplayObjectPtr& a, const DisplayObjectPtr& b) { return less(*a, *b); });
}

Rect Container::bounds_in(const DisplayObject* target) const {
    if (children_.empty()) {
        // An empty container still has a position: a zero-sized rectangle at its origin. As a
        // child, it therefore stretches its parent's bounds to that point.
        Point p = transformation_matrix_to(target).apply({0, 0});
        return {p.x, p.y, 0, 0};
    }
    Rect r;
    // The first child's box starts the union; starting from an empty rectangle would pull in the
    // point (0, 0). Children spanning x 10 to 20 and 30 to 50 give x 10, width 40. Invisible
    // children count too.
    bool first = true;
    for (auto& c : children_) {
        Rect b = c->bounds_in(target);
        if (first) {
            r = b;
            first = false;
        } else {
            double l = std::min(r.x, b.x), t = std::min(r.y, b.y);
            double rr = std::max(r.right(), b.right()), bb = std::max(r.bottom(), b.bottom());
            r = {l, t, rr - l, bb - t};
        }
    }
    return r;
}

DisplayObject* Container::hit_test(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Last to first, because later children are drawn on top. The container never returns itself,
    // so a point in a gap between children hits nothing.
    for (int i = num_children() - 1; i >= 0; --i) {
        DisplayObject* c = children_[i].get();
        Point p = c->transformation_matrix().inverted().apply(local);
        if (DisplayObject* hit = c->hit_test(p)) return hit;
    }
    return nullptr;
}

void Container::dispose() {
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        c->parent_ = nullptr;
        c->dispose();
    }
    // The children are detached and disposed first, even those still held elsewhere; then the
    // container releases its own listeners and filter.
    DisplayObject::dispose();
}

void Container::render_self(RenderSupport& out, const Matrix& m, double alpha) {
    for (auto& c : children_) c->render(out, m, alpha);
}

}  // namespace platform
