#pragma once
// The multi-line text field: a fixed box of text in one format, wrapped to the box and
// aligned in it. The laid-out text is drawn once into a picture of its own and shown as
// one quad; the picture is drawn again only after the text, the format, the box or the
// resolution change. The same text and format always give the same pixels.
#include "platform/display_object.hpp"
#include "platform/font.hpp"
#include "platform/text_layout.hpp"
#include "platform/texture.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

struct TextFormat {
    std::string font;  // a registered name; empty: the registry's first font
    double size = 12;  // em size in design pixels
    Color color = Color::rgb(0x000000);
    bool bold = false;
    HAlign align = HAlign::left;
    VAlign valign = VAlign::top;
    double leading = 0;         // added between lines (design pixels); may be negative
    double letter_spacing = 0;  // added after every character but the last of a line
    double outline = 0;         // outline width in design pixels; 0: none
    Color outline_color = Color::rgb(0x000000);
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// Text keeps this margin (design pixels) inside the box on every side, as the platform's
// text fields always have; an outline wider than it widens the margin to its own width.
inline constexpr double k_text_gutter = 2;

class TextField : public DisplayObject {
public:
    TextField(std::shared_ptr<FontRegistry> fonts, double width, double height, std::string_view text = {},
              TextFormat format = {});
    static std::shared_ptr<TextField> make(std::shared_ptr<FontRegistry> fonts, double width, double height,
                                           std::string_view text = {}, TextFormat format = {}) {
        return std::make_shared<TextField>(std::move(fonts), width, height, text, std::move(format));
    }

    // Malformed UTF-8 is kept as U+FFFD.
    const std::string& text() const { return text_; }
    void set_text(std::string_view text);
    const TextFormat& format() const { return format_; }
    void set_format(TextFormat format);

    // The box (unscaled); width and height read it through the scale, like any object.
    double box_width() const;
    double box_height() const;
    void set_box_size(double width, double height);
    bool word_wrap() const { return word_wrap_; }
    void set_word_wrap(bool wrap);
    // The box follows the text (one box around all lines plus the gutter); no wrapping.
    bool auto_size() const { return auto_size_; }
    void set_auto_size(bool on);
    // Picture pixels per design pixel (2 keeps text crisp when shown enlarged).
    double resolution() const { return resolution_; }
    void set_resolution(double r);
    bool smoothing() const { return smoothing_; }
    void set_smoothing(bool s) { smoothing_ = s; }

    // The laid-out text in the box's space: where its lines start, and their extent.
    Rect text_bounds() const;
    int num_lines() const;
    // The text of each laid-out line.
    std::vector<std::string> line_texts() const;
    // Where a caret after the last character goes: x, top of the last line, zero width,
    // the line's height.
    Rect caret_rect() const;
    // Width of one line of `text` in this field's format (design pixels).
    double measure_width(std::string_view text) const;
    // Height of one line (without leading), design pixels.
    double line_height() const;
    FontStatus font_status() const;

    // The picture as last drawn (drawn first if out of date); null for empty text.
    TexturePtr picture();
    // How many times the picture has been drawn.
    int redraw_count() const { return redraws_; }

    void dispose() override;

protected:
    Rect local_rect() const override;
    void render_self(RenderSupport& out, const Matrix& m, double alpha) override;

private:
    // Picture-pixel layout of the current text; rebuilt when layout_dirty_.
    struct Layout {
        std::vector<LineSpan> lines;
        std::vector<int> x;      // start of each line
        std::vector<int> width;  // of each line
        int top = 0;             // top of the first line
        int line_height = 0;
        int line_step = 0;  // line height plus leading
        int text_width = 0;
        int text_height = 0;
        int pic_width = 1;
        int pic_height = 1;
        int pixel_size = 1;
        int spacing = 0;
        int outline = 0;
        int gutter = 0;
        FontStatus status = FontStatus::ok;
    };

    void invalidate();
    void ensure_layout() const;
    int measure_px(_TTF_Font* font, std::string_view text, int spacing) const;
    void redraw();
    void draw_run(_TTF_Font* font, std::string_view text, int x, int y, Color color, SDL_Surface* target);

    std::shared_ptr<FontRegistry> fonts_;
    std::string text_;
    TextFormat format_;
    mutable double box_w_, box_h_;  // auto-size writes them during layout
    bool word_wrap_ = true;
    bool auto_size_ = false;
    double resolution_ = 1;
    bool smoothing_ = true;

    mutable Layout layout_;
    mutable bool layout_dirty_ = true;
    bool picture_dirty_ = true;
    std::shared_ptr<TextureSource> source_;
    TexturePtr picture_;
    int redraws_ = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform
