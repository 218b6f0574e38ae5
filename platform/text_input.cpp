/*
 * Keeps a line of typed text and shows it, with any IME composition appended, through an inner
 * text field plus quads for the caret and the composition underline. Typing is filtered by the
 * parsed character set and the length limit before it reaches text_. Methods that alter the text,
 * composition, format or box then call refresh, which pushes the whole state into the inner
 * objects. Handlers run after refresh, so they see the input already up to date, and they may
 * dispose it.
 */
#include "platform/text_input.hpp"

#include "platform/utf8.hpp"

#include <cmath>

namespace platform {

CharacterSet CharacterSet::parse(std::string_view pattern) {
    CharacterSet set;
    const std::vector<Utf8Char> chars = decode_utf8(pattern);
    if (chars.empty()) return set;
    bool allow = true;
    std::size_t i = 0;
    if (chars[0].code == '^') {
        allow = false;
        i = 1;
    } else {
        set.start_allowed_ = false;
    }
    // One plain character at i (a backslash makes the next one plain); false at the end.
    auto take = [&](char32_t& out) {
        if (i >= chars.size()) return false;
        // Skipping the backslash here means the character after it never meets the "^" test of the
        // main loop. A backslash at the very end stands for itself.
        if (chars[i].code == '\\' && i + 1 < chars.size()) ++i;
        out = chars[i++].code;
        return true;
    };
    while (i < chars.size()) {
        if (chars[i].code == '^') {
            allow = !allow;
            ++i;
            continue;
        }
        char32_t low = 0;
        if (!take(low)) break;
        char32_t high = low;
        // "a-z" is a range; a "-" with nothing after it is itself.
        if (i + 1 < chars.size() && chars[i].code == '-') {
            ++i;
            take(high);
        }
        // A reversed range such as "z-a" adds nothing.
        if (low <= high) set.ranges_.push_back({low, high, allow});
    }
    return set;
}

bool CharacterSet::allows(char32_t c) const {
    bool ok = start_allowed_;
    // The last matching range decides: "a-z^m" stores a-z as allowed and then m as not, so n
    // passes and m fails.
    for (const Range& r : ranges_)
        if (c >= r.low && c <= r.high) ok = r.allow;
    return ok;
}

namespace {

bool is_control(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

}  // namespace

TextInput::TextInput(std::shared_ptr<FontRegistry> fonts, double width, double height, TextFormat format)
    : fonts_(std::move(fonts)),
      w_(std::isfinite(width) && width > 0 ? width : 0),
      h_(std::isfinite(height) && height > 0 ? height : 0),
      format_(std::move(format)),
      field_(std::make_shared<TextField>(fonts_, 0, 0)),
      caret_(std::make_shared<Quad>(1, 1)),
      underline_(std::make_shared<Quad>(1, 1)) {
    // The field scrolls by alignment in refresh, which relies on the text not being wrapped to the
    // box.
    field_->set_word_wrap(false);
    refresh();
}

void TextInput::set_text(std::string_view text) {
    std::string clean = sanitize_utf8(text);
    const bool differs = clean != text_;
    text_ = std::move(clean);
    composition_.clear();
    refresh();
    if (differs) changed();
}

void TextInput::set_restrict(std::string_view pattern) {
    restrict_ = std::string(pattern);
    // Only later typing is affected; text already in the input is not filtered again.
    allowed_ = CharacterSet::parse(pattern);
}

void TextInput::set_format(TextFormat format) {
    format_ = std::move(format);
    refresh();
}

void TextInput::set_background(TexturePtr picture) {
    if (!picture) {
        background_.reset();
        return;
    }
    // Both sides must be 0 for the picture to set the size; with just one at 0, the box stays as
    // it is.
    if (w_ <= 0 && h_ <= 0) {
        w_ = picture->width();
        h_ = picture->height();
    }
    background_ = std::make_shared<Image>(std::move(picture));
    refresh();
}

void TextInput::set_padding(double padding) {
    padding_ = std::isfinite(padding) && padding > 0 ? padding : 0;
    refresh();
}

void TextInput::set_box_size(double width, double height) {
    w_ = std::isfinite(width) && width > 0 ? width : 0;
    h_ = std::isfinite(height) && height > 0 ? height : 0;
    refresh();
}

void TextInput::set_focused(bool on) {
    if (on == focused_) return;
    focused_ = on;
    // An unfinished composition is discarded on blur, not inserted.
    if (!on) composition_.clear();
    refresh();
}

std::size_t TextInput::insert_text(std::string_view utf8) {
    composition_.clear();
    std::size_t count = count_code_points(text_);
    std::size_t inserted = 0;
    bool refused = false;
    for (const Utf8Char& c : decode_utf8(utf8)) {
        // The length tells the two cases apart: a real U+FFFD takes three bytes in UTF-8 and may
        // go in, while a stray byte decodes to the same code with length 1.
        if (c.code == k_replacement_char && c.length == 1) continue;  // a malformed byte
        if (is_control(c.code)) continue;
        // Tested before the limit, so a forbidden character is reported even when the input is
        // full. With a limit of 3, text "ab" and digits forbidden, "1cd" refuses 1, inserts c and
        // stops at d: the result is 1, and on_change runs before on_refuse.
        if (!allowed_.allows(c.code)) {
            refused = true;
            continue;
        }
        if (max_chars_ > 0 && count >= std::size_t(max_chars_)) break;
        text_.append(utf8.substr(c.offset, c.length));
        ++count;
        ++inserted;
    }
    refresh();
    if (inserted) changed();
    if (refused) {
        if (auto cb = on_refuse) cb();  // a copy, as for on_change
    }
    return inserted;
}

bool TextInput::backspace() {
    if (!composition_.empty() || text_.empty()) return false;
    const std::vector<Utf8Char> chars = decode_utf8(text_);
    // Erases from the last character's first byte to the end, so a multi-byte character goes
    // whole.
    text_.erase(chars.back().offset);
    refresh();
    changed();
    return true;
}

void TextInput::commit() {
    if (!composition_.empty()) {
        composition_.clear();
        refresh();
    }
    if (auto cb = on_enter) cb();
}

void TextInput::set_composition(std::string_view utf8) {
    std::string clean = sanitize_utf8(utf8);
    if (clean == composition_) return;
    composition_ = std::move(clean);
    refresh();
}

void TextInput::changed() {
    // A copy: the handler may replace itself or dispose this input.
    if (auto cb = on_change) cb();
}

void TextInput::refresh() {
    const double inner_w = std::max(0.0, w_ - 2 * padding_);
    field_->set_position(padding_, 0);
    field_->set_box_size(inner_w, h_);
    const std::string shown = text_ + composition_;
    // A line wider than the box shows its end, where the typing happens. The alignment is
    // settled before it is set, so that an unchanged input keeps its picture.
    TextFormat f = format_;
    f.valign = VAlign::center;
    f.align = field_->format().align;
    // The new font and spacing must be in place before measure_width, yet with the alignment the
    // field already has; setting another one first would invalidate the picture even if it were
    // switched back.
    field_->set_format(f);
    f.align = field_->measure_width(shown) > inner_w - 2 * k_text_gutter ? HAlign::right : format_.align;
    field_->set_format(f);
    field_->set_text(shown);
    if (background_) {
        background_->set_local_size(w_, h_);
    }
    const Rect caret = field_->caret_rect();
    // One sixteenth of the font size, at least 1: size 12 gives 1, size 32 gives 2. The underline
    // uses the same thickness.
    const double caret_w = std::max(1.0, std::round(format_.size / 16));
    caret_->set_local_size(caret_w, caret.height);
    caret_->set_position(padding_ + caret.x, caret.y);
    caret_->set_color(format_.color);
    if (!composition_.empty()) {
        const double cw = field_->measure_width(composition_);
        underline_->set_local_size(cw, caret_w);
        // The composition is the tail of the shown text, so its underline ends at the caret and
        // reaches back by its own width.
        underline_->set_position(padding_ + caret.x - cw, caret.y + caret.height - caret_w);
        underline_->set_color(format_.color);
    }
}

void TextInput::render_self(RenderSupport& out, const Matrix& m, double alpha) {
    if (background_) background_->render(out, m, alpha);
    field_->render(out, m, alpha);
    if (!composition_.empty()) underline_->render(out, m, alpha);
    // The caret stays lit, so a picture of the screen never depends on the frame it was taken at.
    if (focused_) caret_->render(out, m, alpha);
}

void TextInput::dispose() {
    // A cleared flag makes the router let go at its next look. Dropping the handlers also releases
    // what they captured, which could be a pointer to this input.
    focused_ = false;
    on_change = nullptr;
    on_refuse = nullptr;
    on_enter = nullptr;
    field_->dispose();
    background_.reset();
    DisplayObject::dispose();
}

}  // namespace platform
