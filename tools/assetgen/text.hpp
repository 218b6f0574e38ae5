#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/canvas.hpp"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

// One embedded font: the name the game loads it by, the file it is copied to, and the
// installed font it comes from (face_index picks the face inside a collection).
struct FontSource {
    std::string name;
    std::string file_name;
    std::string source_path;
    int face_index = 0;
};

// Opens fonts on demand by name and size and keeps them open for the run.
// Errors are thrown as std::runtime_error; they stay inside the generator.
class FontSet {
public:
    explicit FontSet(std::vector<FontSource> sources);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    TTF_Font* get(const std::string& name, int size);
    const std::vector<FontSource>& sources() const { return sources_; }

private:
    std::vector<FontSource> sources_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

struct TextStyle {
    std::string font = "Yasashisa";
    int size = 32;
    Paint fill = solid(Color{1.0F, 1.0F, 1.0F, 1.0F});
    int outline = 0;
    Color outline_color{0.0F, 0.0F, 0.0F, 1.0F};
    int shadow_dx = 0;
    int shadow_dy = 0;
    Color shadow_color{0.0F, 0.0F, 0.0F, 0.0F};
    int letter_spacing = 0;
};

// The bold look of titles, banners and big words: the Logo font, filled from the top colour at
// top_y to the bottom colour at bottom_y (heights in the text picture), with an outline and,
// when shadow_dy is not 0, a drop shadow of that colour.
struct TitleLook {
    int size = 32;
    float top_y = 0.0F;
    Color top{1.0F, 1.0F, 1.0F, 1.0F};
    float bottom_y = 32.0F;
    Color bottom{1.0F, 1.0F, 1.0F, 1.0F};
    int outline = 0;
    Color outline_color{0.0F, 0.0F, 0.0F, 1.0F};
    int shadow_dy = 0;
    Color shadow_color{0.0F, 0.0F, 0.0F, 0.0F};
};
TextStyle title_style(const TitleLook& look);

// The glyphs' coverage as the alpha of a white canvas, sized by the font's line box.
Canvas text_mask(FontSet& fonts, const std::string& font, int size, const std::string& utf8, int outline = 0,
                 int letter_spacing = 0);

// A text picture: shadow, then outline, then fill. The fill paint sees coordinates of the
// returned canvas, so a gradient spans the text box.
Canvas render_text(FontSet& fonts, const std::string& utf8, const TextStyle& style);

// Splits UTF-8 into code point strings; a broken sequence becomes one byte per entry.
std::vector<std::string> split_code_points(const std::string& utf8);

}  // namespace assetgen
