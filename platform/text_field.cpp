/*
 * Lays out UTF-8 text in whole picture pixels, paints it through SDL_ttf into one RGBA surface and
 * shows that as a textured quad. Setters store a changed value and mark it dirty; the work waits
 * until a query calls ensure_layout, or a render calls picture, which runs redraw when the picture
 * is stale or missing. Measuring text therefore never paints it. Sizes read from layout_ are
 * divided by resolution_ on the way out to give design units. ensure_layout must run before
 * layout_ is read and, under auto-size, before box_w_ and box_h_ are.
 */
#include "platform/text_field.hpp"

#include "platform/utf8.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

namespace platform {

namespace {

// Rounds to the nearest pixel, halves away from zero: 1.5 at resolution 3 gives 5, a leading of
// -0.5 at resolution 1 gives -1.
int to_px(double design, double resolution) {
    return int(std::lround(design * resolution));
}

bool finite_positive(double v) {
    return std::isfinite(v) && v > 0;
}

// Straight-alpha "over" of `color` at coverage `cover` onto one RGBA pixel, in integers so
// that every machine gives the same bytes.
void blend_pixel(Uint8* d, Color color, unsigned cover) {
    // Half-covered opaque red on an empty pixel: cover 128 gives sa 128 and out_a255 32640, so red
    // is (255 * 128 * 255 + 16320) / 32640 = 255 and alpha 128. The edge keeps its full colour and
    // only its alpha is partial.
    const unsigned sa = (cover * color.a + 127) / 255;
    // Also protects the division below: with sa at least 1, out_a255 is at least 255.
    if (sa == 0) return;
    const unsigned da = d[3];
    const unsigned rest = da * (255 - sa);  // destination weight, scaled by 255
    const unsigned out_a255 = sa * 255 + rest;
    const Uint8 src[3] = {color.r, color.g, color.b};
    for (int k = 0; k < 3; ++k) d[k] = Uint8((src[k] * sa * 255 + d[k] * rest + out_a255 / 2) / out_a255);
    d[3] = Uint8((out_a255 + 127) / 255);
}

// Lays the coverage of a rendered run (its alpha) onto the picture at (x, y) in `color`.
void stamp(SDL_Surface* dst, SDL_Surface* run, int x, int y, Color color) {
    SDL_Surface* src = run;
    // The shift by 24 in the loop finds alpha only in ARGB8888, so a run in another format goes
    // through a converted copy, freed at the end.
    if (run->format->format != SDL_PIXELFORMAT_ARGB8888) {
        src = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!src) return;
    }
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
        auto* out = static_cast<Uint8*>(dst->pixels) + dy * dst->pitch;
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            // Clipping is needed on the left too: a right-aligned line wider than the box can
            // start at a negative x.
            if (dx < 0 || dx >= dst->w) continue;
            blend_pixel(out + dx * 4, color, row[sx] >> 24);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    if (src != run) SDL_FreeSurface(src);
}

Color with_alpha(Color c, double alpha) {
    c.a = std::uint8_t(std::lround(c.a * std::clamp(alpha, 0.0, 1.0)));
    return c;
}

}  // namespace

TextField::TextField(std::shared_ptr<FontRegistry> fonts, double width, double height, std::string_view text,
                     TextFormat format)
    : fonts_(std::move(fonts)), text_(sanitize_utf8(text)), format_(std::move(format)) {
    box_w_ = finite_positive(width) ? width : 0;
    box_h_ = finite_positive(height) ? height : 0;
}

// A new layout makes the old picture stale, so both flags go up together. They come down apart:
// ensure_layout clears the first, redraw the second.
void TextField::invalidate() {
    layout_dirty_ = true;
    picture_dirty_ = true;
}

void TextField::set_text(std::string_view text) {
    std::string clean = sanitize_utf8(text);
    if (clean == text_) return;
    text_ = std::move(clean);
    invalidate();
}

void TextField::set_format(TextFormat format) {
    if (format == format_) return;
    format_ = std::move(format);
    invalidate();
}

double TextField::box_width() const {
    ensure_layout();
    return box_w_;
}

double TextField::box_height() const {
    ensure_layout();
    return box_h_;
}

void TextField::set_box_size(double width, double height) {
    width = finite_positive(width) ? width : 0;
    height = finite_positive(height) ? height : 0;
    // Under auto-size the layout owns the box, so a size given here is dropped, not kept for
    // later.
    if (auto_size_ || (width == box_w_ && height == box_h_)) return;
    box_w_ = width;
    box_h_ = height;
    invalidate();
}

void TextField::set_word_wrap(bool wrap) {
    if (wrap == word_wrap_) return;
    word_wrap_ = wrap;
    invalidate();
}

void TextField::set_auto_size(bool on) {
    if (on == auto_size_) return;
    auto_size_ = on;
    invalidate();
}

void TextField::set_resolution(double r) {
    // resolution_ is used as a divisor, so zero, negative and non-finite values leave the old one
    // in place.
    if (!finite_positive(r) || r == resolution_) return;
    resolution_ = r;
    invalidate();
}

int TextField::measure_px(_TTF_Font* font, std::string_view text, int spacing) const {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    // Spacing goes between characters only: three letters 30 pixels wide with spacing 2 measure 30
    // + 2 * 2 = 34.
    return w + spacing * int(count_code_points(text) - 1);
}

void TextField::ensure_layout() const {
    if (!layout_dirty_) return;
    layout_dirty_ = false;
    Layout l;
    const double res = resolution_;
    l.pixel_size = std::max(1, to_px(format_.size, res));
    TTF_Font* font = fonts_ ? fonts_->open(format_.font, l.pixel_size, format_.bold, 0, &l.status) : nullptr;
    if (!fonts_) l.status = FontStatus::unavailable;
    l.spacing = to_px(format_.letter_spacing, res);
    l.outline = format_.outline > 0 ? std::max(1, to_px(format_.outline, res)) : 0;
    l.line_height = font ? TTF_FontHeight(font) : l.pixel_size;
    // A leading that would stack lines on top of each other still moves each line down.
    l.line_step = std::max(1, l.line_height + to_px(format_.leading, res));
    // A wide outline widens the margin so that the box still holds it.
    const int gutter = std::max(to_px(k_text_gutter, res), l.outline);
    l.gutter = gutter;

    auto pic_size = [&](double design) { return std::max(1, int(std::ceil(design * res))); };
    // 0 is passed when wrapping is off, so the floor of 1 keeps a tiny box from turning into that
    // case. A box 100 wide at resolution 2 with a 4 pixel gutter leaves 200 - 8 = 192.
    const int wrap_width = (word_wrap_ && !auto_size_) ? std::max(1, pic_size(box_w_) - 2 * gutter) : 0;
    auto measure = [&](std::string_view s) { return measure_px(font, s, l.spacing); };
    l.lines = break_lines(text_, wrap_width, measure);
    for (const LineSpan& s : l.lines) {
        l.width.push_back(measure(std::string_view(text_).substr(s.begin, s.end - s.begin)));
        l.text_width = std::max(l.text_width, l.width.back());
    }
    const int n = int(l.lines.size());
    // The last line counts its height, not a full step: three lines of height 20 and step 25 take
    // 2 * 25 + 20 = 70.
    l.text_height = n ? (n - 1) * l.line_step + l.line_height : 0;

    if (auto_size_) {
        // The box must be written before the picture size is taken from it below. Empty text still
        // gets a box one line high.
        box_w_ = double(l.text_width + 2 * gutter) / res;
        box_h_ = double(std::max(l.text_height, l.line_height) + 2 * gutter) / res;
    }
    l.pic_width = pic_size(box_w_);
    l.pic_height = pic_size(box_h_);
    const int avail_w = l.pic_width - 2 * gutter;
    const int avail_h = l.pic_height - 2 * gutter;
    // Text taller than the box shows its first lines; text wider than the box keeps its
    // alignment (a right-aligned line shows its end).
    const int free_h = std::max(0, avail_h - l.text_height);
    l.top = gutter + (format_.valign == VAlign::top ? 0 : format_.valign == VAlign::center ? free_h / 2 : free_h);
    for (int w : l.width) {
        // Unlike free_h, this may go negative. With 192 pixels available and a gutter of 4, a
        // right-aligned line of 150 starts at 46; one of 200 has -8 free, starts at -4 and ends at
        // 196, so its beginning is what gets clipped.
        const int free_w = avail_w - w;
        l.x.push_back(gutter + (format_.align == HAlign::left     ? 0
                                : format_.align == HAlign::center ? free_w / 2
                                                                  : free_w));
    }
    layout_ = std::move(l);
}

Rect TextField::text_bounds() const {
    ensure_layout();
    const double res = resolution_;
    if (layout_.lines.empty()) return {layout_.gutter / res, layout_.top / res, 0, 0};
    // Centred and right-aligned lines start at different x. The smallest belongs to the widest
    // line, so left plus text_width spans them all.
    const int left = *std::min_element(layout_.x.begin(), layout_.x.end());
    return {left / res, layout_.top / res, layout_.text_width / res, layout_.text_height / res};
}

int TextField::num_lines() const {
    ensure_layout();
    return int(layout_.lines.size());
}

std::vector<std::string> TextField::line_texts() const {
    ensure_layout();
    std::vector<std::string> out;
    for (const LineSpan& l : layout_.lines) out.push_back(text_.substr(l.begin, l.end - l.begin));
    return out;
}

Rect TextField::caret_rect() const {
    ensure_layout();
    const double res = resolution_;
    const int gutter = layout_.gutter;
    int x = gutter, y = layout_.top;
    if (!layout_.lines.empty()) {
        x = layout_.x.back() + layout_.width.back();
        y = layout_.top + int(layout_.lines.size() - 1) * layout_.line_step;
    } else {
        // With no line to follow, the caret stands where an empty one would start: centred in 200
        // pixels with gutter 4, at 4 + 96 = 100.
        const int free_w = layout_.pic_width - 2 * gutter;
        x += format_.align == HAlign::left ? 0 : format_.align == HAlign::center ? free_w / 2 : free_w;
    }
    return {x / res, y / res, 0, layout_.line_height / res};
}

double TextField::measure_width(std::string_view text) const {
    ensure_layout();
    TTF_Font* font = fonts_ ? fonts_->open(format_.font, layout_.pixel_size, format_.bold) : nullptr;
    return measure_px(font, sanitize_utf8(text), layout_.spacing) / resolution_;
}

double TextField::line_height() const {
    ensure_layout();
    return layout_.line_height / resolution_;
}

FontStatus TextField::font_status() const {
    ensure_layout();
    return layout_.status;
}

Rect TextField::local_rect() const {
    ensure_layout();
    return {0, 0, box_w_, box_h_};
}

void TextField::draw_run(_TTF_Font* font, std::string_view text, int x, int y, Color color, SDL_Surface* target) {
    if (!font || text.empty()) return;
    // The rendered colour has no effect: stamp reads only the run's alpha and applies the real
    // colour itself.
    const SDL_Color white{255, 255, 255, 255};
    if (layout_.spacing == 0) {
        SDL_Surface* run = TTF_RenderUTF8_Blended(font, std::string(text).c_str(), white);
        if (!run) return;
        stamp(target, run, x, y, color);
        SDL_FreeSurface(run);
        return;
    }
    // Spaced letters go one by one, each where the unspaced line would put it plus the
    // spacing so far; the fill face places them, so both passes agree.
    TTF_Font* fill = fonts_->open(format_.font, layout_.pixel_size, format_.bold);
    int k = 0;
    for (const Utf8Char& c : decode_utf8(text)) {
        // The prefix is measured without spacing, which is added by count: a third letter after a
        // prefix 20 wide with spacing 3 lands at 20 + 2 * 3 = 26. k also counts a glyph that
        // failed to render, so later letters keep their places.
        const int pen = measure_px(fill, text.substr(0, c.offset), 0) + k * layout_.spacing;
        if (SDL_Surface* glyph =
                TTF_RenderUTF8_Blended(font, std::string(text.substr(c.offset, c.length)).c_str(), white)) {
            stamp(target, glyph, x + pen, y, color);
            SDL_FreeSurface(glyph);
        }
        ++k;
    }
}

void TextField::redraw() {
    ensure_layout();
    picture_dirty_ = false;
    ++redraws_;
    const Layout& l = layout_;
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, l.pic_width, l.pic_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!pic) return;
    // Zero is fully transparent, and blend_pixel gives such a pixel no weight, so glyph edges pick
    // up no dark fringe.
    SDL_FillRect(pic, nullptr, 0);
    TTF_Font* fill = fonts_ ? fonts_->open(format_.font, l.pixel_size, format_.bold) : nullptr;
    TTF_Font* edge =
        (fonts_ && l.outline > 0) ? fonts_->open(format_.font, l.pixel_size, format_.bold, l.outline) : nullptr;
    const std::string_view all(text_);
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        const std::string_view line = all.substr(l.lines[i].begin, l.lines[i].end - l.lines[i].begin);
        const int y = l.top + int(i) * l.line_step;
        // An outlined run is the fill run grown by the outline on every side: drawn first,
        // one outline up and left, so that the fill lands inside it.
        if (edge) draw_run(edge, line, l.x[i] - l.outline, y - l.outline, format_.outline_color, pic);
        draw_run(fill, line, l.x[i], y, format_.color, pic);
    }
    if (source_) {
        source_->replace(pic);
    } else {
        source_ = std::make_shared<TextureSource>(pic);
    }
    picture_ = Texture::from_source(source_);
}

TexturePtr TextField::picture() {
    ensure_layout();
    if (layout_.lines.empty()) return nullptr;
    if (picture_dirty_ || !picture_) redraw();
    return picture_;
}

void TextField::render_self(RenderSupport& out, const Matrix& m, double alpha) {
    // This call also brings the box and source_ up to date, so it has to come before they are
    // read.
    if (!picture()) return;
    const double res = resolution_;
    // The picture is rounded up to whole pixels, so the quad samples only what the box covers: a
    // box 100.3 wide at resolution 1 has a 101 pixel picture and stops at u = 100.3 / 101.
    const Rect uv{0, 0, std::min(1.0, box_w_ * res / source_->width()),
                  std::min(1.0, box_h_ * res / source_->height())};
    out.push(RenderSupport::make_quad(m, {0, 0, box_w_, box_h_}, source_.get(), uv, with_alpha(Color{}, alpha),
                                      out.current_blend, smoothing_));
}

void TextField::dispose() {
    picture_.reset();
    source_.reset();
    // The layout stays valid, but a later picture() call has to draw again.
    picture_dirty_ = true;
    DisplayObject::dispose();
}

}  // namespace platform
