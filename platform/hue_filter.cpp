/*
 * Turns the hue of picture regions on the CPU and keeps the results at two levels. A filter snaps
 * a texture's region to whole source pixels and looks among the copies it holds itself; when it
 * has none for the source's current version, it asks the cache, which turns the pixels on a miss.
 * Both lookups take the source's version into account, so a changed source gets a new copy. The
 * region handed back is relative to the copy, not to the source.
 */
#include "platform/hue_filter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// The weights sum to 1, and the sine and cosine parts of each matrix row sum to 0, so a grey pixel
// keeps its value at any angle.
constexpr double k_luma_r = 0.299, k_luma_g = 0.587, k_luma_b = 0.114;

// The matrix has negative entries, so a turned colour can leave the byte range: 255.4 gives 255
// and -3.2 gives 0.
std::uint8_t channel(double v) {
    return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

struct PixelRect {
    int x, y, w, h;
};

// An edge in whole pixels inside [lo, hi], clamped before it becomes an integer: a region's numbers
// may be anything (NaN counts as lo), and converting one beyond int is undefined.
int pixel_edge(double v, int lo, int hi) {
    return v > lo ? (v < hi ? int(v) : hi) : lo;
}

// The region in whole source pixels, inside the source.
PixelRect pixel_rect(const TextureSource& source, const Rect& r) {
    // Rounding outwards covers partly touched pixels: x 10.5 with width 4 gives 10 to 15, so w is
    // 5. The far edges are clamped from x0 and y0 up, so a size is never negative, and a region
    // outside the source comes out empty.
    const int x0 = pixel_edge(std::floor(r.x), 0, source.width());
    const int y0 = pixel_edge(std::floor(r.y), 0, source.height());
    const int x1 = pixel_edge(std::ceil(r.right()), x0, source.width());
    const int y1 = pixel_edge(std::ceil(r.bottom()), y0, source.height());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Reads the source as four bytes per pixel, with alpha last. An empty region still gives a 1x1
// surface, which the loops leave untouched. Returns null when no surface can be made.
std::shared_ptr<TextureSource> turned_copy(const TextureSource& source, PixelRect pr, double hue) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, pr.w), std::max(1, pr.h), 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_Surface* in = source.surface();
    const auto m = hue_rotation_matrix(hue);
    if (SDL_MUSTLOCK(in)) SDL_LockSurface(in);
    for (int y = 0; y < pr.h; ++y) {
        // Rows are stepped by pitch, since they may be padded. The cast widens the product before
        // it can overflow int.
        const auto* src = static_cast<const std::uint8_t*>(in->pixels) + std::size_t(pr.y + y) * in->pitch + pr.x * 4;
        auto* dst = static_cast<std::uint8_t*>(out->pixels) + std::size_t(y) * out->pitch;
        for (int x = 0; x < pr.w; ++x, src += 4, dst += 4) {
            double r = src[0], g = src[1], b = src[2];
            dst[0] = channel(m[0] * r + m[1] * g + m[2] * b);
            dst[1] = channel(m[3] * r + m[4] * g + m[5] * b);
            dst[2] = channel(m[6] * r + m[7] * g + m[8] * b);
            dst[3] = src[3];
        }
    }
    if (SDL_MUSTLOCK(in)) SDL_UnlockSurface(in);
    return std::make_shared<TextureSource>(out);
}

}  // namespace

std::array<double, 9> hue_rotation_matrix(double hue) {
    const double angle = hue * std::numbers::pi;
    const double cs = std::cos(angle), sn = std::sin(angle);
    // At hue 0 the cosine is 1 and the sine 0, which leaves the identity: the first entry is 0.299
    // + 0.701 = 1, the second 0.587 - 0.587 = 0.
    return {k_luma_r + cs * (1 - k_luma_r) + sn * -k_luma_r,  k_luma_g + cs * -k_luma_g + sn * -k_luma_g,
            k_luma_b + cs * -k_luma_b + sn * (1 - k_luma_b),  k_luma_r + cs * -k_luma_r + sn * 0.143,
            k_luma_g + cs * (1 - k_luma_g) + sn * 0.140,      k_luma_b + cs * -k_luma_b + sn * -0.283,
            k_luma_r + cs * -k_luma_r + sn * -(1 - k_luma_r), k_luma_g + cs * -k_luma_g + sn * k_luma_g,
            k_luma_b + cs * (1 - k_luma_b) + sn * k_luma_b};
}

Color rotate_hue(Color c, double hue) {
    const auto m = hue_rotation_matrix(hue);
    double r = c.r, g = c.g, b = c.b;
    return {channel(m[0] * r + m[1] * g + m[2] * b), channel(m[3] * r + m[4] * g + m[5] * b),
            channel(m[6] * r + m[7] * g + m[8] * b), c.a};
}

// ---------------------------------------------------------------------------------------------

const std::shared_ptr<HueCache>& HueCache::shared() {
    static const std::shared_ptr<HueCache> cache = std::make_shared<HueCache>();
    return cache;
}

std::shared_ptr<TextureSource> HueCache::get(const TextureSource& source, const Rect& region, double hue) {
    const PixelRect pr = pixel_rect(source, region);
    // The key holds the snapped rectangle, so regions that differ only within the same pixels
    // share one copy.
    const Key key{source.id(), source.version(), pr.x, pr.y, pr.w, pr.h, hue};
    if (auto it = entries_.find(key); it != entries_.end()) {
        // splice moves the list node without invalidating the iterator stored in the entry.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.picture;
    }
    auto picture = turned_copy(source, pr, hue);
    // A failure is not cached, so the next call tries again.
    if (!picture) return nullptr;
    const std::size_t bytes = std::size_t(picture->width()) * picture->height() * 4;
    // The entry needs the iterator of its list node, so the node goes in first. The map, the list
    // and bytes_ must change together.
    lru_.push_front(key);
    entries_.emplace(key, Entry{picture, bytes, lru_.begin()});
    bytes_ += bytes;
    // The newest entry stays even when it alone is over the bound.
    while (bytes_ > max_bytes_ && lru_.size() > 1) {
        auto old = entries_.find(lru_.back());
        bytes_ -= old->second.bytes;
        entries_.erase(old);
        lru_.pop_back();
    }
    return picture;
}

void HueCache::clear() {
    entries_.clear();
    lru_.clear();
    bytes_ = 0;
}

// ---------------------------------------------------------------------------------------------

HueFilter::HueFilter(double hue, std::shared_ptr<HueCache> cache)
    : hue_(hue), cache_(cache ? std::move(cache) : HueCache::shared()) {}

FilteredPicture HueFilter::apply(const Texture& texture) {
    const auto& source = texture.source();
    if (!source || hue_ == 0) return {};
    const PixelRect pr = pixel_rect(*source, texture.region());
    // Creates an empty slot on first sight; it stays empty if the copy fails, so a later call asks
    // the cache again.
    auto& held = held_[{source->id(), pr.x, pr.y, pr.w, pr.h}];
    if (!held.second || held.first != source->version()) {
        auto picture = cache_->get(*source, texture.region(), hue_);
        if (!picture) return {};
        held = {source->version(), std::move(picture)};
    }
    const Rect& r = texture.region();
    // Keeps the fraction lost by snapping: a region at x 10.5 in a copy that starts at 10 is drawn
    // from x 0.5.
    return {held.second, Rect{r.x - pr.x, r.y - pr.y, r.width, r.height}};
}

}  // namespace platform
