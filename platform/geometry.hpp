/*
 * Provides points, rectangles, affine transforms and colours as small values whose operations
 * return new values and change nothing in place. A rectangle passes through a Matrix as the
 * bounding box of its moved corners, so the result stays axis-aligned. Empty rectangles and
 * singular matrices give defined results instead of errors.
 */
#pragma once
// Plain 2D value types shared by the display tree, the renderers and the stage.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // Left and top edges are inside, right and bottom ones are not: with x = 0 and width = 10, 0
    // hits and 10 misses.
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Rect united(const Rect& o) const {
        // An empty rectangle adds nothing, wherever it lies, so a union can start from Rect{}.
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this * o: apply o first, then this.
    Matrix operator*(const Matrix& o) const {
        // A shift by 10 times a scale by 2 takes x = 1 to 2, then to 12.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Matrix inverted() const {
        double det = a * d - b * c;
        // A singular matrix has no inverse; the zero matrix returned here sends every point to (0,
        // 0).
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    Rect transform_rect(const Rect& r) const {
        // Rotation, skew or a negative scale can make any corner the outermost one, so all four
        // are compared.
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

// 0xRRGGBB colours as the game writes them.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color rgb(std::uint32_t v, std::uint8_t alpha = 255) {
        return {std::uint8_t((v >> 16) & 0xff), std::uint8_t((v >> 8) & 0xff), std::uint8_t(v & 0xff), alpha};
    }
    std::uint32_t to_rgb() const { return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b; }
    bool operator==(const Color&) const = default;
};

inline Color multiply(Color x, Color y) {
    // Integer division rounds down: 128 * 128 / 255 gives 64, while 255 leaves the other factor
    // unchanged.
    return {std::uint8_t(x.r * y.r / 255), std::uint8_t(x.g * y.g / 255), std::uint8_t(x.b * y.b / 255),
            std::uint8_t(x.a * y.a / 255)};
}

}  // namespace platform
