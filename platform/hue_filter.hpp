#pragma once
// Picture filters, done on the CPU because the SDL backends have no shaders: a filter hands
// the renderer a filtered copy of the region an image draws, made once and cached.
//
// A filter set on a display object applies to it and to every image below it; the nearest
// one wins (filters do not stack). Vertex tints and untextured quads stay as they are.
#include "platform/geometry.hpp"
#include "platform/texture.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <tuple>

namespace platform {

// What an image draws instead of its own region: `region` inside `source` (source pixels).
struct FilteredPicture {
    std::shared_ptr<TextureSource> source;  // null: draw the texture unfiltered
    Rect region;
};

class Filter {
public:
    virtual ~Filter() = default;
    // The filtered stand-in for what `texture` draws. The picture stays valid at least as long
    // as the filter does, so a frame's quads may point at it.
    virtual FilteredPicture apply(const Texture& texture) = 0;
};

// The colour matrix of a hue turn on the usual 2D frameworks' scale, where 1 is half a turn of
// the colour wheel (the game also passes values past 1). Luminance-preserving; rows give r', g', b'.
std::array<double, 9> hue_rotation_matrix(double hue);
// One straight-alpha colour through that matrix (clamped, rounded); alpha is kept.
Color rotate_hue(Color c, double hue);

// Hue-turned copies of picture regions, shared by every hue filter that uses it so that a
// burst of equal effects turns each frame once. Bounded by pixel bytes, least recently used
// out first; a filter keeps its own hold on what it handed out, so eviction never pulls a
// picture from under a live object.
class HueCache {
public:
    explicit HueCache(std::size_t max_bytes = 32u << 20) : max_bytes_(max_bytes) {}

    // The process-wide cache (display thread only).
    static const std::shared_ptr<HueCache>& shared();

    std::shared_ptr<TextureSource> get(const TextureSource& source, const Rect& region, double hue);
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    void clear();

private:
    // source id, version, region x, y, w, h, hue
    using Key = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int, double>;
    struct Entry {
        std::shared_ptr<TextureSource> picture;
        std::size_t bytes;
        std::list<Key>::iterator lru;
    };
    std::size_t max_bytes_;
    std::size_t bytes_ = 0;
    std::map<Key, Entry> entries_;
    std::list<Key> lru_;  // most recent first
};

class HueFilter final : public Filter {
public:
    explicit HueFilter(double hue, std::shared_ptr<HueCache> cache = HueCache::shared());
    static std::shared_ptr<HueFilter> make(double hue) { return std::make_shared<HueFilter>(hue); }

    double hue() const { return hue_; }
    FilteredPicture apply(const Texture& texture) override;

private:
    double hue_;
    std::shared_ptr<HueCache> cache_;
    // Per source region: the version it was made from and the copy, held for our objects.
    std::map<std::tuple<std::uint64_t, int, int, int, int>, std::pair<std::uint64_t, std::shared_ptr<TextureSource>>>
        held_;
};

}  // namespace platform
