#pragma once
// What the display tree hands the renderer: textured quads in device pixels, in drawing order.
#include "platform/geometry.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class DisplayObject;
class TextureSource;

// `auto_` takes the blend mode of the parent (normal at the root).
enum class BlendMode { auto_, normal, add, multiply, screen };

struct QuadCmd {
    const TextureSource* source = nullptr;  // null: untextured (colour only)
    std::array<float, 4> x{}, y{};          // corners: top-left, top-right, bottom-left, bottom-right
    std::array<float, 4> u{}, v{};          // normalised texture coordinates
    std::array<Color, 4> color{};
    BlendMode blend = BlendMode::normal;
    bool smoothing = true;
    bool has_clip = false;
    Rect clip;  // device pixels, when has_clip
};

// One object's share of the collected quads, its subtree's included: [first, last) in drawing order.
struct DrawnRange {
    const DisplayObject* object = nullptr;
    std::size_t first = 0;
    std::size_t last = 0;
};

// Collects the frame's quads; a backend then draws the list in one pass.
class RenderSupport {
public:
    void clear() {
        quads_.clear();
        ranges_.clear();
    }
    void push(QuadCmd q) {
        if (current_clip) {
            q.has_clip = true;
            q.clip = *current_clip;
        }
        quads_.push_back(q);
    }
    const std::vector<QuadCmd>& quads() const { return quads_; }
    std::size_t size() const { return quads_.size(); }
    // The blend mode in force while a subtree is collected.
    BlendMode current_blend = BlendMode::normal;
    // The clip rectangle in force (device pixels), if any.
    std::optional<Rect> current_clip;

    // Builds a quad for the local rectangle (lx, ly, w, h) mapped through m, sampling `uv`
    // (normalised) of `source`.
    static QuadCmd make_quad(const Matrix& m, Rect local, const TextureSource* source, Rect uv, Color color,
                             BlendMode blend, bool smoothing);

    // While tracing, every object that draws notes the quads it pushed, so that a check can tell which
    // piece of the tree each quad came from (children are noted before their parents).
    void set_tracing(bool on) { tracing_ = on; }
    bool tracing() const { return tracing_; }
    void note(const DisplayObject& object, std::size_t first) { ranges_.push_back({&object, first, quads_.size()}); }
    const std::vector<DrawnRange>& ranges() const { return ranges_; }

private:
    std::vector<QuadCmd> quads_;
    std::vector<DrawnRange> ranges_;
    bool tracing_ = false;
};

// A drawing backend: the window's accelerated renderer, an offscreen software one, or nothing.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int output_width() const = 0;
    virtual int output_height() const = 0;
    // Draws the collected quads over a cleared frame.
    virtual void draw(const RenderSupport& quads, Color clear) = 0;
    virtual void present() {}
    // RGBA pixels of the last drawn frame, row by row; empty when the backend keeps none.
    virtual std::vector<std::uint8_t> read_pixels() { return {}; }
    // Forgets cached uploads of a source that is gone.
    virtual void release(std::uint64_t source_id) {}
};

}  // namespace platform
