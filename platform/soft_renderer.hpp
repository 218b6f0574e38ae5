#pragma once
// Our own CPU backend for headless frames: rasterises the quad list straight into an RGBA32
// buffer, reading pictures from their surfaces in place. It covers upright rectangles exactly as
// SDL's software renderer does and blends with the same integer maths, at a fraction of its cost
// (no texture uploads, no per-triangle set-up through SDL's command queue).
#include "platform/render_support.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class SoftRenderer : public Renderer {
public:
    // A frame of width x height pixels (negative sizes count as 0), drawn in horizontal bands by
    // up to `threads` threads. Bands split rows only, so each pixel still sees every quad in order:
    // the bytes are the same for any thread count.
    SoftRenderer(int width, int height, int threads = 1);
    ~SoftRenderer() override;

    int output_width() const override { return width_; }
    int output_height() const override { return height_; }
    // Same quads, same bytes: nothing depends on timing, threads or earlier frames.
    void draw(const RenderSupport& quads, Color clear) override;
    std::vector<std::uint8_t> read_pixels() override;

    // The last frame in place, row by row: each word holds one pixel's R, G, B, A bytes in memory order.
    const std::vector<std::uint32_t>& frame() const { return pixels_; }

private:
    // Per-quad tables (where each column and row of an upright quad samples), one set per band,
    // kept between quads.
    struct Scratch;
    // Draws the part of q in rows [row0, row1).
    void draw_quad(const QuadCmd& q, Scratch& scratch, int row0, int row1);

    int width_ = 0;
    int height_ = 0;
    int threads_ = 1;
    std::vector<std::uint32_t> pixels_;
    std::vector<Scratch> scratch_;
};

}  // namespace platform
