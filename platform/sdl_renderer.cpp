/*
 * Draws a list of quads through SDL's 2D renderer, into a window or an offscreen surface. Each
 * draw clears the target, cuts the list into runs of neighbours with equal state and sends a run
 * as one triangle batch. Pictures reach SDL as textures kept in a cache by source id, refreshed
 * when the source's version changes and dropped after long disuse. The frame counter dates the
 * cache entries, so it advances before a lookup. Pixels can be read back after drawing and written
 * out as a PNG.
 */
#include "platform/sdl_renderer.hpp"

#include "platform/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace platform {

namespace {

SDL_BlendMode sdl_blend(BlendMode b) {
    switch (b) {
        case BlendMode::add:
        case BlendMode::screen:  // the software renderer has no custom modes; add is the closest
            return SDL_BLENDMODE_ADD;
        case BlendMode::multiply:
            return SDL_BLENDMODE_MOD;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

SDL_Vertex vertex(const QuadCmd& q, int i) {
    SDL_Vertex v;
    v.position = {q.x[i], q.y[i]};
    v.color = {q.color[i].r, q.color[i].g, q.color[i].b, q.color[i].a};
    v.tex_coord = {q.u[i], q.v[i]};
    return v;
}

// Two unclipped quads match whatever their clip rectangles hold, so unused values there don't
// split a run.
bool same_clip(const QuadCmd& a, const QuadCmd& b) {
    if (a.has_clip != b.has_clip) return false;
    if (!a.has_clip) return true;
    return a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width &&
           a.clip.height == b.clip.height;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::for_window(SDL_Window* window, std::string* error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer);
    r->window_ = window;
    // The name follows the attempt, so it tells which of the two backends is in use; a reported
    // error is that of the software attempt.
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    r->name_ = "window";
    if (!r->renderer_) {
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        r->name_ = "window-software";
    }
    if (!r->renderer_) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height, std::string* error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer);
    // The software renderer draws straight into this surface, so target_ has to outlive renderer_.
    // If a later step fails, the destructor releases what was already made.
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->target_) {
        if (error) *error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
    r->name_ = "software";
    if (!r->renderer_) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    return r;
}

SdlRenderer::~SdlRenderer() {
    // Textures go before their renderer, since SDL_DestroyRenderer frees the remaining ones itself
    // and would leave these pointers dangling. The surface goes last. The window is not destroyed
    // here.
    for (auto& [id, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

int SdlRenderer::output_width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::output_height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Returns the picture's texture, uploading only when needed: a new version of equal size
// overwrites the texture in place, while a 64x64 picture that became 128x64 gets a new one. The
// renderer keeps ownership.
SDL_Texture* SdlRenderer::texture_for(const TextureSource* source, bool smoothing) {
    Cached& c = cache_[source->id()];
    c.last_frame = frame_;
    SDL_Surface* s = source->surface();
    if (c.texture && (c.version != source->version())) {
        if (c.w == s->w && c.h == s->h) {
            SDL_UpdateTexture(c.texture, nullptr, s->pixels, s->pitch);
            c.version = source->version();
        } else {
            SDL_DestroyTexture(c.texture);
            c.texture = nullptr;
        }
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        // The entry stays with a null texture, so the next lookup tries again.
        if (!c.texture) return nullptr;
        SDL_UpdateTexture(c.texture, nullptr, s->pixels, s->pitch);
        c.version = source->version();
        c.w = s->w;
        c.h = s->h;
    }
    // Set on each lookup, because smoothed and unsmoothed quads of one picture share the cached
    // texture.
    SDL_SetTextureScaleMode(c.texture, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return c.texture;
}

void SdlRenderer::purge_unused() {
    // Pictures not drawn for ten seconds give their upload back; a later draw uploads again.
    constexpr std::uint64_t k_idle_frames = 500;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry last used in frame 100 survives the sweep at 500 (400 idle) and goes at 750
        // (650 idle).
        if (frame_ - it->second.last_frame > k_idle_frames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::draw(const RenderSupport& list, Color clear) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);

    const auto& quads = list.quads();
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    verts.reserve(256);
    indices.reserve(384);
    std::size_t i = 0;
    // Only neighbours are merged, which keeps the list's drawing order: quads with pictures A, A,
    // B, A make three batches.
    while (i < quads.size()) {
        const QuadCmd& first = quads[i];
        std::size_t j = i;
        verts.clear();
        indices.clear();
        // One run: same picture, blend, filtering and clip.
        while (j < quads.size() && quads[j].source == first.source && quads[j].blend == first.blend &&
               quads[j].smoothing == first.smoothing && same_clip(quads[j], first)) {
            // Indices count from the run's first vertex: the second quad has base 4 and adds 4, 5,
            // 7, 4, 7, 6.
            int base = int(verts.size());
            for (int k = 0; k < 4; ++k) verts.push_back(vertex(quads[j], k));
            // Split along the top-left to bottom-right diagonal: SDL recognises such pairs as
            // rectangles and copies them texel for texel.
            const int idx[6] = {0, 1, 3, 0, 3, 2};
            for (int k : idx) indices.push_back(base + k);
            ++j;
        }
        SDL_Texture* tex = first.source ? texture_for(first.source, first.smoothing) : nullptr;
        if (first.has_clip) {
            SDL_Rect r{int(std::lround(first.clip.x)), int(std::lround(first.clip.y)),
                       int(std::lround(first.clip.width)), int(std::lround(first.clip.height))};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        // SDL takes the blend mode from the texture for textured geometry and from the renderer
        // for plain colour, so both are set.
        if (tex) SDL_SetTextureBlendMode(tex, sdl_blend(first.blend));
        SDL_SetRenderDrawBlendMode(renderer_, sdl_blend(first.blend));
        // A picture whose texture could not be made is skipped; with a null texture its quads
        // would appear as solid colour.
        if (!first.source || tex)
            SDL_RenderGeometry(renderer_, tex, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
        i = j;
    }
    if (frame_ % 250 == 0) purge_unused();
}

void SdlRenderer::present() {
    if (window_) SDL_RenderPresent(renderer_);
}

// Gives tightly packed RGBA rows, or an empty vector on failure. For a window, read between draw
// and present, as SDL leaves the back buffer undefined after presenting.
std::vector<std::uint8_t> SdlRenderer::read_pixels() {
    int w = output_width(), h = output_height();
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) return {};
    return px;
}

bool write_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
               std::string* error) {
    // A 64x64 image needs 16384 bytes; surplus bytes are ignored. An empty result from a failed
    // read_pixels ends here for any non-zero size.
    if (rgba.size() < std::size_t(width) * height * 4) {
        if (error) *error = "no pixels to write";
        return false;
    }
    // The surface borrows the caller's bytes without copying them, and freeing it leaves them
    // alone. The cast drops const only to suit SDL's signature; saving just reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0 && error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
    return rc == 0;
}

}  // namespace platform
