/*
 * Turns PNG and JPEG bytes, raw RGBA rows or a flat colour into pixel surfaces, and cuts regions
 * out of them. Both loaders check the container's structure before SDL_image sees a byte, then
 * hand the decoded surface to a TextureSource, which frees it in the end. A path load reads the
 * file and goes through the byte loader, so both share the same checks. Regions share their source
 * through shared_ptr and copy no pixels. Sources draw their ids from one atomic counter, and
 * replacing pixels keeps the id but raises the version.
 */
#include "platform/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace platform {

namespace {
// Atomic, so that sources made on different threads still get distinct ids.
std::atomic<std::uint64_t> g_next_source_id{1};

// The frame size a JPEG declares in its first start-of-frame segment, read before any decoder runs so
// that a small file cannot ask for a picture of gigabytes. Nullopt when the markers do not lead to one.
std::optional<std::pair<int, int>> jpeg_frame_size(std::string_view b) {
    // Through unsigned char, since a plain char may be signed and 0xFF would then compare as -1.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    std::size_t i = 2;  // past the start-of-image marker
    while (i + 4 <= b.size()) {
        if (byte(i) != 0xFF) return std::nullopt;
        const unsigned char marker = byte(i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length after them, so reading one would misplace every
        // later segment.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image end or scan before any frame
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 2 + 2 + 16 = 20.
        const std::size_t length = std::size_t(byte(i + 2)) << 8 | byte(i + 3);
        if (length < 2 || i + 2 + length > b.size()) return std::nullopt;
        // C4, C8 and CC lie in the same range but are not frame headers; their bytes would be
        // misread as a size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven bytes of length reach just past byte i + 8, the last one read below.
            if (length < 7) return std::nullopt;
            const int height = int(byte(i + 5)) << 8 | byte(i + 6);
            const int width = int(byte(i + 7)) << 8 | byte(i + 8);
            return std::pair{width, height};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

std::uint32_t big_endian(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Takes ownership of s: it comes back itself or is freed after conversion, so the caller must use
// only the result.
SDL_Surface* to_rgba(SDL_Surface* s) {
    if (!s) return SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c ? c : SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
}
}  // namespace

bool png_chunks_whole(const std::string& bytes, std::string* why) {
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || bytes.compare(0, 8, signature, 8) != 0) {
        if (why) *why = "not a PNG file";
        return false;
    }
    // Length, type, data, CRC; a length above 2^31 - 1 is not PNG.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        // The loop condition leaves at least 12 bytes here, so the subtraction in the next test
        // cannot wrap. A 13-byte first chunk at 8 leads to the next at 8 + 12 + 13 = 33.
        const std::uint32_t length = big_endian(bytes, at);
        if (length > 0x7fffffffu || length > bytes.size() - at - 12) break;
        if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
        at += 12 + std::size_t(length);
    }
    if (why) *why = "the PNG file is cut short or its chunks run past its end";
    return false;
}

TextureSource::TextureSource(SDL_Surface* surface) : id_(g_next_source_id++) {
    replace(surface);
}

TextureSource::TextureSource(std::unique_ptr<std::uint8_t[]> rgba, int width, int height) : id_(g_next_source_id++) {
    SDL_Surface* s =
        rgba && width > 0 && height > 0
            ? SDL_CreateRGBSurfaceWithFormatFrom(rgba.get(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32)
            : nullptr;
    // The surface only points at these pixels, so they must live as long as it does. It is already
    // RGBA32, so to_rgba returns it unconverted; without a surface the buffer is freed with the
    // parameter.
    if (s) owned_pixels_ = std::move(rgba);
    surface_ = to_rgba(s);
    width_ = surface_->w;
    height_ = surface_->h;
}

TextureSource::~TextureSource() {
    // Runs before owned_pixels_ is destroyed, so the surface never outlives the memory it points
    // into.
    if (surface_) SDL_FreeSurface(surface_);
}

// The old surface goes first, then the pixels it may point into. The new surface must therefore
// not be the one already held.
void TextureSource::replace(SDL_Surface* surface) {
    if (surface_) SDL_FreeSurface(surface_);
    owned_pixels_.reset();
    surface_ = to_rgba(surface);
    width_ = surface_->w;
    height_ = surface_->h;
    ++version_;
}

std::shared_ptr<TextureSource> TextureSource::load_png(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "cannot load picture " + path + ": " + (ec ? ec.message() : "not a file");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    // An empty file sets the fail state on buffer, not on in, so it goes on to be refused as not a
    // PNG.
    if (in) buffer << in.rdbuf();
    if (!in || in.bad()) {
        if (error) *error = "cannot load picture " + path + ": cannot read it";
        return nullptr;
    }
    return load_png_bytes(std::move(buffer).str(), path, error);
}

std::shared_ptr<TextureSource> TextureSource::load_png_bytes(const std::string& bytes, const std::string& path,
                                                             std::string* error) {
    // PNG and nothing else, whatever the name says: IMG_Load would hand other bytes to whichever of
    // SDL_image's decoders recognises them.
    const auto fail = [&](const std::string& why) -> std::shared_ptr<TextureSource> {
        if (error) *error = "cannot load picture " + path + ": " + why;
        return nullptr;
    };
    std::string why;
    if (!png_chunks_whole(bytes, &why)) return fail(why);
    // The stream reads bytes in place without a copy; bytes must stay alive until decoding is
    // done.
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!file) return fail(SDL_GetError());
    SDL_Surface* s = IMG_LoadPNG_RW(file);
    SDL_RWclose(file);
    if (!s) return fail(IMG_GetError());
    return std::make_shared<TextureSource>(s);
}

std::shared_ptr<TextureSource> TextureSource::load_jpeg(std::string_view bytes, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::shared_ptr<TextureSource> {
        if (error) *error = "cannot load JPEG picture: " + why;
        return nullptr;
    };
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8 || static_cast<unsigned char>(bytes[2]) != 0xFF)
        return fail("not a JPEG file");
    const auto size = jpeg_frame_size(bytes);
    if (!size) return fail("no frame header");
    // Exactly k_max_jpeg_side passes, one more is refused, and so is a declared height of 0.
    if (size->first <= 0 || size->second <= 0 || size->first > k_max_jpeg_side || size->second > k_max_jpeg_side)
        return fail("a frame of " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                    " pixels is out of bounds");
    // Capped so that the cast to int cannot turn negative.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), int(std::min<std::size_t>(bytes.size(), INT32_MAX)));
    if (!memory) return fail(SDL_GetError());
    // The test puts the stream back where it was, so the decoder below starts at the first byte.
    if (!IMG_isJPG(memory)) {
        SDL_RWclose(memory);
        return fail("not a JPEG file");
    }
    SDL_Surface* s = IMG_LoadJPG_RW(memory);
    SDL_RWclose(memory);
    if (!s) return fail(std::string("damaged: ") + IMG_GetError());
    return std::make_shared<TextureSource>(s);
}

std::shared_ptr<TextureSource> TextureSource::solid(int width, int height, Color color) {
    // Sides below 1 become 1: 0 x 5 gives a 1 x 5 picture.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    return std::make_shared<TextureSource>(s);
}

Texture::Texture(std::shared_ptr<TextureSource> source, Rect region, std::optional<Rect> frame)
    : source_(std::move(source)), region_(region), frame_(frame) {}

std::shared_ptr<Texture> Texture::from_source(std::shared_ptr<TextureSource> source) {
    // Read before source is moved from. The region is a copy, so a later replace() with another
    // size leaves it unchanged.
    Rect r{0, 0, double(source->width()), double(source->height())};
    return std::make_shared<Texture>(std::move(source), r);
}

std::shared_ptr<Texture> Texture::sub(const std::shared_ptr<Texture>& parent, Rect region, std::optional<Rect> frame) {
    // The parent's trimming offset moves the region into source space; what lies outside the
    // parent's stored pixels is clipped away.
    double ox = parent->region().x, oy = parent->region().y;
    // Frame offsets are negative: a region at (100, 50) with frame offset (-5, -3) puts the
    // untrimmed picture's corner at (95, 47) in the source.
    if (parent->frame()) {
        ox += parent->frame()->x;
        oy += parent->frame()->y;
    }
    Rect r{ox + region.x, oy + region.y, region.width, region.height};
    const Rect& pr = parent->region();
    double l = std::max(r.x, pr.x), t = std::max(r.y, pr.y);
    double rr = std::min(r.right(), pr.right()), bb = std::min(r.bottom(), pr.bottom());
    // A region wholly outside the parent ends with a zero side instead of a negative one.
    Rect clipped{l, t, std::max(0.0, rr - l), std::max(0.0, bb - t)};
    // What was clipped is kept as a frame, so width() and height() still report the size asked
    // for. With the parent above, 40 x 30 stored, asking for (0, 0, 20, 20) stores (100, 50, 15,
    // 17) with frame (-5, -3, 20, 20). A frame given by the caller is kept as it is.
    if (!frame && (clipped.x != r.x || clipped.y != r.y || clipped.width != r.width || clipped.height != r.height))
        frame = Rect{r.x - clipped.x, r.y - clipped.y, region.width, region.height};
    return std::make_shared<Texture>(parent->source(), clipped, frame);
}

}  // namespace platform
