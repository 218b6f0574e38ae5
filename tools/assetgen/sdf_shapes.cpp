/*
 * Builds shapes as functions that give the distance from a point to an outline, negative inside
 * and positive outside, and fills them onto a canvas. Each function keeps its own copy of its
 * inputs, so it stays usable after the call that made it. Combining shapes wraps such functions in
 * another one, and the fill samples the result once per pixel.
 */
#include "tools/assetgen/sdf_shapes.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

Sdf ellipse_sdf(Point c, float rx, float ry) {
    // Scaled circle: exact on the axes and close enough elsewhere for soft one-pixel edges.
    const float k = std::min(rx, ry);
    return [=](float x, float y) {
        const float dx = (x - c.x) / rx;
        const float dy = (y - c.y) / ry;
        return (std::sqrt(dx * dx + dy * dy) - 1.0F) * k;
    };
}

Sdf capsule_sdf(Point a, Point b, float radius) {
    return [=](float x, float y) {
        const float px = x - a.x;
        const float py = y - a.y;
        const float bx = b.x - a.x;
        const float by = b.y - a.y;
        const float len2 = bx * bx + by * by;
        // Equal end points leave len2 at 0; t then stays 0 and the shape is a circle around a.
        const float t = len2 == 0.0F ? 0.0F : std::clamp((px * bx + py * by) / len2, 0.0F, 1.0F);
        const float dx = px - bx * t;
        const float dy = py - by * t;
        return std::sqrt(dx * dx + dy * dy) - radius;
    };
}

Sdf polygon_sdf(std::vector<Point> v) {
    return [v = std::move(v)](float x, float y) {
        float d = 1e9F;
        bool inside = false;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const float ex = v[j].x - v[i].x;
            const float ey = v[j].y - v[i].y;
            const float wx = x - v[i].x;
            const float wy = y - v[i].y;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 == 0.0F ? 0.0F : std::clamp((wx * ex + wy * ey) / len2, 0.0F, 1.0F);
            const float dx = wx - ex * t;
            const float dy = wy - ey * t;
            d = std::min(d, dx * dx + dy * dy);
            // Even-odd test: each edge crossed by a ray to the right flips inside. The first
            // comparison holds only when the edge's ends lie on different sides of y, so the
            // division never meets a zero height.
            if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
                inside = !inside;
            }
        }
        d = std::sqrt(d);
        return inside ? -d : d;
    };
}

Sdf united(const Sdf& a, const Sdf& b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf grown(const Sdf& shape, float by) {
    return [=](float x, float y) { return shape(x, y) - by; };
}

Sdf cut(const Sdf& shape, const Sdf& hole) {
    return [=](float x, float y) { return std::max(shape(x, y), -hole(x, y)); };
}

void fill_sdf_in(Canvas& canvas, const Sdf& shape, const Paint& paint, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, canvas.width());
    y1 = std::min(y1, canvas.height());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5F;
            const float py = static_cast<float>(y) + 0.5F;
            // Distance 0 gives half coverage, -0.5 or less gives full coverage and 0.5 or more
            // none, which softens edges over one pixel.
            const float coverage = std::clamp(0.5F - shape(px, py), 0.0F, 1.0F);
            if (coverage > 0.0F) {
                canvas.blend(x, y, paint(px, py), coverage);
            }
        }
    }
}

}  // namespace assetgen
