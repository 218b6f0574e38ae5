/*
 * Carries canvases to and from picture files through SDL surfaces. Both directions use the same
 * four-byte R, G, B, A layout, so pixels pass without reordering. Writing reports a failure as an
 * Outcome with a message, while reading answers it with an empty canvas.
 */
#include "tools/assetgen/png.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace assetgen {

Outcome write_png(const Canvas& canvas, const std::filesystem::path& path) {
    if (canvas.empty()) {
        return Outcome::failure("cannot write an empty picture to " + path.string());
    }
    // SDL_PIXELFORMAT_RGBA32 is R, G, B, A in memory order on every host, matching Pixel.
    static_assert(sizeof(Pixel) == 4);
    // The surface borrows the canvas's pixels without copying them, hence the const_cast. Freeing
    // it leaves them alone, but the canvas must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(canvas.pixels().data()), canvas.width(), canvas.height(),
                                           32, canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return Outcome::failure(std::string("cannot wrap picture: ") + SDL_GetError());
    }
    const int rc = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        return Outcome::failure("cannot write " + path.string() + ": " + IMG_GetError());
    }
    return Outcome::success();
}

Canvas read_png(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return {};
    }
    Canvas out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may exceed w * 4 bytes.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&out.at(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace assetgen
