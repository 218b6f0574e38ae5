/*
 * Draws a caption as a picture in one of four looks. caption_style() derives the look from the
 * key's prefix, and paint_caption() turns the key's text into lines, renders them in the look it
 * is given and, where the key has a room for the language, fits the picture to it.
 */
#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/caption_room.hpp"
#include "tools/assetgen/captions.hpp"
#include "tools/assetgen/pictures.hpp"
#include "tools/assetgen/shapes.hpp"
#include "tools/assetgen/text_block.hpp"

namespace assetgen {

// rfind with position 0 can match only at the start, so it is a prefix test. No prefix begins
// another, so the order of the tests does not matter.
CaptionStyle caption_style(const std::string& key) {
    if (key.rfind("message_", 0) == 0) {
        return CaptionStyle::message;
    }
    if (key.rfind("b_", 0) == 0) {
        return CaptionStyle::big;
    }
    if (key.rfind("t_", 0) == 0) {
        return CaptionStyle::text;
    }
    return CaptionStyle::word;
}

Canvas paint_caption(const PaintContext& context, const std::string& key, CaptionStyle style) {
    const std::vector<std::string> lines = table_lines(caption_text(context, key));
    TextStyle look;
    int line_gap = 0;
    switch (style) {
        case CaptionStyle::word:
            // Button labels are shown at about half size, so they are drawn large and bold.
            look = title_style({48, 6.0F, rgb(0xffffff), 60.0F, rgb(0xffe7b0), 4, rgb(0x3a1e0c)});
            break;
        case CaptionStyle::big:
            look = title_style({56, 8.0F, rgb(0xfff6c8), 70.0F, rgb(0xe09a32), 5, rgb(0x2a1206)});
            break;
        case CaptionStyle::text:
            look.font = "Yasashisa";
            look.size = 30;
            look.fill = solid(rgb(0xfdf8ee));
            look.outline = 3;
            look.outline_color = look::ink();
            line_gap = -6;
            break;
        case CaptionStyle::message:
            look = title_style({38, 4.0F, rgb(0xffffff), 50.0F, rgb(0xcfe6ff), 5, rgb(0x0c1430)});
            break;
    }
    // Set after the switch so that all four styles share this shadow, whatever title_style()
    // filled in.
    look.shadow_dy = 2;
    look.shadow_color = rgb(0x000000, 0.4F);
    const Canvas picture = fit_to_ink(render_lines(context.fonts, lines, look, Align::centre, line_gap), 4);
    const auto room = caption_room(key, context.language);
    return room ? fit_to_room(picture, *room, 4) : picture;
}

}  // namespace assetgen
