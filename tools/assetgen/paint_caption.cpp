#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/captions.hpp"
#include "tools/assetgen/pictures.hpp"

namespace assetgen {

Canvas paint_caption(const PaintContext& context, const std::string& key, CaptionStyle style) {
  const std::string text = caption_text(key, context.language);
  TextStyle look;
  if (style == CaptionStyle::word) {
    // Button labels are shown at about half size, so they are drawn large and bold.
    look.font = "Logo";
    look.size = 48;
    look.fill = vertical_gradient(6.0F, rgb(0xffffff), 60.0F, rgb(0xffe7b0));
    look.outline = 4;
    look.outline_color = rgb(0x3a1e0c);
  } else {
    look.font = "Yasashisa";
    look.size = 30;
    look.fill = solid(rgb(0xfdf8ee));
    look.outline = 2;
    look.outline_color = rgb(0x1a1230);
  }
  look.shadow_dy = 2;
  look.shadow_color = rgb(0x000000, 0.4F);
  return fit_to_ink(render_text(context.fonts, text, look), 4);
}

} // namespace assetgen
