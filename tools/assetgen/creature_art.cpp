#include <algorithm>
#include <cmath>

#include "tools/assetgen/card_art.hpp"
#include "tools/assetgen/sdf_shapes.hpp"
#include "tools/assetgen/shapes.hpp"

namespace assetgen {

namespace {

constexpr float pi = 3.14159265358979F;

// A small deterministic stream of numbers per art number, so each picture is stable.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : seed_(seed) {}
    float next() { return hash_noise(counter_++, 977, seed_); }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
    int pick(int n) { return std::min(static_cast<int>(next() * static_cast<float>(n)), n - 1); }

private:
    std::uint32_t seed_;
    std::uint32_t counter_ = 0;
};

Color hue_shift(const Color& c, float amount) {
    // Rotates the colour about the grey axis (amount in turns), keeping its brightness.
    const float a = amount * 2.0F * pi;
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

// One body part: its outline is drawn with the whole silhouette, its fill on top.
struct Part {
    Sdf shape;
    Color colour;
};

struct Creature {
    std::vector<Part> parts;
    std::vector<Part> details;  // eyes, marks: no outline of their own
};

Paint lit(const Color& c, Point light_from, Point to) {
    return linear_gradient(light_from, mix(c, rgb(0xffffff), 0.35F), to, scaled(c, 0.62F));
}

void paint_creature(Canvas& out, const Creature& cr, float cx, float cy, float size) {
    const Point from{cx - size, cy - size};
    const Point to{cx + size * 0.8F, cy + size};
    Sdf silhouette = cr.parts.front().shape;
    for (std::size_t i = 1; i < cr.parts.size(); ++i) {
        silhouette = united(silhouette, cr.parts[i].shape);
    }
    fill_sdf(out, grown(silhouette, 2.2F), solid(rgb(0x0c0610, 0.95F)));
    for (const Part& part : cr.parts) {
        fill_sdf(out, part.shape, lit(part.colour, from, to));
    }
    for (const Part& d : cr.details) {
        fill_sdf(out, d.shape, solid(d.colour));
    }
}

void eyes(Creature& cr, Point a, Point b, float r, bool glowing, const Color& glow_colour) {
    for (const Point p : {a, b}) {
        if (glowing) {
            cr.details.push_back({circle_sdf(p, r * 1.6F), Color{glow_colour.r, glow_colour.g, glow_colour.b, 0.35F}});
            cr.details.push_back({circle_sdf(p, r), glow_colour});
            cr.details.push_back({circle_sdf(p, r * 0.4F), rgb(0xffffff)});
        } else {
            cr.details.push_back({circle_sdf(p, r), rgb(0xffffff)});
            cr.details.push_back({circle_sdf({p.x + r * 0.2F, p.y + r * 0.1F}, r * 0.55F), rgb(0x140a10)});
            cr.details.push_back({circle_sdf({p.x - r * 0.15F, p.y - r * 0.3F}, r * 0.22F), rgb(0xffffff)});
        }
    }
}

Creature beast(Dice& d, float cx, float cy, float s, const Color& body, const Color& accent) {
    Creature cr;
    const float bw = s * d.range(0.55F, 0.75F);
    cr.parts.push_back({ellipse_sdf({cx + s * 0.1F, cy + s * 0.25F}, bw, s * 0.38F), body});
    for (const float lx : {-0.25F, 0.1F, 0.45F}) {
        cr.parts.push_back(
            {capsule_sdf({cx + s * lx, cy + s * 0.4F}, {cx + s * lx, cy + s * 0.78F}, s * 0.1F), scaled(body, 0.85F)});
    }
    cr.parts.push_back(
        {capsule_sdf({cx + s * 0.7F, cy + s * 0.15F}, {cx + s * 0.95F, cy - s * 0.25F}, s * 0.07F), accent});
    const Point head{cx - s * 0.4F, cy - s * 0.12F};
    const float hr = s * d.range(0.32F, 0.4F);
    cr.parts.push_back({circle_sdf(head, hr), body});
    const float ear = d.range(0.25F, 0.5F) * s;
    cr.parts.push_back({polygon_sdf({{head.x - hr * 0.9F, head.y - hr * 0.3F},
                                     {head.x - hr * 0.6F, head.y - hr - ear},
                                     {head.x - hr * 0.05F, head.y - hr * 0.8F}}),
                        accent});
    cr.parts.push_back({polygon_sdf({{head.x + hr * 0.2F, head.y - hr * 0.85F},
                                     {head.x + hr * 0.65F, head.y - hr - ear},
                                     {head.x + hr * 0.9F, head.y - hr * 0.25F}}),
                        accent});
    cr.parts.push_back({ellipse_sdf({head.x - hr * 0.55F, head.y + hr * 0.35F}, hr * 0.5F, hr * 0.38F),
                        mix(body, rgb(0xffffff), 0.3F)});
    eyes(cr, {head.x - hr * 0.5F, head.y - hr * 0.15F}, {head.x + hr * 0.3F, head.y - hr * 0.15F}, hr * 0.2F,
         d.next() < 0.3F, rgb(0xffe060));
    cr.details.push_back({circle_sdf({head.x - hr * 0.95F, head.y + hr * 0.25F}, hr * 0.1F), rgb(0x140a10)});
    return cr;
}

Creature bird(Dice& d, float cx, float cy, float s, const Color& body, const Color& accent) {
    Creature cr;
    const float span = s * d.range(0.8F, 1.05F);
    cr.parts.push_back({polygon_sdf({{cx - s * 0.1F, cy},
                                     {cx - span, cy - s * 0.55F},
                                     {cx - span * 0.7F, cy + s * 0.05F},
                                     {cx - span * 0.85F, cy + s * 0.2F},
                                     {cx - s * 0.1F, cy + s * 0.3F}}),
                        accent});
    cr.parts.push_back({polygon_sdf({{cx + s * 0.1F, cy},
                                     {cx + span, cy - s * 0.55F},
                                     {cx + span * 0.7F, cy + s * 0.05F},
                                     {cx + span * 0.85F, cy + s * 0.2F},
                                     {cx + s * 0.1F, cy + s * 0.3F}}),
                        accent});
    cr.parts.push_back({ellipse_sdf({cx, cy + s * 0.15F}, s * 0.32F, s * 0.5F), body});
    cr.parts.push_back(
        {polygon_sdf({{cx - s * 0.25F, cy + s * 0.55F}, {cx, cy + s * 0.95F}, {cx + s * 0.25F, cy + s * 0.55F}}),
         scaled(accent, 0.9F)});
    const Point head{cx, cy - s * 0.4F};
    cr.parts.push_back({circle_sdf(head, s * 0.26F), body});
    cr.parts.push_back({polygon_sdf({{head.x - s * 0.1F, head.y + s * 0.05F},
                                     {head.x, head.y + s * 0.32F},
                                     {head.x + s * 0.1F, head.y + s * 0.05F}}),
                        rgb(0xf0b030)});
    eyes(cr, {head.x - s * 0.11F, head.y - s * 0.05F}, {head.x + s * 0.11F, head.y - s * 0.05F}, s * 0.07F,
         d.next() < 0.4F, rgb(0xff6040));
    return cr;
}

Creature dragon(Dice& d, float cx, float cy, float s, const Color& body, const Color& accent) {
    Creature cr;
    cr.parts.push_back({polygon_sdf({{cx, cy - s * 0.1F},
                                     {cx + s * 0.95F, cy - s * 0.85F},
                                     {cx + s * 0.85F, cy - s * 0.2F},
                                     {cx + s, cy + s * 0.1F},
                                     {cx + s * 0.3F, cy + s * 0.2F}}),
                        accent});
    cr.parts.push_back({ellipse_sdf({cx + s * 0.1F, cy + s * 0.35F}, s * 0.55F, s * 0.4F), body});
    cr.parts.push_back({capsule_sdf({cx - s * 0.1F, cy + s * 0.2F}, {cx - s * 0.45F, cy - s * 0.4F}, s * 0.16F), body});
    const Point head{cx - s * 0.55F, cy - s * 0.5F};
    cr.parts.push_back({ellipse_sdf(head, s * 0.3F, s * 0.22F), body});
    cr.parts.push_back({ellipse_sdf({head.x - s * 0.28F, head.y + s * 0.08F}, s * 0.18F, s * 0.12F), body});
    const float horn = d.range(0.2F, 0.35F) * s;
    cr.parts.push_back({polygon_sdf({{head.x + s * 0.05F, head.y - s * 0.15F},
                                     {head.x + s * 0.3F, head.y - s * 0.2F - horn},
                                     {head.x + s * 0.2F, head.y - s * 0.05F}}),
                        rgb(0xf4ecd8)});
    cr.parts.push_back(
        {capsule_sdf({cx + s * 0.6F, cy + s * 0.55F}, {cx + s * 0.95F, cy + s * 0.8F}, s * 0.09F), body});
    eyes(cr, {head.x - s * 0.02F, head.y - s * 0.05F}, {head.x + s * 0.12F, head.y - s * 0.04F}, s * 0.06F, true,
         rgb(0xffd040));
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) / 3.0F;
        const Point p{cx - s * 0.1F + t * s * 0.5F, cy + s * 0.05F - t * s * 0.05F};
        cr.parts.push_back(
            {polygon_sdf({{p.x - s * 0.07F, p.y}, {p.x, p.y - s * 0.16F}, {p.x + s * 0.07F, p.y}}), accent});
    }
    return cr;
}

Creature golem(Dice& d, float cx, float cy, float s, const Color& body, const Color& accent) {
    Creature cr;
    const Color stone = mix(body, rgb(0x9a9088), 0.55F);
    cr.parts.push_back({rounded_rect_sdf(cx - s * 0.55F, cy - s * 0.2F, s * 1.1F, s * 0.8F, s * 0.12F), stone});
    cr.parts.push_back(
        {rounded_rect_sdf(cx - s * 0.85F, cy - s * 0.15F, s * 0.32F, s * 0.8F, s * 0.12F), scaled(stone, 0.9F)});
    cr.parts.push_back(
        {rounded_rect_sdf(cx + s * 0.53F, cy - s * 0.15F, s * 0.32F, s * 0.8F, s * 0.12F), scaled(stone, 0.9F)});
    cr.parts.push_back(
        {rounded_rect_sdf(cx - s * 0.45F, cy + s * 0.55F, s * 0.3F, s * 0.35F, s * 0.08F), scaled(stone, 0.8F)});
    cr.parts.push_back(
        {rounded_rect_sdf(cx + s * 0.15F, cy + s * 0.55F, s * 0.3F, s * 0.35F, s * 0.08F), scaled(stone, 0.8F)});
    cr.parts.push_back({rounded_rect_sdf(cx - s * 0.3F, cy - s * 0.7F, s * 0.6F, s * 0.5F, s * 0.1F), stone});
    eyes(cr, {cx - s * 0.13F, cy - s * 0.47F}, {cx + s * 0.13F, cy - s * 0.47F}, s * 0.07F, true, accent);
    const Point core{cx, cy + s * 0.15F};
    cr.details.push_back({circle_sdf(core, s * 0.2F), Color{accent.r, accent.g, accent.b, 0.4F}});
    cr.details.push_back({polygon_sdf(regular_polygon(core, s * 0.12F, 4 + d.pick(3), 0.0F)), accent});
    cr.details.push_back(
        {capsule_sdf({cx - s * 0.4F, cy - s * 0.05F}, {cx - s * 0.2F, cy + s * 0.1F}, 1.0F), rgb(0x000000, 0.4F)});
    return cr;
}

Creature spirit(Dice& d, float cx, float cy, float s, const Color& body, const Color& accent) {
    Creature cr;
    std::vector<Point> ghost;
    for (int i = 0; i <= 12; ++i) {
        const float a = pi + pi * static_cast<float>(i) / 12.0F;
        ghost.push_back({cx + s * 0.55F * std::cos(a), cy - s * 0.1F + s * 0.6F * std::sin(a)});
    }
    const int waves = 3 + d.pick(2);
    for (int i = 0; i <= waves * 2; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(waves * 2);
        ghost.push_back({cx + s * 0.55F - t * s * 1.1F, cy + s * (i % 2 == 0 ? 0.75F : 0.55F)});
    }
    const Color pale = mix(body, rgb(0xffffff), 0.55F);
    cr.parts.push_back({polygon_sdf(ghost), pale});
    cr.parts.push_back({capsule_sdf({cx - s * 0.5F, cy + s * 0.1F}, {cx - s * 0.85F, cy - s * 0.2F}, s * 0.1F), pale});
    cr.parts.push_back({capsule_sdf({cx + s * 0.5F, cy + s * 0.1F}, {cx + s * 0.85F, cy - s * 0.15F}, s * 0.1F), pale});
    eyes(cr, {cx - s * 0.2F, cy - s * 0.2F}, {cx + s * 0.2F, cy - s * 0.2F}, s * 0.09F, true, accent);
    cr.details.push_back({ellipse_sdf({cx, cy + s * 0.12F}, s * 0.1F, s * 0.13F), rgb(0x140a20, 0.85F)});
    return cr;
}

Creature knight(Dice& d, float cx, float cy, float s, const Color& body, const Color& accent) {
    Creature cr;
    const Color steel = mix(rgb(0xc8ccd8), body, 0.25F);
    cr.parts.push_back(
        {capsule_sdf({cx + s * 0.55F, cy + s * 0.6F}, {cx + s * 0.75F, cy - s * 0.9F}, s * 0.06F), rgb(0xe8ecf4)});
    cr.parts.push_back(
        {rounded_rect_sdf(cx + s * 0.5F, cy + s * 0.15F, s * 0.42F, s * 0.08F, s * 0.03F), rgb(0x8a6a2a)});
    cr.parts.push_back({polygon_sdf({{cx - s * 0.5F, cy - s * 0.05F},
                                     {cx + s * 0.5F, cy - s * 0.05F},
                                     {cx + s * 0.6F, cy + s * 0.9F},
                                     {cx - s * 0.6F, cy + s * 0.9F}}),
                        body});
    cr.parts.push_back({rounded_rect_sdf(cx - s * 0.3F, cy - s * 0.75F, s * 0.6F, s * 0.7F, s * 0.28F), steel});
    cr.parts.push_back({polygon_sdf({{cx - s * 0.06F, cy - s * 0.75F},
                                     {cx, cy - s * (1.0F + d.range(0.0F, 0.15F))},
                                     {cx + s * 0.06F, cy - s * 0.75F}}),
                        accent});
    const std::vector<Point> shield{{cx - s * 0.9F, cy - s * 0.1F},
                                    {cx - s * 0.3F, cy - s * 0.1F},
                                    {cx - s * 0.3F, cy + s * 0.45F},
                                    {cx - s * 0.6F, cy + s * 0.75F},
                                    {cx - s * 0.9F, cy + s * 0.45F}};
    cr.parts.push_back({polygon_sdf(shield), accent});
    cr.details.push_back(
        {rounded_rect_sdf(cx - s * 0.22F, cy - s * 0.45F, s * 0.44F, s * 0.07F, s * 0.03F), rgb(0x0c0810)});
    cr.details.push_back({circle_sdf({cx - s * 0.1F, cy - s * 0.415F}, s * 0.03F), rgb(0xffe070)});
    cr.details.push_back({circle_sdf({cx + s * 0.1F, cy - s * 0.415F}, s * 0.03F), rgb(0xffe070)});
    cr.details.push_back(
        {polygon_sdf(star_polygon({cx - s * 0.6F, cy + s * 0.25F}, s * 0.16F, s * 0.07F, 4 + d.pick(3), 0.0F)),
         rgb(0xfff0c0, 0.9F)});
    return cr;
}

Creature slime(Dice& d, float cx, float cy, float s, const Color& body, const Color& accent) {
    Creature cr;
    const Sdf blob = united(ellipse_sdf({cx, cy + s * 0.35F}, s * 0.8F, s * 0.45F),
                            ellipse_sdf({cx, cy - s * 0.05F}, s * 0.5F, s * 0.55F + d.range(0.0F, 0.15F) * s));
    cr.parts.push_back({blob, body});
    cr.details.push_back({ellipse_sdf({cx - s * 0.25F, cy - s * 0.3F}, s * 0.12F, s * 0.2F), rgb(0xffffff, 0.55F)});
    eyes(cr, {cx - s * 0.2F, cy + s * 0.1F}, {cx + s * 0.22F, cy + s * 0.1F}, s * 0.11F, false, accent);
    cr.details.push_back(
        {capsule_sdf({cx - s * 0.12F, cy + s * 0.38F}, {cx + s * 0.12F, cy + s * 0.38F}, s * 0.04F), rgb(0x140a10)});
    return cr;
}

Creature treant(Dice& d, float cx, float cy, float s, const Color& body, const Color& accent) {
    Creature cr;
    const Color bark = mix(rgb(0x7a5230), body, 0.2F);
    cr.parts.push_back({polygon_sdf({{cx - s * 0.3F, cy + s * 0.9F},
                                     {cx - s * 0.2F, cy - s * 0.1F},
                                     {cx + s * 0.2F, cy - s * 0.1F},
                                     {cx + s * 0.3F, cy + s * 0.9F}}),
                        bark});
    cr.parts.push_back({capsule_sdf({cx - s * 0.15F, cy + s * 0.2F}, {cx - s * 0.7F, cy - s * 0.1F}, s * 0.08F), bark});
    cr.parts.push_back(
        {capsule_sdf({cx + s * 0.15F, cy + s * 0.15F}, {cx + s * 0.75F, cy - s * 0.2F}, s * 0.08F), bark});
    const int puffs = 4 + d.pick(3);
    for (int i = 0; i < puffs; ++i) {
        const float a = pi + pi * static_cast<float>(i) / static_cast<float>(puffs - 1);
        cr.parts.push_back({circle_sdf({cx + s * 0.5F * std::cos(a), cy - s * 0.4F + s * 0.3F * std::sin(a)}, s * 0.3F),
                            mix(body, accent, static_cast<float>(i % 2) * 0.3F)});
    }
    cr.parts.push_back({circle_sdf({cx, cy - s * 0.55F}, s * 0.35F), body});
    eyes(cr, {cx - s * 0.1F, cy + s * 0.15F}, {cx + s * 0.1F, cy + s * 0.15F}, s * 0.05F, true, rgb(0xfff080));
    cr.details.push_back({ellipse_sdf({cx, cy + s * 0.4F}, s * 0.07F, s * 0.1F), rgb(0x1a0c04)});
    return cr;
}

Creature mage(Dice& d, float cx, float cy, float s, const Color& body, const Color& accent) {
    Creature cr;
    cr.parts.push_back(
        {capsule_sdf({cx + s * 0.6F, cy + s * 0.9F}, {cx + s * 0.6F, cy - s * 0.6F}, s * 0.04F), rgb(0x8a5a2a)});
    cr.parts.push_back({polygon_sdf({{cx - s * 0.1F, cy - s * 0.35F},
                                     {cx + s * 0.1F, cy - s * 0.35F},
                                     {cx + s * 0.6F, cy + s * 0.9F},
                                     {cx - s * 0.6F, cy + s * 0.9F}}),
                        body});
    cr.parts.push_back({circle_sdf({cx, cy - s * 0.35F}, s * 0.22F), rgb(0xf2d2b0)});
    cr.parts.push_back({polygon_sdf({{cx - s * 0.45F, cy - s * 0.4F},
                                     {cx + d.range(-0.2F, 0.2F) * s, cy - s * 1.05F},
                                     {cx + s * 0.45F, cy - s * 0.4F}}),
                        scaled(body, 0.8F)});
    cr.parts.push_back({ellipse_sdf({cx, cy - s * 0.42F}, s * 0.5F, s * 0.07F), scaled(body, 0.7F)});
    const Point orb{cx + s * 0.6F, cy - s * 0.68F};
    cr.details.push_back({circle_sdf(orb, s * 0.22F), Color{accent.r, accent.g, accent.b, 0.35F}});
    cr.parts.push_back({circle_sdf(orb, s * 0.12F), accent});
    cr.details.push_back({circle_sdf({cx - s * 0.08F, cy - s * 0.33F}, s * 0.035F), rgb(0x140a10)});
    cr.details.push_back({circle_sdf({cx + s * 0.08F, cy - s * 0.33F}, s * 0.035F), rgb(0x140a10)});
    return cr;
}

Creature serpent(Dice& d, float cx, float cy, float s, const Color& body, const Color& accent) {
    Creature cr;
    const int segments = 7;
    const float phase = d.range(0.0F, pi);
    for (int i = segments - 1; i >= 0; --i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments - 1);
        const Point p{cx + s * (0.8F - 1.6F * t), cy + s * 0.45F * std::sin(t * 2.0F * pi + phase) + s * 0.2F};
        cr.parts.push_back({circle_sdf(p, s * (0.16F + 0.1F * t)), i % 2 == 0 ? body : mix(body, accent, 0.35F)});
    }
    const Point head{cx - s * 0.85F, cy + s * 0.45F * std::sin(2.0F * pi + phase) + s * 0.05F};
    cr.parts.push_back({ellipse_sdf(head, s * 0.3F, s * 0.24F), body});
    cr.parts.push_back({polygon_sdf({{head.x + s * 0.05F, head.y - s * 0.15F},
                                     {head.x + s * 0.3F, head.y - s * 0.45F},
                                     {head.x + s * 0.25F, head.y - s * 0.1F}}),
                        accent});
    eyes(cr, {head.x - s * 0.1F, head.y - s * 0.05F}, {head.x + s * 0.08F, head.y - s * 0.06F}, s * 0.065F,
         d.next() < 0.5F, rgb(0x80ff80));
    return cr;
}

}  // namespace

Canvas paint_monster_art(const PaintContext&, int art, const std::string& colour, int window_x, int window_y, int width,
                         int height) {
    Canvas out(width, height);
    Dice d(static_cast<std::uint32_t>(art) * 2654435761U + 17U);
    const Palette& p = palette(colour);
    const float cx = static_cast<float>(window_x) + 40.0F;
    const float cy = static_cast<float>(window_y) + 37.0F;
    // Backdrop: the colour's night sky with a halo behind the creature and a ground line.
    const Color sky_top = mix(p.deep, p.dark, d.range(0.2F, 0.6F));
    fill_rect(out, 0, 0, width, height, vertical_gradient(0.0F, sky_top, static_cast<float>(height), p.deep));
    glow(out, {cx, cy - 4.0F}, 44.0F, Color{p.light.r, p.light.g, p.light.b, 0.45F});
    for (int i = 0; i < 9; ++i) {
        const Point sp{d.range(0.0F, static_cast<float>(width)), d.range(0.0F, static_cast<float>(height) * 0.6F)};
        fill_sdf(out, circle_sdf(sp, d.range(0.4F, 1.1F)), solid(rgb(0xffffff, d.range(0.3F, 0.8F))));
    }
    fill_sdf(out, ellipse_sdf({cx, cy + 31.0F}, 38.0F, 7.0F), solid(rgb(0x000000, 0.35F)));
    const Color body = hue_shift(mix(p.base, p.light, d.range(0.0F, 0.4F)), d.range(-0.06F, 0.06F));
    const Color accent = hue_shift(p.accent, d.range(-0.5F, 0.5F));
    const Color second = mix(hue_shift(p.base, d.range(0.08F, 0.2F)), rgb(0x302030), d.range(0.0F, 0.4F));
    const float s = 30.0F;
    Creature cr;
    switch (d.pick(10)) {
        case 0:
            cr = beast(d, cx, cy, s, body, second);
            break;
        case 1:
            cr = bird(d, cx, cy, s, body, second);
            break;
        case 2:
            cr = dragon(d, cx, cy, s, body, second);
            break;
        case 3:
            cr = golem(d, cx, cy, s, body, accent);
            break;
        case 4:
            cr = spirit(d, cx, cy, s, body, accent);
            break;
        case 5:
            cr = knight(d, cx, cy, s, second, body);
            break;
        case 6:
            cr = slime(d, cx, cy, s, body, accent);
            break;
        case 7:
            cr = treant(d, cx, cy, s, body, second);
            break;
        case 8:
            cr = mage(d, cx, cy, s, body, accent);
            break;
        default:
            cr = serpent(d, cx, cy, s, body, second);
            break;
    }
    paint_creature(out, cr, cx, cy, s);
    // A thin vignette so every picture sits in its frame.
    const Paint vignette = [=](float x, float y) {
        const float dx = (x - static_cast<float>(width) / 2.0F) / (static_cast<float>(width) / 2.0F);
        const float dy = (y - static_cast<float>(height) / 2.0F) / (static_cast<float>(height) / 2.0F);
        return rgb(0x000000, std::clamp((dx * dx + dy * dy - 0.6F) * 0.5F, 0.0F, 0.45F));
    };
    fill_rect(out, 0, 0, width, height, vignette);
    return out;
}

Canvas paint_spell_art(const PaintContext&, int art, const std::string& colour) {
    constexpr int width = 240;
    constexpr int height = 222;
    Canvas out(width, height);
    Dice d(static_cast<std::uint32_t>(art) * 40503U + 91U);
    const Palette& p = palette(colour);
    const Point c{120.0F, 111.0F};
    fill_rect(out, 0, 0, width, height, radial_gradient(c, 170.0F, p.dark, p.deep));
    glow(out, c, 105.0F, Color{p.base.r, p.base.g, p.base.b, 0.55F});
    // The magic circle: rings, a star and rune ticks, turned by the art's own angle.
    const float turn = d.range(0.0F, pi);
    const Color line = mix(p.light, rgb(0xffffff), 0.4F);
    fill_sdf(out, ring_sdf(c, 92.0F, 3.0F), solid(Color{line.r, line.g, line.b, 0.85F}));
    fill_sdf(out, ring_sdf(c, 80.0F, 1.5F), solid(Color{line.r, line.g, line.b, 0.6F}));
    const int ticks = 12 + 4 * d.pick(4);
    for (int i = 0; i < ticks; ++i) {
        const float a = turn + 2.0F * pi * static_cast<float>(i) / static_cast<float>(ticks);
        const Point a0{c.x + 82.0F * std::sin(a), c.y - 82.0F * std::cos(a)};
        const Point a1{c.x + 90.0F * std::sin(a), c.y - 90.0F * std::cos(a)};
        fill_sdf(out, capsule_sdf(a0, a1, i % 3 == 0 ? 1.6F : 0.9F), solid(line));
    }
    const int points = 5 + d.pick(4);
    fill_sdf(out, stroke(polygon_sdf(star_polygon(c, 78.0F, 78.0F * d.range(0.38F, 0.55F), points, turn)), 2.0F),
             solid(Color{line.r, line.g, line.b, 0.7F}));
    fill_sdf(out, ring_sdf(c, 44.0F, 2.0F), solid(Color{line.r, line.g, line.b, 0.7F}));
    // The element at the heart, by colour.
    const Color core_light = mix(p.light, rgb(0xffffff), 0.5F);
    const float k = d.range(0.9F, 1.15F);
    if (colour == "red") {
        for (int i = 0; i < 3; ++i) {
            const float sc = k * (1.0F - 0.28F * static_cast<float>(i));
            const Sdf flame = united(circle_sdf({c.x, c.y + 14.0F * sc}, 26.0F * sc),
                                     polygon_sdf({{c.x - 25.0F * sc, c.y + 8.0F * sc},
                                                  {c.x + 6.0F * sc, c.y - 52.0F * sc},
                                                  {c.x + 25.0F * sc, c.y + 8.0F * sc}}));
            fill_sdf(out, flame, solid(mix(p.base, rgb(0xfff0a0), static_cast<float>(i) * 0.45F)));
        }
    } else if (colour == "blue") {
        for (int i = 0; i < 3; ++i) {
            const float a = static_cast<float>(i) * pi / 3.0F + turn * 0.2F;
            const Point e{52.0F * k * std::sin(a), -52.0F * k * std::cos(a)};
            fill_sdf(out, capsule_sdf({c.x - e.x, c.y - e.y}, {c.x + e.x, c.y + e.y}, 4.5F), solid(core_light));
        }
        fill_polygon(out, regular_polygon(c, 18.0F * k, 6, 0.0F), solid(rgb(0xffffff, 0.9F)));
    } else if (colour == "green") {
        const Sdf leaf = polygon_sdf({{c.x, c.y - 50.0F * k},
                                      {c.x + 30.0F * k, c.y - 10.0F * k},
                                      {c.x + 20.0F * k, c.y + 25.0F * k},
                                      {c.x, c.y + 42.0F * k},
                                      {c.x - 20.0F * k, c.y + 25.0F * k},
                                      {c.x - 30.0F * k, c.y - 10.0F * k}});
        fill_sdf(out, leaf,
                 linear_gradient({c.x - 30.0F, c.y - 50.0F}, core_light, {c.x + 30.0F, c.y + 40.0F}, p.base));
        fill_sdf(out, capsule_sdf({c.x, c.y - 40.0F * k}, {c.x, c.y + 52.0F * k}, 2.0F), solid(p.dark));
    } else if (colour == "yellow") {
        fill_polygon(out, star_polygon(c, 46.0F * k, 18.0F * k, 12, turn),
                     solid(Color{core_light.r, core_light.g, core_light.b, 0.8F}));
        fill_polygon(out,
                     {{c.x + 8.0F, c.y - 52.0F * k},
                      {c.x - 18.0F, c.y + 4.0F},
                      {c.x - 2.0F, c.y + 4.0F},
                      {c.x - 10.0F, c.y + 52.0F * k},
                      {c.x + 20.0F, c.y - 8.0F},
                      {c.x + 4.0F, c.y - 8.0F}},
                     solid(rgb(0xfffbe0)));
    } else if (colour == "purple") {
        fill_sdf(out, cut(circle_sdf(c, 40.0F * k), circle_sdf({c.x + 16.0F * k, c.y - 10.0F * k}, 34.0F * k)),
                 solid(core_light));
        fill_sdf(out, ellipse_sdf({c.x - 4.0F, c.y + 4.0F}, 14.0F, 8.0F), solid(rgb(0xffffff, 0.85F)));
        fill_sdf(out, circle_sdf({c.x - 4.0F, c.y + 4.0F}, 5.0F), solid(p.deep));
    } else {
        const int teeth = 8;
        std::vector<Point> gear;
        for (int i = 0; i < teeth * 4; ++i) {
            const float a = 2.0F * pi * static_cast<float>(i) / static_cast<float>(teeth * 4);
            const float r = (i / 2) % 2 == 0 ? 44.0F * k : 34.0F * k;
            gear.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
        }
        fill_sdf(out, cut(polygon_sdf(gear), circle_sdf(c, 14.0F * k)), solid(core_light));
    }
    for (int i = 0; i < 14; ++i) {
        const float a = d.range(0.0F, 2.0F * pi);
        const float r = d.range(20.0F, 100.0F);
        fill_polygon(out,
                     star_polygon({c.x + r * std::sin(a), c.y - r * std::cos(a)}, d.range(2.0F, 5.0F), 0.8F, 4, 0.0F),
                     solid(rgb(0xffffff, d.range(0.5F, 0.95F))));
    }
    return out;
}

}  // namespace assetgen
