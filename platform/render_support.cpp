/*
 * Builds one textured quad from a local rectangle; the clip fields keep their defaults here and
 * are filled in by RenderSupport::push.
 */
#include "platform/render_support.hpp"

namespace platform {

QuadCmd RenderSupport::make_quad(const Matrix& m, Rect local, const TextureSource* source, Rect uv, Color color,
                                 BlendMode blend, bool smoothing) {
    QuadCmd q;
    q.source = source;
    // Each corner is mapped separately, so rotation and skew survive. Corner i pairs with us[i]
    // and vs[i], so the three tables must keep the same order.
    const Point corners[4] = {
        {local.x, local.y}, {local.right(), local.y}, {local.x, local.bottom()}, {local.right(), local.bottom()}};
    const float us[4] = {float(uv.x), float(uv.right()), float(uv.x), float(uv.right())};
    const float vs[4] = {float(uv.y), float(uv.y), float(uv.bottom()), float(uv.bottom())};
    for (int i = 0; i < 4; ++i) {
        Point p = m.apply(corners[i]);
        q.x[i] = float(p.x);
        q.y[i] = float(p.y);
        q.u[i] = us[i];
        q.v[i] = vs[i];
        q.color[i] = color;
    }
    q.blend = blend;
    q.smoothing = smoothing;
    return q;
}

}  // namespace platform
