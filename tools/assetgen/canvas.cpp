/*
 * Paints anti-aliased shapes, gradients, images and tiling noise into an 8-bit straight-alpha
 * pixel canvas. A shape is a function giving the signed distance to its edge, negative inside, and
 * a paint is a function giving the colour at a point, so either can be swapped or wrapped without
 * touching the fill loops. The fills turn geometry into a coverage from 0 to 1 and hand it to
 * Canvas::blend, the one place where colours are composited and clipped. Both kinds of function
 * are sampled at pixel centres, in canvas coordinates with y pointing down. Painting order
 * matters, since each blend reads what earlier ones left.
 */
#include "tools/assetgen/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Clamping comes before rounding, so out-of-range colours saturate instead of wrapping: 1.2 gives
// 255, and 0.5 gives 127.5, rounded to 128.
std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
}

// The slope is zero at 0 and 1, which hides creases where noise cells meet; 0.25 maps to 0.15625.
float smoothstep(float t) {
    return t * t * (3.0F - 2.0F * t);
}

}  // namespace

// Takes 0xRRGGBB and ignores the top eight bits; opacity comes only from alpha. 0xFF8000 gives red
// 1.0, green 128/255 and blue 0.
Color rgb(std::uint32_t hex, float alpha) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0F, static_cast<float>((hex >> 8) & 0xFF) / 255.0F,
            static_cast<float>(hex & 0xFF) / 255.0F, alpha};
}

// t is not clamped here, so callers must keep it within 0 to 1 or the result extrapolates.
Color mix(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Opacity is left alone. A factor above 1 may push channels past 1; they are cut back only when
// blend stores bytes.
Color scaled(const Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Negative sizes become 0, giving an empty canvas. The pixel count is built from the clamped
// members, so width_ and height_ must be declared before pixels_; widening before the
// multiplication keeps it out of int range limits.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// Source-over compositing. Points off the canvas are ignored, which lets callers pass unclipped
// coordinates.
void Canvas::blend(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const float sa = std::clamp(c.a, 0.0F, 1.0F) * std::clamp(coverage, 0.0F, 1.0F);
    // Beyond saving work, this keeps out_a above zero for the division below.
    if (sa <= 0.0F) {
        return;
    }
    Pixel& d = at(x, y);
    const float da = static_cast<float>(d.a) / 255.0F;
    // The share of the old pixel that still shows. Half-opaque white over opaque black has sa 0.5,
    // keep 0.5 and out_a 1, so each channel becomes 0.5, stored as 128.
    const float keep = da * (1.0F - sa);
    const float out_a = sa + keep;
    // Straight alpha: weigh each colour by its own opacity, so that painting onto a
    // transparent pixel takes the source colour as it is (no dark fringes).
    const auto channel = [&](float src, std::uint8_t dst) {
        return (src * sa + static_cast<float>(dst) / 255.0F * keep) / out_a;
    };
    d = Pixel{to_byte(channel(c.r, d.r)), to_byte(channel(c.g, d.g)), to_byte(channel(c.b, d.b)), to_byte(out_a)};
}

Paint solid(const Color& c) {
    return [c](float, float) { return c; };
}

// The closure copies its arguments, so it may outlive them. Rows beyond either end take the nearer
// end colour, y0 may be greater than y1, and equal values give top everywhere.
Paint vertical_gradient(float y0, const Color& top, float y1, const Color& bottom) {
    return [=](float, float y) {
        const float span = y1 - y0;
        const float t = span == 0.0F ? 0.0F : std::clamp((y - y0) / span, 0.0F, 1.0F);
        return mix(top, bottom, t);
    };
}

Paint linear_gradient(Point from, const Color& start, Point to, const Color& end) {
    return [=](float x, float y) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float len2 = dx * dx + dy * dy;
        // Projects the point onto the line between the ends. From (0,0) to (10,0), the point (5,7)
        // gives 50/100 = 0.5; coinciding ends give the start colour.
        const float t = len2 == 0.0F ? 0.0F : std::clamp(((x - from.x) * dx + (y - from.y) * dy) / len2, 0.0F, 1.0F);
        return mix(start, end, t);
    };
}

Paint radial_gradient(Point centre, float radius, const Color& inner, const Color& outer) {
    return [=](float x, float y) {
        const float d = std::hypot(x - centre.x, y - centre.y);
        // A radius of zero or less paints outer everywhere, avoiding the division.
        return mix(inner, outer, radius <= 0.0F ? 1.0F : std::clamp(d / radius, 0.0F, 1.0F));
    };
}

Sdf circle_sdf(Point centre, float radius) {
    return [=](float x, float y) {
        const float dx = x - centre.x;
        const float dy = y - centre.y;
        return std::sqrt(dx * dx + dy * dy) - radius;
    };
}

Sdf rounded_rect_sdf(float x, float y, float w, float h, float radius) {
    const float hx = w / 2.0F;
    const float hy = h / 2.0F;
    const float cx = x + hx;
    const float cy = y + hy;
    // The corner radius cannot exceed half the shorter side: a 20 by 10 box asked for 8 gets 5 and
    // becomes a capsule.
    const float r = std::min({radius, hx, hy});
    return [=](float px, float py) {
        // Folds the plane into one quadrant and measures from the box shrunk by r; subtracting r
        // at the end grows it back with round corners. For a 20 by 10 box with r = 2, the centre
        // gives q = (-8, -3) and distance -3 - 2 = -5, while the outer corner gives q = (2, 2) and
        // about 0.83, outside.
        const float qx = std::abs(px - cx) - (hx - r);
        const float qy = std::abs(py - cy) - (hy - r);
        const float ox = std::max(qx, 0.0F);
        const float oy = std::max(qy, 0.0F);
        const float outside = std::sqrt(ox * ox + oy * oy);
        return outside + std::min(std::max(qx, qy), 0.0F) - r;
    };
}

// The band is centred on the radius: radius 10 with thickness 4 covers distances 8 to 12.
Sdf ring_sdf(Point centre, float radius, float thickness) {
    return [=](float x, float y) {
        const float dx = x - centre.x;
        const float dy = y - centre.y;
        return std::abs(std::sqrt(dx * dx + dy * dy) - radius) - thickness / 2.0F;
    };
}

// Shapes must keep the distance property described below; a field that changes faster than one per
// pixel can lose or wrongly fill whole blocks.
void fill_sdf(Canvas& canvas, const Sdf& shape, const Paint& paint) {
    // Blocks of 8 by 8 are tested at their centre first: a distance field changes by at most one
    // per pixel, so a block whose centre lies farther than half its diagonal (plus the soft edge)
    // from the edge is wholly outside or wholly inside, and its pixels need no field of their own.
    constexpr int block = 8;
    // Half the diagonal is 4 * sqrt(2), about 5.657, rounded up; 0.5 is the distance at which
    // coverage reaches 0 or 1.
    constexpr float reach = 5.66F + 0.5F;
    for (int by = 0; by < canvas.height(); by += block) {
        for (int bx = 0; bx < canvas.width(); bx += block) {
            const int x1 = std::min(bx + block, canvas.width());
            const int y1 = std::min(by + block, canvas.height());
            const float d = shape(static_cast<float>(bx + x1) / 2.0F, static_cast<float>(by + y1) / 2.0F);
            if (d > reach) {
                continue;
            }
            const bool inside = d < -reach;
            for (int y = by; y < y1; ++y) {
                for (int x = bx; x < x1; ++x) {
                    const float px = static_cast<float>(x) + 0.5F;
                    const float py = static_cast<float>(y) + 0.5F;
                    // The edge is softened over one pixel: distance 0 gives half coverage, 0.25
                    // gives 0.25, and 0.5 or more gives none.
                    const float coverage = inside ? 1.0F : std::clamp(0.5F - shape(px, py), 0.0F, 1.0F);
                    if (coverage > 0.0F) {
                        canvas.blend(x, y, paint(px, py), coverage);
                    }
                }
            }
        }
    }
}

void fill_rect(Canvas& canvas, int x, int y, int w, int h, const Paint& paint) {
    // Clipping first means paint runs only for pixels on the canvas. The right and bottom edges
    // are exclusive.
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + w, canvas.width());
    const int y1 = std::min(y + h, canvas.height());
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            canvas.blend(px, py, paint(static_cast<float>(px) + 0.5F, static_cast<float>(py) + 0.5F));
        }
    }
}

// Uses the even-odd rule, so a region enclosed twice by a self-crossing outline is left empty. The
// outline closes itself; the first point need not be repeated.
void fill_polygon(Canvas& canvas, const std::vector<Point>& points, const Paint& paint) {
    if (points.size() < 3) {
        return;
    }
    float min_x = points[0].x;
    float max_x = points[0].x;
    float min_y = points[0].y;
    float max_y = points[0].y;
    for (const Point& p : points) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    const int x0 = std::max(static_cast<int>(std::floor(min_x)), 0);
    const int y0 = std::max(static_cast<int>(std::floor(min_y)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(max_x)), canvas.width());
    const int y1 = std::min(static_cast<int>(std::ceil(max_y)), canvas.height());
    const auto inside = [&](float sx, float sy) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // The strict comparison on one side only counts a vertex shared by two edges once, and
            // rejects horizontal edges, so b.y - a.y is never zero when divided.
            if ((a.y > sy) != (b.y > sy) && sx < (b.x - a.x) * (sy - a.y) / (b.y - a.y) + a.x) {
                in = !in;
            }
        }
        return in;
    };
    constexpr int samples = 4;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Sixteen samples per pixel, at offsets 0.125, 0.375, 0.625 and 0.875 on each
                    // axis; 8 hits give coverage 0.5.
                    const float fx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5F) / samples;
                    const float fy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5F) / samples;
                    hits += inside(fx, fy) ? 1 : 0;
                }
            }
            if (hits > 0) {
                const float px = static_cast<float>(x) + 0.5F;
                const float py = static_cast<float>(y) + 0.5F;
                canvas.blend(x, y, paint(px, py), static_cast<float>(hits) / (samples * samples));
            }
        }
    }
}

// Composites src with its top-left corner at (x, y); alpha multiplies each pixel's own opacity.
// Parts hanging over the edge are dropped by blend.
void draw(Canvas& dst, const Canvas& src, int x, int y, float alpha) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            const Pixel& p = src.at(sx, sy);
            if (p.a == 0) {
                continue;
            }
            const Color c{static_cast<float>(p.r) / 255.0F, static_cast<float>(p.g) / 255.0F,
                          static_cast<float>(p.b) / 255.0F, static_cast<float>(p.a) / 255.0F};
            dst.blend(x + sx, y + sy, c, alpha);
        }
    }
}

// Only the mask's alpha is read. Paint is sampled at destination positions, so one gradient runs
// unbroken across several masks.
void draw_mask(Canvas& dst, const Canvas& mask, int x, int y, const Paint& paint) {
    for (int sy = 0; sy < mask.height(); ++sy) {
        for (int sx = 0; sx < mask.width(); ++sx) {
            const std::uint8_t a = mask.at(sx, sy).a;
            if (a == 0) {
                continue;
            }
            const float px = static_cast<float>(x + sx) + 0.5F;
            const float py = static_cast<float>(y + sy) + 0.5F;
            dst.blend(x + sx, y + sy, paint(px, py), static_cast<float>(a) / 255.0F);
        }
    }
}

// Copies pixels unblended. The window may reach past src; those pixels stay as the constructor
// made them.
Canvas crop(const Canvas& src, int x, int y, int w, int h) {
    Canvas out(w, h);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            const int sx = x + px;
            const int sy = y + py;
            if (sx >= 0 && sy >= 0 && sx < src.width() && sy < src.height()) {
                out.at(px, py) = src.at(sx, sy);
            }
        }
    }
    return out;
}

float hash_noise(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // A small integer mixer (murmur-style finaliser); no shared generator is involved.
    std::uint32_t h = x * 0x8da6b343U ^ y * 0xd8163841U ^ seed * 0xcb1ab31fU;
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(h >> 8) / 16777216.0F;
}

// Interpolates between hashed values at grid corners. Periods count cells, so cell 8 with period_x
// 4 repeats every 32 units across. The cell size and both periods must be non-zero.
float value_noise(float x, float y, float cell, std::uint32_t period_x, std::uint32_t period_y, std::uint32_t seed) {
    const float gx = x / cell;
    const float gy = y / cell;
    const float fx = std::floor(gx);
    const float fy = std::floor(gy);
    const auto wrap = [](float v, std::uint32_t period) {
        const auto p = static_cast<long>(period);
        long i = static_cast<long>(v) % p;
        // The remainder keeps the sign of its left operand: -1 % 4 is -1, moved up to 3 so that
        // tiling continues across zero.
        if (i < 0) {
            i += p;
        }
        return static_cast<std::uint32_t>(i);
    };
    const std::uint32_t x0 = wrap(fx, period_x);
    const std::uint32_t y0 = wrap(fy, period_y);
    // The last cell borrows its far corner from the first, which makes the tile edges meet.
    const std::uint32_t x1 = (x0 + 1) % period_x;
    const std::uint32_t y1 = (y0 + 1) % period_y;
    const float tx = smoothstep(gx - fx);
    const float ty = smoothstep(gy - fy);
    const float top = hash_noise(x0, y0, seed) + (hash_noise(x1, y0, seed) - hash_noise(x0, y0, seed)) * tx;
    const float bottom = hash_noise(x0, y1, seed) + (hash_noise(x1, y1, seed) - hash_noise(x0, y1, seed)) * tx;
    return top + (bottom - top) * ty;
}

}  // namespace assetgen

namespace assetgen {

// Turning preserves distances, so the result still suits fill_sdf. For a quarter turn, a point
// just below the centre samples the one just to its right.
Sdf rotated(const Sdf& shape, Point centre, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return [=](float x, float y) {
        // Sample the unturned shape at the point turned the other way (y downward, clockwise positive).
        const float dx = x - centre.x;
        const float dy = y - centre.y;
        return shape(centre.x + dx * c + dy * s, centre.y - dx * s + dy * c);
    };
}

// The line straddles the edge, half its width on either side, and the interior becomes empty once
// deeper than that.
Sdf stroke(const Sdf& shape, float width) {
    return [=](float x, float y) { return std::abs(shape(x, y)) - width / 2.0F; };
}

}  // namespace assetgen
