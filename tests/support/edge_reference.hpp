#pragma once
// A frame's edges must cut quads, never move their pixels: the quads drawn into a width x height
// frame and the same quads drawn into a frame `margin` pixels larger on every side agree on every
// pixel of the smaller frame. A span that runs past its row lands its extra pixels at the start of
// the next row (or past the buffer on the last rows), where the larger frame has none.
#include "platform/render_support.hpp"
#include "platform/soft_renderer.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace test_support {

struct EdgeMismatch {
    int count = 0;      // pixels that differ by more than the tolerance
    std::string first;  // the first of them: where, and both frames' bytes
};

// Corners are first put on a grid of 1/256 pixel, so that moving them by the margin is exact in
// float. Channels may differ by `tolerance`: a span cut by the frame starts its texture stepping at
// another pixel, which can move a bilinear weight by one step.
inline EdgeMismatch compare_with_larger_frame(const platform::RenderSupport& list, int width, int height,
                                              int margin = 64, int tolerance = 2,
                                              platform::Color clear = {0, 0, 0, 0}) {
    platform::RenderSupport on_grid, shifted;
    const auto grid = [](float v) { return std::round(v * 256.0f) / 256.0f; };
    for (platform::QuadCmd q : list.quads()) {
        for (int i = 0; i < 4; ++i) {
            q.x[i] = grid(q.x[i]);
            q.y[i] = grid(q.y[i]);
        }
        on_grid.push(q);
        for (int i = 0; i < 4; ++i) {
            q.x[i] += float(margin);
            q.y[i] += float(margin);
        }
        q.clip.x += margin;
        q.clip.y += margin;
        shifted.push(q);
    }
    platform::SoftRenderer cut(width, height), whole(width + 2 * margin, height + 2 * margin);
    cut.draw(on_grid, clear);
    whole.draw(shifted, clear);
    const std::vector<std::uint8_t> a = cut.read_pixels(), b = whole.read_pixels();
    EdgeMismatch out;
    const int whole_width = width + 2 * margin;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(y) * width + x) * 4;
            const std::size_t j = (std::size_t(y + margin) * whole_width + x + margin) * 4;
            bool same = true;
            for (int c = 0; c < 4; ++c) same = same && std::abs(int(a[i + c]) - int(b[j + c])) <= tolerance;
            if (same) continue;
            if (out.count++ == 0) {
                out.first = "at " + std::to_string(x) + "," + std::to_string(y) + ": cut";
                for (int c = 0; c < 4; ++c) out.first += " " + std::to_string(a[i + c]);
                out.first += ", whole";
                for (int c = 0; c < 4; ++c) out.first += " " + std::to_string(b[j + c]);
            }
        }
    return out;
}

}  // namespace test_support
