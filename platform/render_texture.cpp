#include "platform/render_texture.hpp"

#include "platform/soft_renderer.hpp"

#include "platform/display_object.hpp"
#include "platform/sdl_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::uint8_t to_byte(double v) {
    return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// The layer holds what SDL's blending leaves on a transparent frame: colours already
// multiplied by their coverage. Over a straight-alpha pixel that is
//   a = la + da (1 - la),  c = (lc + dc da (1 - la)) / a,
// which for additive quads (la stays 0) adds their light to the pixel.
void composite(const std::uint8_t* layer, std::uint8_t* dst) {
    const double la = layer[3] / 255.0;
    if (layer[0] == 0 && layer[1] == 0 && layer[2] == 0 && layer[3] == 0) return;
    const double da = dst[3] / 255.0;
    const double a = la + da * (1 - la);
    for (int k = 0; k < 3; ++k) {
        const double premultiplied = layer[k] + dst[k] * da * (1 - la);
        dst[k] = a > 0 ? to_byte(premultiplied / a) : to_byte(premultiplied);
    }
    dst[3] = to_byte(a * 255);
}

}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : Texture(TextureSource::solid(std::max(1, width), std::max(1, height), {0, 0, 0, 0}),
              Rect{0, 0, double(std::max(1, width)), double(std::max(1, height))}) {}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::draw(DisplayObject& object, const Matrix* m, double alpha) {
    // With a matrix given it replaces the object's own transform.
    const Matrix parent = m ? *m * object.transformation_matrix().inverted() : Matrix{};
    pending_.current_blend = BlendMode::normal;
    pending_.current_clip.reset();
    object.render(pending_, parent, alpha);
    if (bundling_) {
        // The quads point at the object's pictures: keep them until the bundle is drawn.
        if (auto owner = object.weak_from_this().lock()) held_.push_back(std::move(owner));
        return true;
    }
    return flush();
}

bool RenderTexture::bundle(const std::function<void()>& draws) {
    if (bundling_) {
        if (draws) draws();
        return true;
    }
    bundling_ = true;
    if (draws) draws();
    bundling_ = false;
    const bool ok = flush();
    held_.clear();
    return ok;
}

bool RenderTexture::flush() {
    if (pending_.size() == 0) return true;
    const int w = pixel_width(), h = pixel_height();
    if (!renderer_) {
        // Our own rasteriser: texel-exact and the same bytes on every run.
        renderer_ = std::make_unique<SoftRenderer>(w, h);
        if (!renderer_) {
            pending_.clear();
            return false;
        }
    }
    renderer_->draw(pending_, Color{0, 0, 0, 0});
    pending_.clear();
    const std::vector<std::uint8_t> layer = renderer_->read_pixels();
    if (layer.size() < std::size_t(w) * h * 4) {
        error_ = std::string("cannot read the drawn pixels: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* s = source()->surface();
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
        const std::uint8_t* in = layer.data() + std::size_t(y) * w * 4;
        for (int x = 0; x < w; ++x) composite(in + x * 4, row + x * 4);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    source()->touch();
    return true;
}

void RenderTexture::clear(Color color) {
    // What waits in a bundle was drawn before the clear, so the clear covers it.
    pending_.clear();
    SDL_Surface* s = source()->surface();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    source()->touch();
}

}  // namespace platform
