#pragma once
// A frozen copy of other objects' quads, drawn as one object: cheap to draw, tintable,
// nestable (adding a batch copies its quads).
#include "platform/display_object.hpp"

#include <optional>

namespace platform {

class MeshBatch : public DisplayObject {
public:
    // Copies what `object` draws now, placed by its own transform (or by `m` when given).
    void add(DisplayObject& object, const Matrix* m = nullptr);
    void clear() { quads_.clear(); }
    std::size_t num_quads() const { return quads_.size(); }

    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    // Unset: each copied quad keeps its own smoothing.
    void set_smoothing(std::optional<bool> s) { smoothing_ = s; }

protected:
    Rect local_rect() const override;
    void render_self(RenderSupport& out, const Matrix& m, double alpha) override;

private:
    std::vector<QuadCmd> quads_;
    Color color_{};
    std::optional<bool> smoothing_;
};

using MeshBatchPtr = std::shared_ptr<MeshBatch>;

}  // namespace platform
