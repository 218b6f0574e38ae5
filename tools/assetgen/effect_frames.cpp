/*
 * Paints the battle's short effect animations one frame at a time. The table of clips gives names,
 * sizes and lengths; the frame painter turns an index into a time t from 0 to 1 and picks a
 * drawing routine by the clip's name. Each routine starts a new canvas and works out its whole
 * picture from t, so nothing carries over between frames. What looks random is noise looked up by
 * fixed numbers, which keeps each spark, shard or arrow the same from frame to frame while t moves
 * it.
 */
#include "tools/assetgen/effect_frames.hpp"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/sdf_shapes.hpp"
#include "tools/assetgen/shapes.hpp"

namespace assetgen {

namespace {

constexpr float pi = 3.14159265358979F;

// Fast at first and slowing to a stop: 0 gives 0, 0.5 gives 0.75 and 1 gives 1. It expects t
// within 0 to 1, since beyond 1 the curve turns back down.
float ease_out(float t) {
    return 1.0F - (1.0F - t) * (1.0F - t);
}
// Full strength until from, then a straight fall to 0 at t 1. With from 0.4, a t of 0.7 gives 0.5.
// The value of from must stay below 1, because the fall is divided by what remains after it.
float fade_late(float t, float from) {
    return t < from ? 1.0F : std::max(0.0F, 1.0F - (t - from) / (1.0F - from));
}

// Replaces the colour's alpha instead of scaling it. The clamp lets callers pass products that
// stray outside 0 to 1.
Color with_alpha(const Color& c, float a) {
    return Color{c.r, c.g, c.b, std::clamp(a, 0.0F, 1.0F)};
}

// The second argument of the noise separates angle, speed and size, and the seed separates one
// effect's sparks from another's. With radius 40, t 0.5 and speed 0.75, a spark is 22.5 pixels
// out. Sparks shrink to 0.3 of their size and reach alpha 0 at t 1.
void sparks(Canvas& out, Point c, float radius, int count, float t, std::uint32_t seed, const Color& colour,
            float size) {
    for (int i = 0; i < count; ++i) {
        const auto ui = static_cast<std::uint32_t>(i);
        const float a = hash_noise(ui, 1, seed) * 2.0F * pi;
        const float speed = 0.5F + 0.5F * hash_noise(ui, 2, seed);
        const float r = radius * ease_out(t) * speed;
        const Point p{c.x + r * std::cos(a), c.y + r * std::sin(a)};
        const float s = size * (1.0F - t * 0.7F) * (0.6F + 0.6F * hash_noise(ui, 3, seed));
        fill_polygon(out, star_polygon(p, s, s * 0.3F, 4, a), solid(with_alpha(colour, 1.0F - t)));
    }
}

Canvas attack(int w, int h, float t) {
    Canvas out(w, h);
    const Point c{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    // A slash sweeping across, then an impact star.
    const float sweep = std::min(t * 2.0F, 1.0F);
    const float a0 = -2.4F;
    const float a1 = a0 + sweep * 2.2F;
    for (int i = 0; i < 14; ++i) {
        // Here u is 0 at the tail and 1 at the leading edge. It drives both the disc's radius,
        // from 1 to 4.5, and its alpha, so the slash tapers away behind its tip.
        const float u = static_cast<float>(i) / 13.0F;
        const float a = a0 + (a1 - a0) * u;
        const Point p{c.x + 28.0F * std::cos(a), c.y + 28.0F * std::sin(a)};
        fill_sdf(out, circle_sdf(p, 1.0F + 3.5F * u), solid(with_alpha(rgb(0xfff4d0), fade_late(t, 0.4F) * u)));
    }
    if (t > 0.3F) {
        // Restarts the clock for the impact, which runs from 0 to 1 over the last 0.7 of the clip
        // and so overlaps the end of the sweep.
        const float u = (t - 0.3F) / 0.7F;
        glow(out, c, 8.0F + 30.0F * ease_out(u), with_alpha(rgb(0xffa040), 0.8F * (1.0F - u)));
        fill_polygon(out, star_polygon(c, 6.0F + 30.0F * ease_out(u), 3.0F + 6.0F * u, 8, u),
                     solid(with_alpha(rgb(0xffffff), 1.0F - u)));
    }
    return out;
}

Canvas light_flash(int w, int h, float t, const Color& colour) {
    Canvas out(w, h);
    const Point c{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    const float rx = static_cast<float>(w) * 0.5F * ease_out(t);
    const float ry = static_cast<float>(h) * 0.5F * ease_out(t);
    const float a = 1.0F - t;
    // At t 0 both radii are 0, so they are held at 1 or more to keep the ellipse and its gradient
    // from having no size.
    fill_sdf(out, ellipse_sdf(c, std::max(rx, 1.0F), std::max(ry, 1.0F)),
             radial_gradient(c, std::max(rx, 1.0F), with_alpha(rgb(0xffffff), a), with_alpha(colour, 0.0F)));
    for (int i = 0; i < 8; ++i) {
        // Eight rays stand 45 degrees apart, and adding t turns the whole set by one radian over
        // the clip.
        const float ang = static_cast<float>(i) * pi / 4.0F + t;
        fill_sdf(out, capsule_sdf(c, {c.x + rx * 1.1F * std::cos(ang), c.y + ry * 1.1F * std::sin(ang)}, 1.5F),
                 solid(with_alpha(colour, a * 0.8F)));
    }
    return out;
}

Canvas gem_power(int w, int h, float t) {
    Canvas out(w, h);
    const Point c{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    // The margin of 2 leaves room for the ring's thickness when it reaches full radius.
    const float r = static_cast<float>(w) / 2 - 2;
    glow(out, c, r * (0.3F + 0.7F * ease_out(t)), with_alpha(rgb(0xffe070), 0.9F * (1.0F - t)));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * pi / 6.0F + t * 1.5F;
        const float len = r * ease_out(t);
        // Each ray is a thin triangle. Its base corners lie 4 pixels either side of the centre, a
        // quarter turn from the ray's direction, and only the tip moves outwards.
        fill_polygon(out,
                     {{c.x + 4 * std::cos(a + 1.57F), c.y + 4 * std::sin(a + 1.57F)},
                      {c.x + len * std::cos(a), c.y + len * std::sin(a)},
                      {c.x + 4 * std::cos(a - 1.57F), c.y + 4 * std::sin(a - 1.57F)}},
                     solid(with_alpha(rgb(0xfff4c0), 1.0F - t)));
    }
    fill_sdf(out, ring_sdf(c, r * ease_out(t), 3.0F * (1.0F - t) + 0.5F), solid(with_alpha(rgb(0xffffff), 1.0F - t)));
    return out;
}

Canvas shatter(int w, int h, float t) {
    Canvas out(w, h);
    const Point c{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    glow(out, c, 30.0F + 60.0F * t, with_alpha(rgb(0xfff0d0), 0.7F * (1.0F - t)));
    for (int i = 0; i < 18; ++i) {
        const auto ui = static_cast<std::uint32_t>(i);
        const float a = hash_noise(ui, 5, 77) * 2.0F * pi;
        const float dist = (20.0F + 70.0F * hash_noise(ui, 6, 77)) * ease_out(t);
        // The t squared term acts as gravity, adding a drop of 7.5 pixels at t 0.5 and 30 at the
        // end to the outward flight.
        const Point p{c.x + dist * std::cos(a), c.y + dist * std::sin(a) + 30.0F * t * t};
        const float s = 5.0F + 9.0F * hash_noise(ui, 7, 77);
        const float spin = t * 6.0F * (hash_noise(ui, 8, 77) - 0.5F);
        std::vector<Point> shard{{p.x, p.y - s}, {p.x + s * 0.6F, p.y + s * 0.3F}, {p.x - s * 0.5F, p.y + s * 0.6F}};
        // Turns the corners about the shard's own centre p, so the spin does not disturb its
        // flight path. Copies of dx and dy are taken first because q is overwritten.
        for (Point& q : shard) {
            const float dx = q.x - p.x;
            const float dy = q.y - p.y;
            q = {p.x + dx * std::cos(spin) - dy * std::sin(spin), p.y + dx * std::sin(spin) + dy * std::cos(spin)};
        }
        fill_polygon(out, shard,
                     solid(with_alpha(mix(rgb(0xd8f0ff), rgb(0xffffff), hash_noise(ui, 9, 77)), 1.0F - t * t)));
    }
    return out;
}

Canvas magic_circle(int w, int h, float t, const Color& colour) {
    Canvas out(w, h);
    const Point c{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    const float r = static_cast<float>(w) / 2 - 4;
    // Growth ends at t 0.4 and fading starts at 0.6, which leaves a short hold at full size and
    // strength.
    const float grow = ease_out(std::min(t * 2.5F, 1.0F));
    const float alpha = fade_late(t, 0.6F);
    fill_sdf(out, ring_sdf(c, r * grow, 2.5F), solid(with_alpha(colour, alpha)));
    fill_sdf(out, ring_sdf(c, r * 0.72F * grow, 1.5F), solid(with_alpha(colour, alpha * 0.8F)));
    // The added 0.1 keeps the star's radii above 0 in the first frame, when grow is 0.
    fill_sdf(out,
             stroke(polygon_sdf(star_polygon(c, r * 0.7F * grow + 0.1F, r * 0.3F * grow + 0.1F, 6, t * 2.0F)), 1.5F),
             solid(with_alpha(rgb(0xffffff), alpha * 0.9F)));
    glow(out, c, r * grow + 1.0F, with_alpha(colour, 0.35F * alpha));
    sparks(out, c, r * 1.2F, 10, t, 31, rgb(0xffffff), 4.0F);
    return out;
}

Canvas summon(int w, int h, float t) {
    Canvas out(w, h);
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    const float a = fade_late(t, 0.5F);
    // The beam opens until t 0.3, then narrows to 0.58 of its widest. On a canvas 100 wide its
    // half-width peaks at 35 and ends at 20.3.
    const float beam = W * 0.35F * (t < 0.3F ? t / 0.3F : 1.0F - 0.6F * (t - 0.3F));
    fill_rect(out, 0, 0, w, h, [=](float x, float y) {
        // The distance is measured in beam widths, so the alpha falls from the centre line to
        // nothing at the beam's edge. The lower limit of 1 avoids dividing by 0 at t 0. Strength
        // also grows from 0.4 at the top towards 1 at the bottom.
        const float d = std::abs(x - W / 2) / std::max(beam, 1.0F);
        return with_alpha(rgb(0xfff6d8), std::clamp(1.0F - d, 0.0F, 1.0F) * a * (0.4F + 0.6F * y / H));
    });
    fill_sdf(out, ellipse_sdf({W / 2, H * 0.8F}, W * 0.45F * ease_out(t) + 1.0F, H * 0.12F * ease_out(t) + 1.0F),
             solid(with_alpha(rgb(0xffe090), a * 0.7F)));
    sparks(out, {W / 2, H * 0.7F}, W * 0.5F, 8, t, 12, rgb(0xffffff), 3.5F);
    return out;
}

Canvas rising(int w, int h, float t, const Color& colour, bool up) {
    Canvas out(w, h);
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    const float a = fade_late(t, 0.5F);
    glow(out, {W / 2, H / 2}, W * 0.45F, with_alpha(colour, 0.45F * a));
    for (int i = 0; i < 7; ++i) {
        const auto ui = static_cast<std::uint32_t>(i);
        const float x = W * (0.15F + 0.7F * hash_noise(ui, 1, up ? 5U : 6U));
        const float phase = hash_noise(ui, 2, 9);
        // Arrows that run off the end wrap round to the start, which keeps the canvas filled.
        // Phase 0.5 at t 0.5 gives 1.1, which wraps to 0.1; going up on a height of 120, that is y
        // 103.8.
        float y = std::fmod(phase + t * 1.2F, 1.0F);
        y = up ? H * (0.95F - 0.85F * y) : H * (0.1F + 0.85F * y);
        const float s = 7.0F + 5.0F * hash_noise(ui, 3, 9);
        // Both outlines start at the tip and go round by way of the barbs and shaft. The second is
        // the first with the vertical offsets reversed.
        const std::vector<Point> arrow =
            up ? std::vector<Point>{{x, y - s},
                                    {x + s, y},
                                    {x + s * 0.4F, y},
                                    {x + s * 0.4F, y + s},
                                    {x - s * 0.4F, y + s},
                                    {x - s * 0.4F, y},
                                    {x - s, y}}
               : std::vector<Point>{
                     {x, y + s},        {x + s, y}, {x + s * 0.4F, y}, {x + s * 0.4F, y - s}, {x - s * 0.4F, y - s},
                     {x - s * 0.4F, y}, {x - s, y}};
        fill_polygon(out, arrow, solid(with_alpha(mix(colour, rgb(0xffffff), 0.4F), a)));
    }
    sparks(out, {W / 2, H / 2}, W * 0.5F, 8, t, up ? 3U : 4U, rgb(0xffffff), 3.0F);
    return out;
}

Canvas explosion(int w, int h, float t) {
    Canvas out(w, h);
    const Point c{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    const float r = static_cast<float>(w) / 2 - 2;
    const float fire = ease_out(std::min(t * 1.6F, 1.0F));
    // Smoke is laid first so that the bright core covers its middle and only the puffs' outer
    // parts show.
    const Color smoke = with_alpha(rgb(0x4a4048), 0.7F * (1.0F - t));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * pi / 4.0F + 0.3F;
        const Point p{c.x + r * 0.45F * fire * std::cos(a), c.y + r * 0.45F * fire * std::sin(a) - 6.0F * t};
        fill_sdf(out, circle_sdf(p, r * 0.38F * fire + 1.0F), solid(smoke));
    }
    // The two factors pull against each other: the fire swells until t 0.625 while the other
    // shrinks it throughout. The core starts at 0.2 of r, is near 0.62 when the fire is full and
    // ends at 0.45.
    const float core = r * (0.2F + 0.7F * fire) * (1.0F - 0.5F * t);
    fill_sdf(out, circle_sdf(c, core + 1.0F),
             radial_gradient(c, core + 1.0F, with_alpha(rgb(0xfffbe0), 1.0F - t * 0.6F),
                             with_alpha(rgb(0xe04010), 0.9F * (1.0F - t))));
    sparks(out, c, r, 10, t, 51, rgb(0xffd060), 3.5F);
    return out;
}

Canvas ghost(int w, int h, float t) {
    Canvas out(w, h);
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    const float a = t < 0.2F ? t / 0.2F : fade_late(t, 0.55F);
    // The spirit rises from 0.62 to 0.27 of the height, about y 170 to 74 on a canvas 274 high.
    // The skull's own measures are plain pixels and do not follow the canvas size.
    const float y = H * 0.62F - H * 0.35F * t;
    const Point c{W / 2, y};
    glow(out, c, W * 0.5F, with_alpha(rgb(0x9a60ff), 0.45F * a));
    const Sdf skull = united(circle_sdf({c.x, c.y - 8}, 34), rounded_rect_sdf(c.x - 20, c.y + 10, 40, 26, 6));
    fill_sdf(out, skull, solid(with_alpha(rgb(0xeae0ff), 0.9F * a)));
    fill_sdf(out, ellipse_sdf({c.x - 13, c.y - 8}, 9, 11), solid(with_alpha(rgb(0x2a0c40), a)));
    fill_sdf(out, ellipse_sdf({c.x + 13, c.y - 8}, 9, 11), solid(with_alpha(rgb(0x2a0c40), a)));
    fill_polygon(out, {{c.x, c.y + 4}, {c.x - 5, c.y + 14}, {c.x + 5, c.y + 14}}, solid(with_alpha(rgb(0x2a0c40), a)));
    for (int i = -1; i <= 1; ++i) {
        // The rectangle takes whole pixels, so the gaps between the teeth step by full pixels
        // while the rest of the skull glides.
        fill_rect(out, static_cast<int>(c.x + static_cast<float>(i) * 10 - 1), static_cast<int>(c.y + 24), 2, 12,
                  solid(with_alpha(rgb(0x2a0c40), a)));
    }
    // The wisp trailing below it.
    for (int i = 0; i < 10; ++i) {
        const float u = static_cast<float>(i) / 9.0F;
        const Point p{c.x + 14.0F * std::sin(u * 6.0F + t * 8.0F), c.y + 40.0F + u * 90.0F};
        fill_sdf(out, circle_sdf(p, 16.0F * (1.0F - u) + 2.0F),
                 solid(with_alpha(rgb(0xc8a8ff), 0.35F * a * (1.0F - u))));
    }
    return out;
}

}  // namespace

const std::vector<EffectClip>& effect_clips() {
    // Lengths at 50 frames a second: a blow 0.32 s, lights 0.4 s, a jewel's Force 0.5 s, a shatter
    // 0.4 s, the entry circle 0.5 s, a summon 0.44 s, buffs 0.4 s, an explosion 0.4 s, and the
    // slower death spirit 0.6 s, so that the engine's step after each feels right.
    static const std::vector<EffectClip> clips{
        {"attack", 80, 80, 16},      {"wlight", 120, 60, 20},       {"gem_power", 80, 80, 25}, {"bakuha", 200, 200, 20},
        {"cip", 120, 120, 25},       {"summon", 100, 100, 22},      {"buff", 110, 120, 20},    {"debuff", 120, 120, 20},
        {"explosion", 100, 100, 20}, {"deathrattle", 160, 274, 30},
    };
    return clips;
}

Canvas paint_effect_frame(const PaintContext&, const EffectClip& clip, int index) {
    // The last index gives exactly 1: with 16 frames, index 15 is 15 / 15. A clip of a single
    // frame takes t 1, which avoids dividing by 0.
    const float t = clip.frames <= 1 ? 1.0F : static_cast<float>(index) / static_cast<float>(clip.frames - 1);
    const std::string& n = clip.name;
    if (n == "attack") {
        return attack(clip.width, clip.height, t);
    }
    if (n == "wlight") {
        return light_flash(clip.width, clip.height, t, rgb(0xfff4c0));
    }
    if (n == "gem_power") {
        return gem_power(clip.width, clip.height, t);
    }
    if (n == "bakuha") {
        return shatter(clip.width, clip.height, t);
    }
    if (n == "cip") {
        return magic_circle(clip.width, clip.height, t, rgb(0x80e0ff));
    }
    if (n == "summon") {
        return summon(clip.width, clip.height, t);
    }
    if (n == "buff") {
        return rising(clip.width, clip.height, t, rgb(0x60ff80), true);
    }
    if (n == "debuff") {
        return rising(clip.width, clip.height, t, rgb(0xb040ff), false);
    }
    if (n == "explosion") {
        return explosion(clip.width, clip.height, t);
    }
    // This is where deathrattle arrives, having no test of its own. Any other name without a
    // branch above would be drawn as the spirit too.
    return ghost(clip.width, clip.height, t);
}

}  // namespace assetgen
