#pragma once

#include <string>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// Embedded pictures.
Canvas paint_renga(const PaintContext& context);    // tileable brick wall of the letterbox bands
Canvas paint_quorrin(const PaintContext& context);  // the maker's splash on transparent ground
Canvas paint_share(const PaintContext& context);    // the square share picture with the title

// Title atlas.
Canvas paint_title_background(const PaintContext& context);
Canvas paint_title_logo(const PaintContext& context);
Canvas paint_button_skin(const PaintContext& context);
Canvas paint_data_move_skin(const PaintContext& context);
Canvas paint_lamp(const PaintContext& context, bool lit);
Canvas paint_loading_ground(const PaintContext& context);
// One 50-pixel tile of the title window frame: column and row are 0 (first), 1 (middle), 2 (last).
Canvas paint_title_window_tile(const PaintContext& context, int column, int row);

// Text pictures in the build's language.
enum class CaptionStyle {
    word,     // short labels for buttons and prompts (w_)
    big,      // window and screen titles (b_)
    text,     // sentences in windows (t_)
    message,  // the battle's prompts in mid-board (message_)
};
// The style a key's prefix calls for.
CaptionStyle caption_style(const std::string& key);
Canvas paint_caption(const PaintContext& context, const std::string& key, CaptionStyle style);

}  // namespace assetgen
