/*
 * Makes two pictures for the eye: a page with its regions framed, and a table of sample cards put
 * together from atlas regions. For the table, cards are chosen first, then each is built in layers
 * on a canvas of its own and copied into a grid. Every layer is looked up by a text key, restored
 * to its untrimmed size, then scaled, tinted and drawn. The lookup is a binary search, so the
 * atlas regions must be sorted by name. A key without a region gives an empty canvas, and the
 * drawing step skips it.
 */
#include "tools/assetgen/contact_sheet.hpp"

namespace assetgen {

Canvas contact_sheet(const Canvas& page, const std::vector<AtlasRegion>& regions) {
    Canvas out(page.width(), page.height());
    const Paint checker = [](float x, float y) {
        // Whole-number division gives squares of 16 pixels: (20, 5) gives 1 + 0, odd and lighter,
        // while (20, 20) gives 1 + 1, even and darker.
        const bool odd = ((static_cast<int>(x) / 16) + (static_cast<int>(y) / 16)) % 2 != 0;
        return odd ? rgb(0x2a2a30) : rgb(0x1e1e24);
    };
    fill_rect(out, 0, 0, out.width(), out.height(), checker);
    draw(out, page, 0, 0);
    const Color edge = rgb(0x40e0ff, 0.6F);
    for (const AtlasRegion& r : regions) {
        // The frame lies inside the region, hence the - 1 below: y 10 with height 5 marks rows 10
        // and 14 and leaves row 15 to a neighbour.
        fill_rect(out, r.x, r.y, r.width, 1, solid(edge));
        fill_rect(out, r.x, r.y + r.height - 1, r.width, 1, solid(edge));
        fill_rect(out, r.x, r.y, 1, r.height, solid(edge));
        fill_rect(out, r.x + r.width - 1, r.y, 1, r.height, solid(edge));
    }
    return out;
}

}  // namespace assetgen

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/assetgen/shapes.hpp"

namespace assetgen {

namespace {

// A region of the page as the picture it was before trimming.
Canvas picture_of(const Atlas& atlas, const std::string& key) {
    const auto it = std::lower_bound(atlas.regions.begin(), atlas.regions.end(), key,
                                     [](const AtlasRegion& r, const std::string& k) { return r.name < k; });
    // The search stops at the first name not less than the key, which may be another one: "soul"
    // would stop at "spell_2" if it were missing. Hence the second test.
    if (it == atlas.regions.end() || it->name != key) {
        return {};
    }
    const Canvas stored = crop(atlas.page, it->x, it->y, it->width, it->height);
    if (!it->trimmed) {
        return stored;
    }
    Canvas whole(it->frame_width, it->frame_height);
    // The frame offset is negated to find the place inside the whole picture: a frame_x of -5 puts
    // the stored part 5 pixels from the left.
    draw(whole, stored, -it->frame_x, -it->frame_y);
    return whole;
}

void put(Canvas& dst, const Canvas& src, float x, float y, float scale, const Color& tint = rgb(0xffffff),
         float alpha = 1.0F) {
    if (src.empty()) {
        return;
    }
    // Both sides are rounded and kept at 1 or more, so a tiny picture at a small scale never asks
    // for a size of zero.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.width()) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.height()) * scale)));
    const Canvas scaled_src = scale == 1.0F ? src : resized(src, w, h);
    draw(dst, tinted(scaled_src, tint), static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), alpha);
}

// Draws the value digit by digit, centred on cx. The step is the distance between the left edges
// of neighbouring digits, and the width of "0" stands for all digits.
void number(Canvas& dst, const Atlas& atlas, const std::string& prefix, int value, float cx, float cy, int step,
            int top) {
    const std::string digits = std::to_string(value);
    const auto count = static_cast<int>(digits.size());
    const Canvas first = picture_of(atlas, prefix + "0");
    // A step smaller than the digit makes digits overlap: two digits 30 wide at step 23 take 60 -
    // 7 = 53 pixels.
    const int w = count * first.width() + (count - 1) * (step - first.width());
    for (int i = 0; i < count; ++i) {
        put(dst, picture_of(atlas, prefix + digits.substr(static_cast<std::size_t>(i), 1)),
            cx - static_cast<float>(w / 2) + static_cast<float>(i * step), cy + static_cast<float>(top), 1.0F);
    }
}

}  // namespace

Canvas card_samples(const Atlas& atlas, const GameData& data, bool english) {
    static const std::map<std::string, std::uint32_t> tints{{"red", 0xF06050},    {"yellow", 0xF0B030},
                                                            {"blue", 0x5050C0},   {"green", 0x30B030},
                                                            {"purple", 0xB020B0}, {"grey", 0xA0A0A0}};
    std::vector<const CardInfo*> chosen;
    for (const std::string& colour : colour_words()) {
        int taken = 0;
        for (const CardInfo& card : data.cards) {
            // The first card taken for a colour must be a monster, the second a spell or a monster
            // with soul. Spells listed before the first monster are passed over, since taken is
            // still 0.
            if (card.colour == colour && taken < 2 && (taken == 0 ? card.monster : !card.monster || card.soul > 0)) {
                chosen.push_back(&card);
                ++taken;
            }
        }
    }
    constexpr int card_w = 188;
    constexpr int card_h = 264;
    const int columns = 6;
    // Rounds up, so 13 cards take (13 + 5) / 6 = 3 rows; with no cards there is still one row.
    const int rows = std::max(1, (static_cast<int>(chosen.size()) + columns - 1) / columns);
    Canvas out(columns * (card_w + 12) + 12, rows * (card_h + 12) + 12);
    fill_rect(out, 0, 0, out.width(), out.height(),
              vertical_gradient(0.0F, rgb(0x2a2040), static_cast<float>(out.height()), rgb(0x161024)));
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const CardInfo& card = *chosen[i];
        Canvas face(card_w, card_h);
        const auto tint = tints.count(card.colour) != 0 ? tints.at(card.colour) : 0x000000;
        put(face, picture_of(atlas, "card_white"), 0, 0, 1.0F, rgb(tint));
        put(face, picture_of(atlas, "card_main"), 0, 0, 1.0F);
        if (card.monster) {
            const Canvas art = picture_of(atlas, "monster_" + std::to_string(card.art));
            // The 80 by 74 piece of the art becomes 120 by 111 on the card.
            put(face, crop(art, card.art_x, card.art_y, 80, 74), 34, 36, 1.5F);
            if (card.doll) {
                put(face, picture_of(atlas, "doll_card"), 30, 32, 1.0F);
            }
            put(face, picture_of(atlas, "back_attack"), -3, 102, 0.6F, rgb(0x888888), 0.7F);
            put(face, picture_of(atlas, "back_health"), 129, 102, 0.6F, rgb(0x888888), 0.7F);
            number(face, atlas, "number_big_white_", card.attack, 32, 128, 23, -27);
            number(face, atlas, "number_big_white_", card.health, 156, 128, 23, -27);
        } else {
            put(face, picture_of(atlas, "spell_" + std::to_string(card.art)), 34, 36, 0.5F);
        }
        put(face, picture_of(atlas, "back_mana_cost"), 126, 5, 0.6F, rgb(0x888888), 0.7F);
        number(face, atlas, "number_big_white_", card.cost, 156, 30, 23, -27);
        for (int s = 0; s < card.soul; ++s) {
            put(face, picture_of(atlas, "soul"), 4, static_cast<float>(32 + 24 * s), 0.9F);
        }
        if (card.rarity > 0) {
            put(face, picture_of(atlas, "rare_" + std::to_string(card.rarity)), 81, 238, 1.0F);
        }
        const Canvas text = picture_of(atlas, "card_effect_" + std::to_string(card.number));
        if (!text.empty()) {
            const float h = static_cast<float>(text.height());
            if (english) {
                // The text is centred on y 203 at its scaled height: 40 pixels high, it starts at
                // 181 here and at 183 in the other branch.
                put(face, text, 9, 203 - 1.1F * h / 2, 1.1F);
            } else {
                put(face, text, 17, 203 - h / 2, 1.0F);
            }
        }
        const Canvas name = picture_of(atlas, "card_name_" + std::to_string(card.number));
        if (english) {
            int k = 100;
            // k is a percentage that squeezes a long name into 135 pixels. A name 300 wide would
            // take 210, so k is 64 and the drawn width about 134.
            if (0.7F * static_cast<float>(name.width()) > 135.0F) {
                k = static_cast<int>(13500.0F / (0.7F * static_cast<float>(name.width())));
            }
            // A squeezed name is also lower, so it is moved down a little: 2 pixels at k 100,
            // about 3 at k 64.
            put(face, name, 4, 7 + 200.0F / static_cast<float>(k), 0.7F * static_cast<float>(k) / 100.0F);
        } else {
            put(face, name, 4, 7, 0.65F);
        }
        draw(out, face, 12 + static_cast<int>(i % columns) * (card_w + 12),
             12 + static_cast<int>(i / columns) * (card_h + 12));
    }
    return out;
}

}  // namespace assetgen
