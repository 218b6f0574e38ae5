/*
 * Collects the quads that other display objects draw and redraws them later as one object's own.
 * Adding renders an object into a temporary support and keeps the result, so later moves of that
 * object don't show here. Drawing maps each stored quad through the current matrix and applies
 * tint, alpha, smoothing and blend.
 */
#include "platform/mesh_batch.hpp"

namespace platform {

void MeshBatch::add(DisplayObject& object, const Matrix* m) {
    RenderSupport tmp;
    if (m) {
        // Place by m instead of the object's own transform.
        Matrix inv = object.transformation_matrix().inverted();
        object.render(tmp, *m * inv, 1.0);
    } else {
        object.render(tmp, Matrix{}, 1.0);
    }
    for (const auto& q : tmp.quads()) quads_.push_back(q);
}

Rect MeshBatch::local_rect() const {
    if (quads_.empty()) return {};
    double l = quads_[0].x[0], t = quads_[0].y[0], r = l, b = t;
    for (const auto& q : quads_)
        for (int i = 0; i < 4; ++i) {
            l = std::min<double>(l, q.x[i]);
            r = std::max<double>(r, q.x[i]);
            t = std::min<double>(t, q.y[i]);
            b = std::max<double>(b, q.y[i]);
        }
    return {l, t, r - l, b - t};
}

void MeshBatch::render_self(RenderSupport& out, const Matrix& m, double alpha) {
    // By value, so the stored quads keep their own coordinates and colours for the next draw.
    for (QuadCmd q : quads_) {
        for (int i = 0; i < 4; ++i) {
            Point p = m.apply({q.x[i], q.y[i]});
            q.x[i] = float(p.x);
            q.y[i] = float(p.y);
            Color c = multiply(q.color[i], color_);
            c.a = std::uint8_t(std::lround(c.a * std::clamp(alpha, 0.0, 1.0)));
            q.color[i] = c;
        }
        if (smoothing_) q.smoothing = *smoothing_;
        // A quad's own non-normal blend wins over the inherited one.
        if (out.current_blend != BlendMode::normal && q.blend == BlendMode::normal) q.blend = out.current_blend;
        out.push(q);
    }
}

}  // namespace platform
