/*
 * Fits the stage into the device screen, converts points between the two, and routes touches
 * through the display tree. Pointer input is taken in stage coordinates, so device points need
 * screen_to_stage first. A touch's target is chosen once, when the touch begins, and is kept by id
 * until it ends.
 */
#include "platform/stage.hpp"

#include <cmath>

namespace platform {

Point TouchEvent::location_in(const DisplayObject& space) const {
    return space.global_to_local(global);
}

Rect show_all_viewport(int screen_w, int screen_h, double stage_w, double stage_h) {
    // The smaller ratio wins, so neither side overflows: 480x800 on a 1080x1920 screen gives
    // min(2.25, 2.4) = 2.25, hence 1080x1800 with 60 pixels left above and below.
    double scale = std::min(screen_w / stage_w, screen_h / stage_h);
    double w = stage_w * scale, h = stage_h * scale;
    return {(screen_w - w) / 2, (screen_h - h) / 2, w, h};
}

Point Stage::screen_to_stage(Point d) const {
    double sx = viewport_.width / stage_w_, sy = viewport_.height / stage_h_;
    return {(d.x - viewport_.x) / sx, (d.y - viewport_.y) / sy};
}

Matrix Stage::stage_to_screen() const {
    double sx = viewport_.width / stage_w_, sy = viewport_.height / stage_h_;
    return {sx, 0, 0, sy, viewport_.x, viewport_.y};
}

DisplayObject* Stage::hit_test(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = Container::hit_test(local)) return hit;
    if (local.x >= 0 && local.y >= 0 && local.x < stage_w_ && local.y < stage_h_) return this;
    return nullptr;
}

void Stage::dispatch(TouchEvent& e, const std::weak_ptr<DisplayObject>& target) {
    auto t = target.lock();
    if (!t) return;
    e.target = t.get();
    // Bubble from the target up to the root. Hold the chain so handlers can detach or
    // dispose objects without pulling them from under the loop.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = t.get(); o; o = o->parent()) chain.push_back(o->shared_from_this());
    for (auto& o : chain) {
        if (e.stopped) break;
        o->dispatch_touch(e);
    }
}

void Stage::touch_began(int id, Point p) {
    DisplayObject* hit = hit_test(p);
    std::weak_ptr<DisplayObject> target;
    if (hit) target = hit->shared_from_this();
    touches_[id] = {target, p};
    TouchEvent e{TouchPhase::began, id, p, p};
    dispatch(e, target);
}

void Stage::touch_moved(int id, Point p) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    TouchEvent e{TouchPhase::moved, id, p, it->second.last};
    it->second.last = p;
    // Copied out of the map because a handler may end this touch and erase the entry during
    // dispatch.
    auto target = it->second.target;
    dispatch(e, target);
}

void Stage::touch_ended(int id, Point p) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    TouchEvent e{TouchPhase::ended, id, p, it->second.last};
    auto target = it->second.target;
    // Erased before dispatch, so handlers already see touch_active(id) as false, and a touch they
    // begin under the same id survives.
    touches_.erase(it);
    dispatch(e, target);
}

}  // namespace platform
