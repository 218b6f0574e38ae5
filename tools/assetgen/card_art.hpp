#pragma once

#include <string>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// The card face is 188 by 264: the tint "card_white" (tinted by the card's colour), the frame
// "card_main" over it, the art window at (34, 36) to (154, 147), the stat badges in the lower
// corners, the cost badge top right and the text box below the art.
Canvas paint_card_part(const PaintContext& context, const std::string& key);

// The effect text of a card as the plain card shows it, or an empty canvas when the card has
// no text (the card then shows none).
std::string card_effect_text(const GameData& data, const CardInfo& card, Language language);
Canvas paint_card_name(const PaintContext& context, const CardInfo& card);
Canvas paint_card_effect(const PaintContext& context, const CardInfo& card);

// Where a card's effect-text picture must fit, in picture pixels: the wrap width and the height
// of the picture, the font sizes tried (largest first), the line gap and how many pixels closer
// lines may stand before a smaller size is tried, the blank kept left of the ink and the clear
// margin kept round it.
struct EffectRoom {
    std::string font;
    int largest_size = 0;
    int smallest_size = 0;
    int width = 0;
    int height = 0;
    int line_gap = 0;
    int left_pad = 0;
    int margin = 1;
    int squeeze = 0;
};
EffectRoom effect_room(Language language);

// Monster art, painted from the card that first names the art number (its English name, colour,
// cost and number): the whole picture is the board piece's art; the card shows the 80 by 74
// window at (window_x, window_y), so the creature is centred there.
Canvas paint_monster_art(const PaintContext& context, const CardInfo& card, int window_x, int window_y, int width,
                         int height);
// The figure of that picture alone, on a clear canvas of the same size and place: what the
// picture shows of the card's words, without its backdrop.
Canvas paint_monster_figure(const PaintContext& context, const CardInfo& card, int window_x, int window_y, int width,
                            int height);
// Spell art, from the card that first names the art number: 240 by 222, shown at half size in
// the card's art window.
Canvas paint_spell_art(const PaintContext& context, const CardInfo& card);

}  // namespace assetgen
