#pragma once
// Renderer backends on SDL2's 2D renderer: the window's (accelerated when available) and an
// offscreen software one for headless screenshots. Both draw affine quads as triangles.
#include "platform/render_support.hpp"

#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class SdlRenderer : public Renderer {
public:
    // On a window: accelerated if possible, else software.
    static std::unique_ptr<SdlRenderer> for_window(SDL_Window* window, std::string* error = nullptr);
    // Offscreen, software, into a surface of the given size.
    static std::unique_ptr<SdlRenderer> offscreen(int width, int height, std::string* error = nullptr);
    ~SdlRenderer() override;

    int output_width() const override;
    int output_height() const override;
    void draw(const RenderSupport& quads, Color clear) override;
    void present() override;
    std::vector<std::uint8_t> read_pixels() override;
    const std::string& backend_name() const { return name_; }

private:
    SdlRenderer() = default;
    SDL_Texture* texture_for(const TextureSource* source, bool smoothing);
    void purge_unused();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen only
    std::string name_;
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t last_frame = 0;
        int w = 0, h = 0;
    };
    std::unordered_map<std::uint64_t, Cached> cache_;
    std::uint64_t frame_ = 0;
};

// Draws nothing: for headless runs without a screenshot, and tests.
class NullRenderer : public Renderer {
public:
    NullRenderer(int w, int h) : w_(w), h_(h) {}
    int output_width() const override { return w_; }
    int output_height() const override { return h_; }
    void draw(const RenderSupport& quads, Color clear) override { last_quads_ = quads.size(); }
    std::size_t last_quads() const { return last_quads_; }

private:
    int w_, h_;
    std::size_t last_quads_ = 0;
};

// Writes RGBA rows as a PNG file.
bool write_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
               std::string* error = nullptr);

}  // namespace platform
