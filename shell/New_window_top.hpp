#pragma once
// The title screen's window: a frame of 50-pixel tiles of the title atlas, overlapping by 1.5 pixels,
// batched and drawn at 0.8, with its pivot at its centre. Content goes on top in the window's own
// coordinates, from (0, 0) at the frame's top-left corner to (content_width, content_height).
#include "platform/display_object.hpp"
#include "platform/mesh_batch.hpp"

#include <memory>

namespace shell {

class New_window_top : public platform::Container {
public:
    New_window_top(int width, int height);

    double content_width() const { return content_w_; }
    double content_height() const { return content_h_; }
    const platform::MeshBatchPtr& frame() const { return frame_; }

private:
    platform::MeshBatchPtr frame_;
    double content_w_ = 0;
    double content_h_ = 0;
};

using New_window_topPtr = std::shared_ptr<New_window_top>;

}  // namespace shell
