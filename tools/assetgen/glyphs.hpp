#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// The characters a runtime text may need: ASCII, the full-width forms, kana, the common kanji
// and every character of the tables, so that names and deck names typed by a player draw.
// Blanks are left out: the glyph writer advances over them without a picture.
std::vector<std::string> glyph_characters(const GameData& data);

// The letters of the battle's voice line in one language: every character of every card name
// and of the fixed phrases (the English build writes an apostrophe as "@").
std::vector<std::string> voice_characters(const GameData& data, Language language);

// The letters of the animated status lines ("now connecting", "waiting for opponent").
std::vector<std::string> pixel_characters();

enum class GlyphInk { light, black };
Canvas paint_glyph(const PaintContext& context, const std::string& character, GlyphInk ink);
Canvas paint_voice_letter(const PaintContext& context, const std::string& character);
Canvas paint_pixel_letter(const PaintContext& context, const std::string& character);

// number_<colour>_<digit>, _minus, _plus, number_slash, and the card cost's number_big_.
const std::vector<std::string>& digit_colours();  // white, green, blue, red
Canvas paint_digit(const PaintContext& context, const std::string& colour, const std::string& symbol);
Canvas paint_big_digit(const PaintContext& context, const std::string& colour, const std::string& symbol);

}  // namespace assetgen
