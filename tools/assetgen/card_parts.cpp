#include <algorithm>
#include <cmath>

#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/card_art.hpp"
#include "tools/assetgen/sdf_shapes.hpp"
#include "tools/assetgen/shapes.hpp"
#include "tools/assetgen/text_block.hpp"

namespace assetgen {

namespace {

constexpr float card_w = 188.0F;
constexpr float card_h = 264.0F;
constexpr float pi = 3.14159265358979F;

Canvas card_white() {
    // White card body with soft shading: tinted by the card colour it gives the frame's ground.
    Canvas out(188, 264);
    const Paint body = [](float x, float y) {
        const float grain = value_noise(x, y, 6.0F, 32, 44, 71) * 0.08F;
        const float shade = 1.0F - 0.22F * (y / card_h) - grain;
        return Color{shade, shade, shade, 1.0F};
    };
    fill_sdf(out, rounded_rect_sdf(0.0F, 0.0F, card_w, card_h, 12.0F), body);
    return out;
}

Canvas card_main() {
    Canvas out(188, 264);
    const Color gold_top = look::gold_light();
    const Color gold_bottom = look::gold_dark();
    // Outer gold rim.
    fill_sdf(out, stroke(rounded_rect_sdf(2.5F, 2.5F, card_w - 5.0F, card_h - 5.0F, 10.0F), 5.0F),
             vertical_gradient(0.0F, gold_top, card_h, gold_bottom));
    fill_sdf(out, stroke(rounded_rect_sdf(6.5F, 6.5F, card_w - 13.0F, card_h - 13.0F, 7.0F), 1.2F),
             solid(rgb(0x2a1808, 0.6F)));
    // A faint diagonal weave over the tinted body, so the colour reads as cloth, not paint.
    for (int i = -264; i < 188; i += 14) {
        const float x0 = static_cast<float>(i);
        fill_sdf(out, capsule_sdf({x0, 0.0F}, {x0 + 264.0F, 264.0F}, 0.6F), solid(rgb(0xffffff, 0.06F)));
    }
    // Name banner across the top, from where the name starts (x 4) to the cost badge's corner.
    fill_sdf(out, rounded_rect_sdf(3.0F, 5.0F, 128.0F, 27.0F, 6.0F),
             vertical_gradient(5.0F, rgb(0x2a1c3a, 0.82F), 32.0F, rgb(0x120a1c, 0.82F)));
    fill_sdf(out, stroke(rounded_rect_sdf(3.0F, 5.0F, 128.0F, 27.0F, 6.0F), 1.0F), solid(rgb(0xf1d38c, 0.7F)));
    // Art window: a dark recess with a gold lip; the art (34, 36 to 154, 147) covers its inside.
    fill_sdf(out, rounded_rect_sdf(31.0F, 33.0F, 126.0F, 115.0F, 4.0F), solid(rgb(0x120a1c)));
    fill_sdf(out, stroke(rounded_rect_sdf(31.5F, 33.5F, 125.0F, 114.0F, 4.0F), 2.0F),
             vertical_gradient(33.0F, gold_top, 148.0F, gold_bottom));
    // Text box of parchment, framing both the plain card's text picture (centred on y 203) and the
    // zoom's text field, which covers 18, 150 to 171, 253.
    fill_sdf(out, rounded_rect_sdf(11.0F, 151.0F, 166.0F, 106.0F, 8.0F), solid(rgb(0x000000, 0.25F)));
    fill_sdf(out, rounded_rect_sdf(11.0F, 149.0F, 166.0F, 106.0F, 8.0F),
             vertical_gradient(149.0F, rgb(0xfbf4e0, 0.95F), 255.0F, rgb(0xe8dab8, 0.95F)));
    fill_sdf(out, stroke(rounded_rect_sdf(11.5F, 149.5F, 165.0F, 105.0F, 8.0F), 1.2F), solid(rgb(0x8a5a1e, 0.8F)));
    // Corner studs.
    for (const Point p : {Point{15.0F, 251.0F}, Point{173.0F, 251.0F}}) {
        fill_sdf(out, circle_sdf(p, 3.0F), radial_gradient({p.x - 1.0F, p.y - 1.0F}, 3.5F, gold_top, gold_bottom));
    }
    return out;
}

Canvas badge(int w, int h, const Palette& p, int kind) {
    Canvas out(w, h);
    const float cx = static_cast<float>(w) / 2.0F;
    const float cy = static_cast<float>(h) / 2.0F;
    const float r = std::min(cx, cy) - 3.0F;
    if (kind == 0) {  // attack: a pointed shield
        const std::vector<Point> shield{
            {cx - r, cy - r * 0.8F},          {cx, cy - r}, {cx + r, cy - r * 0.8F},
            {cx + r * 0.85F, cy + r * 0.25F}, {cx, cy + r}, {cx - r * 0.85F, cy + r * 0.25F}};
        fill_sdf(out, grown(polygon_sdf(shield), 2.5F), solid(rgb(0x1a0c06)));
        fill_sdf(out, polygon_sdf(shield), linear_gradient({cx - r, cy - r}, p.light, {cx + r, cy + r}, p.dark));
        fill_sdf(out, stroke(polygon_sdf(shield), 1.5F), solid(rgb(0xffffff, 0.5F)));
        // A sword across it.
        fill_sdf(out, capsule_sdf({cx - r * 0.55F, cy + r * 0.55F}, {cx + r * 0.55F, cy - r * 0.55F}, 3.0F),
                 solid(rgb(0xffffff, 0.35F)));
    } else if (kind == 1) {  // health: a heart
        const Sdf heart =
            united(united(circle_sdf({cx - r * 0.45F, cy - r * 0.25F}, r * 0.55F),
                          circle_sdf({cx + r * 0.45F, cy - r * 0.25F}, r * 0.55F)),
                   polygon_sdf({{cx - r * 0.97F, cy - r * 0.05F}, {cx + r * 0.97F, cy - r * 0.05F}, {cx, cy + r}}));
        fill_sdf(out, grown(heart, 2.5F), solid(rgb(0x1a0606)));
        fill_sdf(out, heart, linear_gradient({cx - r, cy - r}, p.light, {cx + r, cy + r}, p.dark));
        fill_sdf(out, circle_sdf({cx - r * 0.45F, cy - r * 0.4F}, r * 0.2F), solid(rgb(0xffffff, 0.4F)));
    } else {  // cost: a mana crystal
        const std::vector<Point> crystal{{cx, cy - r}, {cx + r * 0.8F, cy}, {cx, cy + r}, {cx - r * 0.8F, cy}};
        fill_sdf(out, grown(polygon_sdf(crystal), 3.0F), solid(rgb(0x060a1a)));
        fill_sdf(out, polygon_sdf(crystal), linear_gradient({cx - r, cy - r}, p.light, {cx + r, cy + r}, p.dark));
        fill_polygon(out, {{cx, cy - r}, {cx + r * 0.8F, cy}, {cx, cy}}, solid(rgb(0xffffff, 0.25F)));
        fill_polygon(out, {{cx, cy}, {cx + r * 0.8F, cy}, {cx, cy + r}}, solid(rgb(0x000000, 0.2F)));
    }
    return out;
}

Canvas soul_mark(int size) {
    Canvas out(size, size);
    const float c = static_cast<float>(size) / 2.0F;
    const float r = c - 2.0F;
    // A violet flame: a drop pointing up with a bright core.
    const Sdf flame = united(circle_sdf({c, c + r * 0.25F}, r * 0.7F),
                             polygon_sdf({{c - r * 0.68F, c + r * 0.15F}, {c, c - r}, {c + r * 0.68F, c + r * 0.15F}}));
    fill_sdf(out, grown(flame, 1.5F), solid(rgb(0x1a0628)));
    fill_sdf(out, flame, vertical_gradient(c - r, rgb(0xffc8ff), c + r, rgb(0x8a2ac8)));
    fill_sdf(out, circle_sdf({c, c + r * 0.35F}, r * 0.32F), solid(rgb(0xffffff, 0.7F)));
    return out;
}

Canvas rarity_gem(int level) {
    Canvas out(26, 22);
    Palette p = level >= 2 ? Palette{rgb(0xfff4b0), rgb(0xf0c030), rgb(0x9a6a10), rgb(0x3a2808), rgb(0xffffff)}
                           : Palette{rgb(0xffffff), rgb(0xc0c8d8), rgb(0x6a7488), rgb(0x202430), rgb(0xffffff)};
    gem_shape(out, {13.0F, 11.0F}, 10.0F, level >= 2 ? 6 : 4, p);
    return out;
}

Canvas doll_mark(int size) {
    Canvas out(size, size);
    const float c = static_cast<float>(size) / 2.0F;
    // A stitched puppet head: the mark of a card that gives no soul.
    fill_sdf(out, circle_sdf({c, c}, c - 1.0F), solid(rgb(0x2a1a10)));
    fill_sdf(out, circle_sdf({c, c}, c - 3.0F), radial_gradient({c - 3.0F, c - 3.0F}, c, rgb(0xf6e0c0), rgb(0xc89a70)));
    fill_sdf(out, circle_sdf({c - c * 0.35F, c - 1.0F}, 2.2F), solid(rgb(0x2a1a10)));
    fill_sdf(out, circle_sdf({c + c * 0.35F, c - 1.0F}, 2.2F), solid(rgb(0x2a1a10)));
    for (int i = -2; i <= 2; ++i) {
        const float x = c + static_cast<float>(i) * 3.0F;
        fill_sdf(out, capsule_sdf({x, c + c * 0.4F}, {x, c + c * 0.6F}, 0.7F), solid(rgb(0x2a1a10)));
    }
    fill_sdf(out, capsule_sdf({c - 7.0F, c + c * 0.5F}, {c + 7.0F, c + c * 0.5F}, 0.7F), solid(rgb(0x2a1a10)));
    return out;
}

void back_pattern(Canvas& out, float x, float y, float w, float h) {
    const float r = 12.0F;
    fill_sdf(out, rounded_rect_sdf(x, y, w, h, r), solid(rgb(0x0e0820)));
    const Paint lattice = [=](float px, float py) {
        const float u = (px - x) / 18.0F + (py - y) / 18.0F;
        const float v = (px - x) / 18.0F - (py - y) / 18.0F;
        const float lu = std::abs(u - std::round(u));
        const float lv = std::abs(v - std::round(v));
        const float line = std::clamp(1.0F - std::min(lu, lv) * 14.0F, 0.0F, 1.0F);
        const float t = (py - y) / h;
        Color base = mix(rgb(0x3a1f6a), rgb(0x1c0f3c), t);
        return mix(base, rgb(0xd9a84e), line * 0.45F);
    };
    fill_sdf(out, rounded_rect_sdf(x + 6.0F, y + 6.0F, w - 12.0F, h - 12.0F, r - 5.0F), lattice);
    fill_sdf(out, stroke(rounded_rect_sdf(x + 2.5F, y + 2.5F, w - 5.0F, h - 5.0F, r - 2.0F), 5.0F),
             vertical_gradient(y, look::gold_light(), y + h, look::gold_dark()));
    fill_sdf(out, stroke(rounded_rect_sdf(x + 10.0F, y + 10.0F, w - 20.0F, h - 20.0F, r - 6.0F), 1.5F),
             solid(rgb(0xf1d38c, 0.8F)));
    const Point c{x + w / 2.0F, y + h / 2.0F};
    glow(out, c, w * 0.42F, rgb(0xb070ff, 0.45F));
    fill_sdf(out, ring_sdf(c, w * 0.27F, 3.0F), solid(look::gold()));
    fill_polygon(
        out, star_polygon(c, w * 0.25F, w * 0.1F, 8, 0.0F),
        linear_gradient({c.x - 30.0F, c.y - 30.0F}, look::gold_light(), {c.x + 30.0F, c.y + 30.0F}, look::gold_dark()));
    fill_sdf(out, circle_sdf(c, w * 0.08F),
             radial_gradient({c.x - 3.0F, c.y - 3.0F}, w * 0.09F, rgb(0xf0d0ff), rgb(0x7030c0)));
}

Canvas card_back() {
    Canvas out(188, 264);
    back_pattern(out, 0.0F, 0.0F, card_w, card_h);
    return out;
}

Canvas deck_stack(int layers) {
    // The deck pile seen from above: cards fanned down to the right under the top one.
    Canvas out(200, 276);
    if (layers == 0) {
        fill_sdf(out, rounded_rect_sdf(4.0F, 4.0F, card_w, card_h, 12.0F), solid(rgb(0x000000, 0.35F)));
        fill_sdf(out, stroke(rounded_rect_sdf(6.0F, 6.0F, card_w - 4.0F, card_h - 4.0F, 11.0F), 3.0F),
                 solid(rgb(0xc9a45a, 0.6F)));
        return out;
    }
    for (int i = layers; i >= 1; --i) {
        const float o = static_cast<float>(i) * 3.0F;
        fill_sdf(out, rounded_rect_sdf(o, o, card_w, card_h, 12.0F), solid(rgb(0x000000, 0.4F)));
        fill_sdf(out, rounded_rect_sdf(o, o, card_w - 1.0F, card_h - 1.0F, 12.0F),
                 solid(mix(rgb(0x8a6a3a), rgb(0x4a3418), 0.15F * static_cast<float>(i))));
    }
    back_pattern(out, 0.0F, 0.0F, card_w, card_h);
    return out;
}

Canvas samune_back() {
    // Shown at 2.5 times under a zoomed card: a dark veil with a warm glow at its heart.
    Canvas out(100, 136);
    fill_sdf(out, rounded_rect_sdf(0.0F, 0.0F, 100.0F, 136.0F, 10.0F), solid(rgb(0x0a0614, 0.72F)));
    glow(out, {50.0F, 60.0F}, 60.0F, rgb(0xffd890, 0.25F));
    fill_sdf(out, stroke(rounded_rect_sdf(2.0F, 2.0F, 96.0F, 132.0F, 9.0F), 1.2F), solid(rgb(0xe2b45a, 0.6F)));
    return out;
}

Canvas list_background(const Color& top, const Color& bottom) {
    // Rows of the deck editor's lists; the editor also takes 100 by 28 from the top-left corner.
    Canvas out(220, 64);
    fill_rect(out, 0, 0, 220, 64, vertical_gradient(0.0F, top, 64.0F, bottom));
    fill_rect(out, 0, 0, 220, 2, solid(rgb(0xf1d38c, 0.8F)));
    fill_rect(out, 0, 62, 220, 2, solid(rgb(0x000000, 0.5F)));
    for (int x = 0; x < 220; x += 8) {
        fill_rect(out, x, 2, 1, 60, solid(rgb(0xffffff, 0.03F)));
    }
    return out;
}

Canvas sparkle(int size, const Color& colour) {
    Canvas out(size, size);
    const float c = static_cast<float>(size) / 2.0F;
    glow(out, {c, c}, c, Color{colour.r, colour.g, colour.b, 0.55F});
    fill_polygon(out, star_polygon({c, c}, c * 0.95F, c * 0.16F, 4, 0.0F), solid(rgb(0xffffff, 0.95F)));
    fill_sdf(out, circle_sdf({c, c}, c * 0.18F), solid(rgb(0xffffff)));
    return out;
}

Canvas smoke_puff() {
    Canvas out(64, 64);
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) * 2.0F * pi / 7.0F;
        const Point p{32.0F + 11.0F * std::cos(a), 32.0F + 11.0F * std::sin(a)};
        fill_sdf(out, circle_sdf(p, 14.0F), radial_gradient(p, 16.0F, rgb(0xb8b0c0, 0.45F), rgb(0x807888, 0.0F)));
    }
    fill_sdf(out, circle_sdf({32.0F, 32.0F}, 18.0F),
             radial_gradient({28.0F, 28.0F}, 20.0F, rgb(0xd8d0e0, 0.5F), rgb(0x908898, 0.0F)));
    return out;
}

Canvas star_picture(int size) {
    Canvas out(size, size);
    const float c = static_cast<float>(size) / 2.0F;
    const std::vector<Point> star = star_polygon({c, c + 1.0F}, c - 2.0F, (c - 2.0F) * 0.45F, 5, 0.0F);
    fill_sdf(out, grown(polygon_sdf(star), 1.5F), solid(rgb(0x4a2a06)));
    fill_sdf(out, polygon_sdf(star),
             linear_gradient({0.0F, 0.0F}, rgb(0xfff8c0), {static_cast<float>(size), static_cast<float>(size)},
                             rgb(0xf0a020)));
    return out;
}

}  // namespace

Canvas paint_card_part(const PaintContext&, const std::string& key) {
    if (key == "card_white") {
        return card_white();
    }
    if (key == "card_main") {
        return card_main();
    }
    if (key == "back_attack") {
        return badge(100, 88, palette("red"), 0);
    }
    if (key == "back_health") {
        return badge(100, 88, palette("green"), 1);
    }
    if (key == "back_mana_cost") {
        return badge(100, 100, palette("blue"), 2);
    }
    if (key == "soul") {
        return soul_mark(30);
    }
    if (key == "rare_1") {
        return rarity_gem(1);
    }
    if (key == "rare_2") {
        return rarity_gem(2);
    }
    if (key == "doll_card" || key == "doll") {
        return doll_mark(28);
    }
    if (key == "card_back") {
        return card_back();
    }
    if (key == "card_back_1") {
        return deck_stack(1);
    }
    if (key == "card_back_2") {
        return deck_stack(2);
    }
    if (key == "card_back_3") {
        return deck_stack(4);
    }
    if (key == "card_back_4") {
        return deck_stack(0);
    }
    if (key == "samune_back") {
        return samune_back();
    }
    if (key == "deck_background") {
        return list_background(rgb(0x3a2c62), rgb(0x221a3e));
    }
    if (key == "card_background") {
        return list_background(rgb(0x5a4428), rgb(0x2e2214));
    }
    if (key == "hikari") {
        return sparkle(32, rgb(0xfff0a0));
    }
    if (key == "kemuri") {
        return smoke_puff();
    }
    if (key == "star") {
        return star_picture(36);
    }
    Canvas unknown(8, 8);
    fill_rect(unknown, 0, 0, 8, 8, solid(rgb(0xff00ff)));
    return unknown;
}

std::string card_effect_text(const GameData& data, const CardInfo& card, Language language) {
    const bool english = language == Language::english;
    std::vector<std::string> keywords;
    std::vector<std::string> sentences;
    std::vector<int> seen;
    for (const int number : card.skills) {
        if (number <= 0 || number >= static_cast<int>(data.skills.size())) {
            continue;
        }
        const SkillInfo& skill = data.skills[static_cast<std::size_t>(number)];
        std::string text = english ? skill.text_en : skill.text_ja;
        if (text.empty() || text == "w") {
            continue;
        }
        if (skill.keyword) {
            if (std::find(seen.begin(), seen.end(), number) != seen.end() && number != 20 && number != 21) {
                continue;
            }
            seen.push_back(number);
            keywords.push_back(text);
        } else {
            sentences.push_back(text);
        }
    }
    std::string out;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (i > 0) {
            out += english ? (i % 3 == 0 ? ",_" : ", ") : "、";
        }
        out += keywords[i];
    }
    for (const std::string& s : sentences) {
        if (!out.empty()) {
            out += "_";
        }
        out += s;
    }
    return out;
}

Canvas paint_card_name(const PaintContext& context, const CardInfo& card) {
    const bool english = context.language == Language::english;
    std::string name = english ? card.name_en : card.name_ja;
    if (name.empty()) {
        name = std::to_string(card.number);
        name.insert(name.begin(), '#');  // a nameless row still gets a readable plate
    }
    for (char& c : name) {
        if (c == '@') {
            c = ',';
        }
    }
    TextStyle style;
    style.font = "Logo";
    style.fill = vertical_gradient(0.0F, rgb(0xffffff), 30.0F, rgb(0xffe6b0));
    style.outline = 2;
    style.outline_color = rgb(0x140a1c);
    // The name is shown from x 4 at 0.65 (Japanese) or 0.7 (English) on the banner, which ends at 131
    // before the cost badge: long names get a smaller size, so that no name reaches past the banner
    // (and the card never has to shrink an English one itself).
    int size = english ? 22 : 27;
    const int room = english ? 172 : 184;
    while (size > 14 && text_width(context.fonts, style.font, size, name) + 4 > room) {
        --size;
    }
    style.size = size;
    return fit_to_ink(render_text(context.fonts, name, style), 1);
}

Canvas paint_card_effect(const PaintContext& context, const CardInfo& card) {
    const std::string text = card_effect_text(context.data, card, context.language);
    if (text.empty()) {
        return {};
    }
    const EffectRoom room = effect_room(context.language);
    TextStyle style;
    style.font = room.font;
    style.fill = solid(rgb(0x2a1a0c));
    // The largest size whose wrapped lines fit the room, their spacing closed up as far as the room
    // allows before a smaller size is tried; a text too long even at the smallest readable size is
    // scaled down as a whole rather than cut.
    Canvas block;
    bool fits = false;
    for (int size = room.largest_size; size >= room.smallest_size && !fits; --size) {
        style.size = size;
        const std::vector<std::string> lines =
            wrap_text(context.fonts, style.font, size, table_lines(text), room.width);
        for (int gap = room.line_gap; gap >= room.line_gap - room.squeeze && !fits; --gap) {
            block = fit_to_ink(render_lines(context.fonts, lines, style, Align::left, gap), room.margin);
            fits = block.height() <= room.height;
        }
    }
    if (block.height() > room.height) {
        const int width = std::max(1, block.width() * room.height / block.height());
        block = resized(block, width, room.height);
    }
    if (room.left_pad == 0) {
        return block;
    }
    Canvas padded(block.width() + room.left_pad, block.height());
    draw(padded, block, room.left_pad, 0);
    return padded;
}

EffectRoom effect_room(Language language) {
    // The plain card draws the picture into the text box centred on y 203, above the rarity mark
    // (from y 238): at 1.1 from x 9 in English, so at most 70 card pixels high and from x 15 to 173
    // across. The Japanese picture is painted at the half size a card is mostly shown at and drawn
    // at 2 from x 18, its top on an even line: 72 card pixels from y 166, 156 across. Its ink
    // fills it to the edge, and its lines stand closer than the font's own spacing, one pixel closer
    // still where that keeps a text a size larger (at these sizes a larger letter reads better than
    // a wider gap between lines). The longest texts go down to 6 pixels, which only the held card's
    // enlargement makes readable.
    if (language == Language::english) {
        return {"Apple_font", 15, 8, 142, 63, -1, 5};
    }
    return {"Yasashisa", 10, 6, 78, 36, -3, 0, 0, 1};
}

}  // namespace assetgen
