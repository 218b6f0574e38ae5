/*
 * Drawing here works on signed distance functions, negative inside a shape and positive outside.
 * Figure's shape methods place figure coordinates on the canvas through the frame and return such
 * a function; add, mark and shine queue it as a layer, and no pixel is touched until paint. Paint
 * fills one outline behind the whole figure, then replays the layers in call order, so callers
 * must queue parts from back to front. For shaded parts it asks lit_colour for the colour at each
 * point, which reads the relief from the same distance function.
 */
#include "tools/assetgen/art_kit.hpp"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/sdf_shapes.hpp"
#include "tools/assetgen/shapes.hpp"

namespace assetgen::art {

namespace {

// Outline widths in canvas pixels: a bolder line round the whole figure reads at card size,
// a thinner one where a part crosses another.
constexpr float outer_line = 1.5F;
constexpr float inner_line = 0.85F;
// How far in from its edge a part's relief turns to face the viewer.
constexpr float bevel = 3.6F;

float smooth(float e0, float e1, float v) {
    const float t = std::clamp((v - e0) / (e1 - e0), 0.0F, 1.0F);
    return t * t * (3.0F - 2.0F * t);
}

// The rounded cone between two circles (exact where the radii differ less than the length).
Sdf round_cone(Point a, float ra, Point b, float rb) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float h = std::sqrt(dx * dx + dy * dy);
    // One circle holds the other here, or both share a centre, so the larger circle is the whole
    // shape. Going on would divide by a zero h or take the root of a negative number for m.
    if (h <= std::abs(ra - rb) + 1e-3F) {
        return ra >= rb ? circle_sdf(a, ra) : circle_sdf(b, rb);
    }
    const float ux = dx / h;
    const float uy = dy / h;
    // k and m are the sine and cosine of the side's slant: radii 5 and 2 at distance 5 give 0.6
    // and 0.8.
    const float k = (ra - rb) / h;
    const float m = std::sqrt(1.0F - k * k);
    return [=](float x, float y) {
        // Into the cone's frame: along is its axis from a, across its distance from the axis.
        const float px = x - a.x;
        const float py = y - a.y;
        const float along = px * ux + py * uy;
        const float across = std::abs(-px * uy + py * ux);
        // Position along the slanted side, 0 where it touches the first circle and m * h where it
        // touches the second. Outside that range the nearest edge is a round end.
        const float side = -k * across + m * along;
        if (side < 0.0F) {
            return std::sqrt(across * across + along * along) - ra;
        }
        if (side > m * h) {
            const float bx = along - h;
            return std::sqrt(across * across + bx * bx) - rb;
        }
        return across * m + along * k - ra;
    };
}

}  // namespace

// Each draw advances the counter, so an added or removed draw changes all later values of the same
// picture.
float Dice::next() {
    return hash_noise(counter_++, 977, seed_);
}

// With n of 1 or less no number is drawn and the stream stays where it was. The min keeps the
// result below n even if the product reaches n.
int Dice::pick(int n) {
    return n <= 1 ? 0 : std::min(static_cast<int>(next() * static_cast<float>(n)), n - 1);
}

// A rotation matrix about the (1, 1, 1) axis, whose rows are the same three weights shifted round.
// They sum to 1, so greys stay put; a third of a turn gives weights 0, 0, 1 and takes pure red to
// green. Clamping can alter the brightness of strong colours.
Color hue_shift(const Color& c, float turns) {
    const float a = turns * 2.0F * pi;
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    const float k = 1.0F / 3.0F;
    const float sq = std::sqrt(k);
    const float m00 = cs + (1 - cs) * k;
    const float m01 = k * (1 - cs) - sq * sn;
    const float m02 = k * (1 - cs) + sq * sn;
    return Color{std::clamp(c.r * m00 + c.g * m01 + c.b * m02, 0.0F, 1.0F),
                 std::clamp(c.r * m02 + c.g * m00 + c.b * m01, 0.0F, 1.0F),
                 std::clamp(c.r * m01 + c.g * m02 + c.b * m00, 0.0F, 1.0F), c.a};
}

Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}

Color lighter(const Color& c, float t) {
    return mix(c, Color{1.0F, 1.0F, 1.0F, c.a}, t);
}

Color darker(const Color& c, float t) {
    return mix(c, Color{0.0F, 0.0F, 0.0F, c.a}, t);
}

float luminance(const Color& c) {
    return 0.299F * c.r + 0.587F * c.g + 0.114F * c.b;
}

Figure::Figure(const Frame& frame, const Color& ink) : frame_(frame), ink_(ink) {}

Sdf Figure::circle(float x, float y, float r) const {
    return circle_sdf(frame_.at(x, y), frame_.len(r));
}

Sdf Figure::ellipse(float x, float y, float rx, float ry, float turn) const {
    const Point c = frame_.at(x, y);
    const Sdf e = ellipse_sdf(c, frame_.len(rx), frame_.len(ry));
    return turn == 0.0F ? e : rotated(e, c, frame_.turn(turn));
}

Sdf Figure::capsule(float x0, float y0, float x1, float y1, float r) const {
    return capsule_sdf(frame_.at(x0, y0), frame_.at(x1, y1), frame_.len(r));
}

Sdf Figure::limb(float x0, float y0, float r0, float x1, float y1, float r1) const {
    return round_cone(frame_.at(x0, y0), frame_.len(r0), frame_.at(x1, y1), frame_.len(r1));
}

// Radii step evenly by point index, not by distance: four points from 6 to 3 get 6, 5, 4, 3.
// Neighbouring limbs share the radius at their joint, so the outline has no step. No points give a
// shape that is far away everywhere, one point a circle of r0.
Sdf Figure::chain(const std::vector<Point>& points, float r0, float r1) const {
    if (points.size() < 2) {
        return points.empty() ? Sdf([](float, float) { return 1e9F; }) : circle(points[0].x, points[0].y, r0);
    }
    const auto n = static_cast<float>(points.size() - 1);
    Sdf out = limb(points[0].x, points[0].y, r0, points[1].x, points[1].y, r0 + (r1 - r0) / n);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const float ra = r0 + (r1 - r0) * static_cast<float>(i) / n;
        const float rb = r0 + (r1 - r0) * static_cast<float>(i + 1) / n;
        out = united(out, limb(points[i].x, points[i].y, ra, points[i + 1].x, points[i + 1].y, rb));
    }
    return out;
}

Sdf Figure::poly(const std::vector<Point>& points) const {
    std::vector<Point> placed;
    placed.reserve(points.size());
    for (const Point& p : points) {
        placed.push_back(frame_.at(p));
    }
    return polygon_sdf(std::move(placed));
}

Sdf Figure::box(float x, float y, float w, float h, float r, float turn) const {
    const Point c = frame_.at(x, y);
    const Sdf b = rounded_rect_sdf(c.x - frame_.len(w) / 2.0F, c.y - frame_.len(h) / 2.0F, frame_.len(w), frame_.len(h),
                                   frame_.len(r));
    return turn == 0.0F ? b : rotated(b, c, frame_.turn(turn));
}

void Figure::add(const Sdf& shape, const Color& colour, Finish finish) {
    layers_.push_back({shape, colour, finish, true, 0.0F, {}});
    outlined_.push_back(shape);
}

// Left out of outlined_, so a mark neither widens the silhouette nor gets a line where it sticks
// out past the parts.
void Figure::mark(const Sdf& shape, const Color& colour, Finish finish) {
    layers_.push_back({shape, colour, finish, false, 0.0F, {}});
}

// The shape is empty, and paint knows a light only by its radius above 0, so the radius must be
// positive.
void Figure::shine(float x, float y, float radius, const Color& colour) {
    layers_.push_back({nullptr, colour, Finish::glow, false, frame_.len(radius), frame_.at(x, y)});
}

void Figure::eyes(Point a, Point b, float r, bool glowing, const Color& glow_colour) {
    for (const Point p : {a, b}) {
        if (glowing) {
            shine(p.x, p.y, r * 2.6F, with_alpha(glow_colour, 0.55F));
            mark(circle(p.x, p.y, r), glow_colour);
            mark(circle(p.x - r * 0.2F, p.y - r * 0.2F, r * 0.45F), rgb(0xffffff));
        } else {
            mark(circle(p.x, p.y, r), rgb(0xffffff));
            // Offset and size keep the pupil within the white: for r = 5 it has radius 3.1 and
            // sits about 1.5 off centre.
            mark(circle(p.x + r * 0.3F, p.y + r * 0.05F, r * 0.62F), rgb(0x180c14));
            mark(circle(p.x + r * 0.05F, p.y - r * 0.3F, r * 0.24F), rgb(0xffffff));
        }
    }
}

Sdf Figure::silhouette() const {
    if (outlined_.empty()) {
        return [](float, float) { return 1e9F; };
    }
    // The copy lets the returned function outlive the figure; parts added afterwards are not in
    // it.
    std::vector<Sdf> parts = outlined_;
    return [parts = std::move(parts)](float x, float y) {
        float d = 1e9F;
        for (const Sdf& s : parts) {
            d = std::min(d, s(x, y));
        }
        return d;
    };
}

Color lit_colour(const Sdf& shape, float x, float y, const Color& colour, Finish finish, float bevel_px) {
    if (finish == Finish::flat || finish == Finish::glow) {
        return colour;
    }
    const float d = shape(x, y);
    // Forward differences: the slope's direction is all the relief needs.
    float gx = shape(x + 0.5F, y) - d;
    float gy = shape(x, y + 0.5F) - d;
    const float gl = std::sqrt(gx * gx + gy * gy);
    if (gl > 1e-5F) {
        gx /= gl;
        gy /= gl;
    }
    // Near the edge the surface turns away from the viewer along the outward slope.
    const float inside = std::clamp(-d / bevel_px, 0.0F, 1.0F);
    // Steepest at the edge and flat from bevel_px inwards: with a bevel of 3.6, depth 0 gives 1.8,
    // depth 1.8 gives 0.45 and depth 3.6 gives 0.
    const float tilt = (1.0F - inside) * (1.0F - inside) * 1.8F;
    float nx = gx * tilt;
    float ny = gy * tilt;
    float nz = 1.0F;
    const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= nl;
    ny /= nl;
    nz /= nl;
    // Nearly a unit vector, so the dot product acts as a cosine. It is in canvas space, with y
    // down, so mirrored figures keep the same light.
    constexpr float lx = -0.42F;
    constexpr float ly = -0.62F;
    constexpr float lz = 0.66F;
    const float diffuse = nx * lx + ny * ly + nz * lz;
    // A soft two-tone shade keeps parts readable at card size; a little slope keeps them round.
    const float hard = finish == Finish::metal ? 0.2F : 0.3F;
    // A surface facing the viewer has diffuse 0.66 and gets about 1.11, a little brighter than its
    // colour; hence the clamps at the end.
    float light = 0.66F + 0.36F * smooth(0.05F, 0.05F + hard, diffuse) + 0.14F * diffuse;
    Color out = scaled(colour, light);
    if (finish == Finish::metal || finish == Finish::glossy) {
        // Half vector of the light and the viewer: a highlight where the relief faces it.
        const float hx = lx;
        const float hy = ly;
        const float hz = lz + 1.0F;
        const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
        const float facing = std::max(0.0F, (nx * hx + ny * hy + nz * hz) / hl);
        const float sharp = finish == Finish::glossy ? 40.0F : 9.0F;
        // The low exponent spreads metal's sheen over flat areas, about 0.2 of white when facing
        // the viewer, while glossy gives about 0.02 there and saves its highlight for the slope
        // facing the half vector.
        const float gloss = std::pow(facing, sharp) * (finish == Finish::glossy ? 0.8F : 0.45F);
        out = mix(out, Color{1.0F, 1.0F, 1.0F, colour.a}, std::clamp(gloss, 0.0F, 1.0F));
        if (finish == Finish::metal) {
            out = scaled(out, 0.92F + 0.16F * inside);
        }
    }
    out.r = std::clamp(out.r, 0.0F, 1.0F);
    out.g = std::clamp(out.g, 0.0F, 1.0F);
    out.b = std::clamp(out.b, 0.0F, 1.0F);
    out.a = colour.a;
    return out;
}

void Figure::paint(Canvas& out) const {
    // A figure painted large to be shown small keeps the lines and relief of one at card size.
    const float k = std::max(1.0F, frame_.scale);
    const float relief = bevel * k;
    if (!outlined_.empty()) {
        fill_sdf(out, grown(silhouette(), outer_line * k), solid(ink_));
    }
    for (const Layer& layer : layers_) {
        if (layer.glow_radius > 0.0F) {
            glow(out, layer.glow_centre, layer.glow_radius, layer.colour);
            continue;
        }
        if (layer.outlined) {
            // Drawn just before the part's own fill, which covers all but the rim, so the line
            // falls on layers already painted.
            fill_sdf(out, grown(layer.shape, inner_line * k), solid(with_alpha(ink_, ink_.a * 0.9F)));
        }
        const Sdf shape = layer.shape;
        const Color colour = layer.colour;
        const Finish finish = layer.finish;
        fill_sdf(out, shape, [shape, colour, finish, relief](float x, float y) {
            return lit_colour(shape, x, y, colour, finish, relief);
        });
    }
}

void ground_shadow(Canvas& out, Point centre, float rx, float ry, float alpha) {
    const Color dark = rgb(0x000000, alpha);
    // Takes canvas coordinates. The fade is a circle of radius rx, so on a flat ellipse the long
    // ends grow faint while the top and bottom edges stay darker.
    fill_sdf(out, ellipse_sdf(centre, rx, ry), radial_gradient(centre, rx, dark, rgb(0x000000, alpha * 0.35F)));
}

}  // namespace assetgen::art
