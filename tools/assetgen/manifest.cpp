#include "tools/assetgen/manifest.hpp"

#include "tools/assetgen/pictures.hpp"

namespace assetgen {

namespace {

// Installed by the Debian packages fonts-noto-cjk and fonts-dejavu-core. Face 0 of the
// Noto collections is the Japanese one.
std::vector<FontSource> embedded_fonts() {
  const std::string noto = "/usr/share/fonts/opentype/noto/";
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  return {
      {"Yasashisa", "Yasashisa.ttc", noto + "NotoSansCJK-Regular.ttc", 0},
      {"Logo", "Logo.ttc", noto + "NotoSansCJK-Bold.ttc", 0},
      {"Apple_font", "Apple_font.ttf", dejavu + "DejaVuSans-Bold.ttf", 0},
      {"Font_number", "Font_number.ttf", dejavu + "DejaVuSans-Bold.ttf", 0},
  };
}

PictureEntry caption(const std::string& key, CaptionStyle style) {
  return {key, [key, style](const PaintContext& c) { return paint_caption(c, key, style); }};
}

AtlasEntry title_atlas() {
  AtlasEntry atlas{"top", false, {}};
  atlas.pictures = {
      {"to_title", paint_title_background, false},
      {"logo", paint_title_logo},
      {"button1", paint_button_skin},
      {"data_move", paint_data_move_skin},
      {"load_on", [](const PaintContext& c) { return paint_lamp(c, true); }},
      {"load_off", [](const PaintContext& c) { return paint_lamp(c, false); }},
      {"lo_change_ground", paint_loading_ground, false},
  };
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      atlas.pictures.push_back({"com1_window_" + std::to_string(column) + "_" + std::to_string(row),
                                [column, row](const PaintContext& c) { return paint_title_window_tile(c, column, row); },
                                false});
    }
  }
  return atlas;
}

AtlasEntry word_atlas() {
  AtlasEntry atlas{"word_3", true, {}};
  for (const char* key : {"w_tap_start", "w_data_move", "w_data", "w_mail", "w_support", "w_send_mail"}) {
    atlas.pictures.push_back(caption(key, CaptionStyle::word));
  }
  return atlas;
}

AtlasEntry text_atlas() {
  AtlasEntry atlas{"text_3", true, {}};
  for (const char* key : {"t_t1", "t_t6"}) {
    atlas.pictures.push_back(caption(key, CaptionStyle::text));
  }
  return atlas;
}

} // namespace

Manifest make_manifest() {
  Manifest manifest;
  manifest.fonts = embedded_fonts();
  manifest.embeds = {
      {"I_renga", paint_renga},
      {"I_quorrin", paint_quorrin},
      {"I_test", paint_share},
  };
  // The title atlases carry what the title screen shows first; the menu, card, battle and
  // effect atlases (tex_1, tex_2, effect) join this list with the art.
  manifest.atlases = {title_atlas(), word_atlas(), text_atlas()};
  // Sounds (the effects, the title, menu and battle music) join here with their synthesis.
  manifest.sounds = {};
  return manifest;
}

const char* language_code(Language language) { return language == Language::japanese ? "ja" : "en"; }

} // namespace assetgen
