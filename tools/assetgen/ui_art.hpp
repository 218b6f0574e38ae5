#pragma once

#include <string>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// The board, menu, shop, editor and options pictures that are not text: backgrounds, plates,
// bars, buttons, badges, marks and stamps, by key. An unknown key gets a plain framed plate.
Canvas paint_ui(const PaintContext& context, const std::string& key);

// One 50-pixel tile of a window frame of the given prefix ("com_window_", "scroll_back_",
// "scroll_back2_"); column and row are 0 (first), 1 (middle) or 2 (last).
Canvas paint_window_tile(const PaintContext& context, const std::string& prefix, int column, int row);

// "icon_<name>": a round badge with a pictogram.
Canvas paint_icon(const PaintContext& context, const std::string& name);

// The jewel pictures by key ("topaz" ...), plain or awakened.
Canvas paint_jewel(const PaintContext& context, const std::string& key, bool awake);

// The deck editor's mana curve bars: "bar_<colour>_<h>", h from 1 to 7.
Canvas paint_curve_bar(const PaintContext& context, const std::string& colour, int height);

// Emotion stamps: "emotion_<name>" for laugh, sad, hatena, bikkuri, kinsi and kaizyo.
Canvas paint_stamp(const PaintContext& context, const std::string& name);

}  // namespace assetgen
