// A monster's picture: the backdrop of its colour, the figure its name calls for in the
// colours of its card, and the motifs of its adjectives.
#include <algorithm>
#include <cmath>
#include <map>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/card_art.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

using Painter = Drawn (*)(Figure&, const Sitter&, const Materials&, Dice&);

// Every plan has its case, and all the drawing functions share one signature so that the caller
// can use them through a single pointer. A new plan needs a case here; without one it would be
// drawn as an object.
Painter painter_of(Plan plan) {
    switch (plan) {
        case Plan::humanoid:
            return draw_humanoid;
        case Plan::goblin:
            return draw_goblin;
        case Plan::brute:
            return draw_brute;
        case Plan::angel:
            return draw_angel;
        case Plan::fairy:
            return draw_fairy;
        case Plan::fiend:
            return draw_fiend;
        case Plan::undead:
            return draw_undead;
        case Plan::doll:
            return draw_doll;
        case Plan::beast:
            return draw_beast;
        case Plan::reptile:
            return draw_reptile;
        case Plan::toad:
            return draw_toad;
        case Plan::tortoise:
            return draw_tortoise;
        case Plan::crab:
            return draw_crab;
        case Plan::bird:
            return draw_bird;
        case Plan::bat:
            return draw_bat;
        case Plan::dragon:
            return draw_dragon;
        case Plan::serpent:
            return draw_serpent;
        case Plan::insect:
            return draw_insect;
        case Plan::spirit:
            return draw_spirit;
        case Plan::elemental:
            return draw_elemental;
        case Plan::golem:
            return draw_golem;
        case Plan::structure:
            return draw_structure;
        case Plan::plant:
            return draw_plant;
        case Plan::slime:
            return draw_slime;
        case Plan::object:
            return draw_object;
    }
    return draw_object;
}

// Plans drawn on the shared two-legged body put their headgear on themselves.
bool wears_own_headgear(Plan plan) {
    switch (plan) {
        case Plan::humanoid:
        case Plan::goblin:
        case Plan::brute:
        case Plan::angel:
        case Plan::fairy:
        case Plan::fiend:
        case Plan::undead:
        case Plan::doll:
            return true;
        // For these plans paint_figure puts the headgear on. A new plan whose drawing function
        // does so itself must join the list above, or the hat would be drawn twice.
        default:
            return false;
    }
}

}  // namespace

Color colour_glow(const std::string& colour) {
    static const std::map<std::string, std::uint32_t> glows{
        {"yellow", 0xfff0a0}, {"blue", 0x80d8ff}, {"red", 0xffa040}, {"green", 0xc0ff80}, {"purple", 0xe890ff}};
    const auto it = glows.find(colour);
    // Colours not in the table, grey among them, get a pale blue glow.
    return rgb(it == glows.end() ? 0xd8ecffU : it->second);
}

// Numbers are taken from the dice in a fixed order, and the same dice go on to place and draw the
// figure. Adding, removing or moving a draw here changes everything after it. A grey card takes
// one draw more than the others.
Materials materials_for(const Sitter& s, Dice& d) {
    const Palette& p = s.palette;
    Materials m;
    m.cloth = mix(p.base, p.light, d.range(0.0F, 0.3F));
    if (s.colour == "grey") {
        // The wanderers of the moor dress in its earth colours, not in grey.
        static const std::uint32_t earth[] = {0x8a6a48, 0x6a7a4a, 0x8a4a40, 0x5a6a80};
        m.cloth = mix(rgb(earth[d.pick(4)]), p.base, 0.3F);
    }
    m.cloth2 = mix(p.dark, rgb(0x2a2436), d.range(0.15F, 0.4F));
    // Blue and grey cards get a silvery trim, all others a golden one; blood replaces either
    // further down.
    m.trim = s.colour == "blue" || s.colour == "grey" ? rgb(0xe8eef8) : rgb(0xf4d070);
    m.steel = mix(rgb(0xb8c0cc), p.light, 0.15F);
    m.gold = rgb(0xe8b848);
    m.wood = mix(rgb(0x8a5a30), rgb(0x6a4424), d.next());
    m.leather = mix(rgb(0x7a4a28), rgb(0x5a3a26), d.next());
    m.bone = rgb(0xece4d0);
    m.stone = mix(rgb(0xa8a4a0), p.base, 0.15F);
    static const std::uint32_t skins[] = {0xf4d4b4, 0xeabc94, 0xd09a70, 0xa87454};
    m.skin = rgb(skins[d.pick(4)]);
    static const std::uint32_t hairs[] = {0x3a2418, 0x6a4020, 0xc89040, 0x1e1618, 0xe8e0d0, 0xa0402a};
    m.hair = rgb(hairs[d.pick(6)]);
    m.glow = colour_glow(s.colour);
    m.ink = rgb(0x140c18);
    // Materials the name's words give.
    if (s.has(Motif::iron)) {
        m.steel = rgb(0x8a929e);
    }
    if (s.has(Motif::brass)) {
        m.steel = rgb(0xd0a050);
    }
    if (s.has(Motif::rust)) {
        m.steel = rgb(0xa86a48);
    }
    if (s.has(Motif::crystal)) {
        m.steel = mix(rgb(0xc8f0ff), p.light, 0.3F);
        // The stone copies the steel at this moment, so porcelain changes the steel afterwards but
        // leaves the stone crystal.
        m.stone = m.steel;
    }
    if (s.has(Motif::porcelain)) {
        m.steel = rgb(0xf4f0f0);
    }
    if (s.has(Motif::mud)) {
        m.stone = rgb(0x8a6a48);
    }
    // Fire, frost and soul all set the glow, so the later one in this order decides when a name
    // has several.
    if (s.has(Motif::fire)) {
        m.glow = rgb(0xffa030);
    }
    if (s.has(Motif::frost)) {
        m.glow = rgb(0xb0f0ff);
    }
    if (s.has(Motif::soul)) {
        m.glow = rgb(0xa8f0ff);
    }
    if (s.has(Motif::blood)) {
        m.trim = rgb(0xd02030);
    }
    return m;
}

// Looks from the most telling sign to the least: words of the name, motifs, the subject's word,
// its kind, and at last the card's colour. The first that fits decides, so a fire motif on a blue
// card gives fire.
Element element_of(const Sitter& s) {
    const std::string& w = s.subject.word;
    // This is the one way to reach air, and it comes first so that no motif or colour can take its
    // place.
    for (const std::string_view air : {"Wind", "Gale", "Sky"}) {
        const NameWords words = split_name(s.name);
        if (std::find(words.head.begin(), words.head.end(), air) != words.head.end()) {
            return Element::air;
        }
    }
    // The first motif that stands for an element wins, in the order they are listed: iron, frost,
    // fire gives frost. Iron falls to the default, whose break leaves just the switch, and the
    // loop goes on.
    for (const Motif m : s.subject.motifs) {
        switch (m) {
            case Motif::fire:
                return Element::fire;
            case Motif::water:
                return Element::water;
            case Motif::frost:
                return Element::frost;
            case Motif::storm:
                return Element::storm;
            case Motif::abyss:
                return Element::shadow;
            case Motif::holy:
                return Element::light;
            case Motif::leaf:
            case Motif::stone:
            case Motif::mud:
                return Element::earth;
            default:
                break;
        }
    }
    if (w == "Flame" || w == "Ember") {
        return Element::fire;
    }
    if (w == "Spark") {
        return Element::storm;
    }
    if (s.subject.kind == Kind::miasma) {
        return Element::poison;
    }
    if (s.colour == "red") {
        return Element::fire;
    }
    if (s.colour == "blue") {
        return Element::water;
    }
    if (s.colour == "green") {
        return Element::earth;
    }
    if (s.colour == "yellow") {
        return Element::light;
    }
    if (s.colour == "purple") {
        return Element::shadow;
    }
    // Reached by colours without a test above, such as grey.
    return Element::storm;
}

// Some plans float as a whole; of the remaining ones just the four kinds named in the default case
// do. The answer decides the height of the figure and whether it casts a shadow on the ground.
bool hovers(Kind kind) {
    switch (plan_of(kind)) {
        case Plan::fairy:
        case Plan::spirit:
        case Plan::elemental:
        case Plan::bat:
            return true;
        default:
            return kind == Kind::seraph || kind == Kind::imp || kind == Kind::moth || kind == Kind::raven;
    }
}

}  // namespace assetgen::art

namespace assetgen::art {

namespace {

// Gathers from the card what the painters need. The seed is worked out in unsigned 32-bit numbers
// and wraps, which sets neighbouring art numbers far apart: art 1 gives 2654435778 and art 2 gives
// 1013904243.
Sitter sitter_of(const CardInfo& card) {
    Sitter s;
    s.subject = monster_subject(card);
    s.name = card.name_en;
    s.colour = card.colour;
    s.palette = palette(card.colour);
    s.cost = card.cost;
    s.attack = card.attack;
    s.health = card.health;
    // The art number alone seeds the picture: every card and build that shows it shows the same.
    s.seed = static_cast<std::uint32_t>(card.art) * 2654435761U + 17U;
    return s;
}

// How large a plan's figure stands beside a person's: beasts are long, small things are small.
float plan_size(Kind kind) {
    switch (plan_of(kind)) {
        case Plan::beast:
            return kind == Kind::rat || kind == Kind::hare || kind == Kind::squirrel ? 1.25F : 1.12F;
        case Plan::reptile:
        case Plan::toad:
        case Plan::tortoise:
        case Plan::crab:
        case Plan::insect:
            return 1.2F;
        case Plan::dragon:
            return kind == Kind::hatchling || kind == Kind::whelp ? 1.2F : 1.05F;
        case Plan::plant:
            return kind == Kind::treant ? 1.0F : 1.25F;
        case Plan::object:
        case Plan::slime:
            return 1.12F;
        default:
            return 1.0F;
    }
}

// Where the figure stands. figure_of may change the frame to make the figure fit, so the shadow
// and the light must read it afterwards.
struct Placed {
    Frame frame;
    bool hover = false;
};

// 1. The figure: its size grows with the card's cost; it faces either way and stands a little
// off centre as the art number has it.
Placed place_figure(const Sitter& s, Dice& d, float wx, float wy) {
    Placed p;
    p.hover = hovers(s.subject.kind);
    // The cost adds from 0 to 0.28, and a cost above 8 counts as 8. A rat of cost 4 gets (0.93 +
    // 0.14) * 1.25, about 1.34.
    p.frame.scale = (0.93F + 0.035F * static_cast<float>(std::clamp(s.cost, 0, 8))) * plan_size(s.subject.kind);
    p.frame.mirrored = d.chance(0.5F);
    // Inside braces the two draws are made from left to right, which keeps the order of the dice
    // fixed. As plain function arguments they could come in either order.
    p.frame.origin = {wx + window_w / 2.0F + d.range(-4.0F, 4.0F),
                      wy + (p.hover ? hover_y : ground_y) + d.range(-1.5F, 1.5F)};
    return p;
}

// The result depends on the placement and on the state of the dice, so the same dice with another
// frame give the same figure at another size or place. figure_of relies on this.
Figure paint_figure(const Sitter& s, const Materials& m, const Placed& p, Dice& d) {
    Figure figure(p.frame, m.ink);
    const Plan plan = s.subject.plan();
    const Drawn drawn = painter_of(plan)(figure, s, m, d);
    if (!wears_own_headgear(plan)) {
        for (const Gear g : s.subject.gear) {
            // Gear for other slots is passed over here, and a figure that reports no head gets
            // none. The radius is widened by a fifth so the headgear goes round the head.
            if (slot_of(g) == Slot::head && drawn.has_head) {
                draw_headgear(figure, g, drawn.head, drawn.head_r * 1.2F, m);
            }
        }
    }
    return figure;
}

// Starts inside out, so the first point found sets all four sides. A box with right still less
// than left has met no ink.
struct Box {
    float left = 1e9F;
    float top = 1e9F;
    float right = -1e9F;
    float bottom = -1e9F;
};

// The box of the figure's outlined ink, sampled every other pixel and grown by the step, so it
// never falls short of what is drawn.
Box box_of(const Sdf& shape, float x0, float y0, float x1, float y1) {
    constexpr float step = 2.0F;
    // With samples 2 apart, no point is further than about 1.42 from the nearest one. Adding that
    // to the 1.5 allowed for the outline gives 2.92, so even a shape thinner than the step is
    // found.
    constexpr float reach = 1.5F + step * 0.71F;
    Box b;
    for (float y = y0; y < y1; y += step) {
        for (float x = x0; x < x1; x += step) {
            if (shape(x, y) < reach) {
                b.left = std::min(b.left, x - step);
                b.right = std::max(b.right, x + step);
                b.top = std::min(b.top, y - step);
                b.bottom = std::max(b.bottom, y + step);
            }
        }
    }
    return b;
}

// The figure as placed, made smaller and moved in when a long tail, a raised club or a tall hat
// would leave the art window: nothing the card shows is cut off.
Figure figure_of(const Sitter& s, const Materials& m, Placed& p, Dice& d, float wx, float wy) {
    // Keeps the dice as they were before the first painting, for a second one that must come out
    // the same.
    const Dice start = d;
    Figure figure = paint_figure(s, m, p, d);
    const float margin = 1.0F;
    // The search goes 20 beyond the window on each side, because the part that sticks out is what
    // has to be measured.
    const Box b = box_of(figure.silhouette(), wx - 20.0F, wy - 20.0F, wx + window_w + 20.0F, wy + window_h + 20.0F);
    if (b.right < b.left) {
        return figure;
    }
    const float room_w = window_w - 2.0F * margin;
    const float room_h = window_h - 2.0F * margin;
    // The 1.0 means a figure is made smaller but never larger. With room for 100 and a box 125
    // wide, k is 0.8.
    const float k = std::min({1.0F, room_w / (b.right - b.left), room_h / (b.bottom - b.top)});
    // Where the box lands once scaled about the origin, then the shift that brings it inside.
    const Point o = p.frame.origin;
    // Scaling keeps the origin in place: with the origin at 60, a left side at 10 and k 0.8, the
    // side lands at 60 - 40 = 20.
    const float left = o.x + (b.left - o.x) * k;
    const float right = o.x + (b.right - o.x) * k;
    const float top = o.y + (b.top - o.y) * k;
    const float bottom = o.y + (b.bottom - o.y) * k;
    float dx = 0.0F;
    float dy = 0.0F;
    // The scaled box is no larger than the room, so it can stick out on one side at most and a
    // single shift is enough.
    if (left < wx + margin) {
        dx = wx + margin - left;
    } else if (right > wx + window_w - margin) {
        dx = wx + window_w - margin - right;
    }
    if (top < wy + margin) {
        dy = wy + margin - top;
    } else if (bottom > wy + window_h - margin) {
        dy = wy + window_h - margin - bottom;
    }
    // Exact comparison works because these values are untouched when nothing had to move: k is
    // then the 1.0 from the list and the shifts are still 0.
    if (k == 1.0F && dx == 0.0F && dy == 0.0F) {
        return figure;
    }
    // The placement belongs to the caller, so the smaller scale and the new origin reach the
    // shadow and the light as well.
    p.frame.scale *= k;
    p.frame.origin = {o.x + dx, o.y + dy};
    // Without this the second painting would go on with later numbers and give a different figure
    // from the one just measured.
    d = start;
    return paint_figure(s, m, p, d);
}

}  // namespace

}  // namespace assetgen::art

namespace assetgen {

// Paints from back to front. Backdrop and foreground share one set of dice, the figure has its
// own, so a change in how many numbers the backdrop takes leaves the figure as it is.
Canvas paint_monster_art(const PaintContext&, const CardInfo& card, int window_x, int window_y, int width, int height) {
    using namespace art;
    Canvas out(width, height);
    const Sitter s = sitter_of(card);
    Dice d(s.seed);
    const auto wx = static_cast<float>(window_x);
    const auto wy = static_cast<float>(window_y);
    paint_backdrop(out, s, d, wx, wy);
    Dice figure_dice(s.seed ^ 0x5bd1e995U);
    const Materials m = materials_for(s, figure_dice);
    Placed placed = place_figure(s, figure_dice, wx, wy);
    // Has to come before the shadow and the light, since it settles the final frame that both are
    // measured by.
    const Figure figure = figure_of(s, m, placed, figure_dice, wx, wy);
    const Frame& frame = placed.frame;
    if (!placed.hover) {
        ground_shadow(out, {frame.origin.x, frame.origin.y + 1.0F}, 19.0F * frame.scale, 4.0F * frame.scale, 0.45F);
    }
    // 2. A light behind the figure parts it from the backdrop.
    glow(out, {frame.origin.x, frame.origin.y - (placed.hover ? 0.0F : 26.0F * frame.scale)}, 40.0F * frame.scale,
         with_alpha(lighter(s.palette.light, 0.3F), 0.32F));
    figure.paint(out);
    paint_foreground(out, s, d, wx, wy);
    // 3. A thin vignette so every picture sits in its frame.
    const float cx = wx + window_w / 2.0F;
    const float cy = wy + window_h / 2.0F;
    // The darkness grows with the squared distance from the centre. It is 0 in the middle, 0.3 *
    // 0.45 = 0.135 halfway along an edge, and 0.4 in the corners, where the clamp holds back
    // 0.585.
    fill_rect(out, 0, 0, width, height, [=](float x, float y) {
        const float dx = (x - cx) / (window_w / 2.0F);
        const float dy = (y - cy) / (window_h / 2.0F);
        return rgb(0x000000, std::clamp((dx * dx + dy * dy - 0.7F) * 0.45F, 0.0F, 0.4F));
    });
    return out;
}

// Gives the figure alone, without backdrop, shadow, light or vignette.
Canvas paint_monster_figure(const PaintContext&, const CardInfo& card, int window_x, int window_y, int width,
                            int height) {
    using namespace art;
    Canvas out(width, height);
    const Sitter s = sitter_of(card);
    // The seed and the order of the three steps must match those in paint_monster_art; otherwise
    // the two pictures of one card would show different figures.
    Dice figure_dice(s.seed ^ 0x5bd1e995U);
    const Materials m = materials_for(s, figure_dice);
    const auto wx = static_cast<float>(window_x);
    const auto wy = static_cast<float>(window_y);
    Placed placed = place_figure(s, figure_dice, wx, wy);
    figure_of(s, m, placed, figure_dice, wx, wy).paint(out);
    return out;
}

}  // namespace assetgen
