/*
 * Turns coloured quads and images into quads pushed onto a RenderSupport. An image first settles
 * which source to sample, its texture's own or a filtered copy, and then computes its rectangle
 * and texture coordinates. Position and size come from the original texture, so a filter changes
 * only what is sampled.
 */
#include "platform/image.hpp"

#include "platform/hue_filter.hpp"

namespace platform {

namespace {
Color with_alpha(Color c, double alpha) {
    // Clamping alpha to 0..1 keeps the product within a byte: 200 at 0.5 gives 100.
    c.a = std::uint8_t(std::lround(c.a * std::clamp(alpha, 0.0, 1.0)));
    return c;
}
}  // namespace

Quad::Quad(double width, double height, Color color) : w_(width), h_(height), color_(color) {}

void Quad::render_self(RenderSupport& out, const Matrix& m, double alpha) {
    out.push(RenderSupport::make_quad(m, {0, 0, w_, h_}, nullptr, {0, 0, 1, 1}, with_alpha(color_, alpha),
                                      out.current_blend, true));
}

double Quad::get_property(std::string_view n) const {
    if (n == "color") return color_.to_rgb();
    return DisplayObject::get_property(n);
}

bool Quad::set_property(std::string_view n, double v) {
    if (n == "color") {
        set_color_rgb(std::uint32_t(v));
        return true;
    }
    return DisplayObject::set_property(n, v);
}

Image::Image(TexturePtr texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

void Image::set_texture(TexturePtr texture) {
    texture_ = std::move(texture);
}

void Image::readjust_size() {
    // Without a texture the old size stays.
    if (texture_) set_local_size(texture_->width(), texture_->height());
}

void Image::emit(RenderSupport& out, const Matrix& m, double alpha, Color tint, BlendMode blend) const {
    if (!texture_ || !texture_->source()) return;
    const Texture& t = *texture_;
    const TextureSource* drawn = t.source().get();
    Rect region = t.region();
    for (const DisplayObject* o = this; o; o = o->parent()) {
        if (!o->filter()) continue;
        if (FilteredPicture f = o->filter()->apply(t); f.source) {
            drawn = f.source.get();
            region = f.region;
        }
        // The search ends at the nearest filter even when it returned no picture; the texture is
        // then drawn unfiltered.
        break;
    }
    const auto& src = *drawn;
    double fw = t.width(), fh = t.height();
    if (fw <= 0 || fh <= 0) return;
    // The stored region sits inside the (possibly larger) frame; scale it to the image's size.
    double sx = w_ / fw, sy = h_ / fh;
    // A negative frame offset moves the region inwards. With a frame 40 wide at x -10, a region 20
    // wide and an image 80 wide, sx is 2, so the picture starts at 20 and is 40 wide.
    double ox = t.frame() ? -t.frame()->x : 0, oy = t.frame() ? -t.frame()->y : 0;
    Rect local{ox * sx, oy * sy, t.region().width * sx, t.region().height * sy};
    // Divides by the size of the source really drawn, which for a filtered copy is not the
    // texture's own.
    Rect uv{region.x / src.width(), region.y / src.height(), region.width / src.width(), region.height / src.height()};
    out.push(
        RenderSupport::make_quad(m, local, &src, uv, with_alpha(multiply(color_, tint), alpha), blend, smoothing_));
}

void Image::render_self(RenderSupport& out, const Matrix& m, double alpha) {
    emit(out, m, alpha, {}, out.current_blend);
}

}  // namespace platform
