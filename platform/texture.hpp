#pragma once
// Pictures in memory. A TextureSource owns the pixels (an RGBA surface); a Texture is a
// named region of one, optionally trimmed inside a larger frame, as atlases describe them.
#include "platform/geometry.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace platform {

// The PNG signature, then chunks that lie whole inside the bytes up to IEND. The PNG decoder reads a
// file cut short as if it went on (and can loop for ever on one), so every picture is checked first.
bool png_chunks_whole(const std::string& bytes, std::string* why = nullptr);

class TextureSource {
public:
    // Takes ownership of the surface (converted to RGBA32 if needed). Null surface: 1x1 transparent.
    explicit TextureSource(SDL_Surface* surface);
    // Pixels of width x height RGBA32 rows without padding, taken over as they are (a decoded copy read
    // from disk needs no zeroed buffer first).
    TextureSource(std::unique_ptr<std::uint8_t[]> rgba, int width, int height);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // A PNG file (any other format is refused, whatever its name); null and the reason on failure.
    static std::shared_ptr<TextureSource> load_png(const std::string& path, std::string* error = nullptr);
    // The same for a PNG file's bytes already read (path names it in the reason).
    static std::shared_ptr<TextureSource> load_png_bytes(const std::string& bytes, const std::string& path,
                                                         std::string* error = nullptr);
    // A JPEG picture in memory, as the game server sends news pictures and banners: the bytes must
    // carry the JPEG signature and a frame of at most k_max_jpeg_side pixels a side, and only
    // SDL_image's JPEG decoder sees them. Null and the reason on failure.
    static std::shared_ptr<TextureSource> load_jpeg(std::string_view bytes, std::string* error = nullptr);
    static constexpr int k_max_jpeg_side = 2048;
    static std::shared_ptr<TextureSource> solid(int width, int height, Color color);

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }
    // Unique per source for the run, so backends can key their caches on it.
    std::uint64_t id() const { return id_; }
    // Bumped whenever the pixels change (render textures, text redraws): backends re-upload.
    std::uint64_t version() const { return version_; }
    void touch() { ++version_; }
    // Replaces the pixels (ownership taken); width and height follow the new surface.
    void replace(SDL_Surface* surface);

private:
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<std::uint8_t[]> owned_pixels_;  // what surface_ points into, when it was handed over
    int width_ = 0;
    int height_ = 0;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 1;
};

class Texture {
public:
    Texture() = default;
    Texture(std::shared_ptr<TextureSource> source, Rect region, std::optional<Rect> frame = std::nullopt);

    static std::shared_ptr<Texture> from_source(std::shared_ptr<TextureSource> source);
    // A sub-region of a texture, in the texture's own (frame) coordinates.
    static std::shared_ptr<Texture> sub(const std::shared_ptr<Texture>& parent, Rect region,
                                        std::optional<Rect> frame = std::nullopt);

    const std::shared_ptr<TextureSource>& source() const { return source_; }
    // Region inside the source, in source pixels.
    const Rect& region() const { return region_; }
    // Frame: x, y are the negative offset of the region inside the untrimmed picture.
    const std::optional<Rect>& frame() const { return frame_; }
    double width() const { return frame_ ? frame_->width : region_.width; }
    double height() const { return frame_ ? frame_->height : region_.height; }

private:
    std::shared_ptr<TextureSource> source_;
    Rect region_;
    std::optional<Rect> frame_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
