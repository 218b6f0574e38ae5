/*
 * Cuts the requested size into a grid of tiles, batches them into one frame, and derives the
 * scaled content size and the centred pivot from that grid.
 */
#include "shell/New_window_top.hpp"

#include "kit/New_window.hpp"
#include "kit/pictures.hpp"

namespace shell {

namespace {
constexpr double k_step = 48.5;
constexpr double k_tile = 50;
constexpr double k_scale = 0.8;
}  // namespace

New_window_top::New_window_top(int width, int height) {
    // The remainder is dropped, but one tile is the minimum: 320 by 40 gives 6 columns and 1 row.
    const int columns = std::max(1, width / 50), rows = std::max(1, height / 50);
    frame_ = std::make_shared<platform::MeshBatch>();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto tile = kit::picture("asset_manager", kit::window_tile_name("com1_window_", c, columns, r, rows));
            tile->set_position(k_step * c, k_step * r);
            frame_->add(*tile);
        }
    frame_->set_scale(k_scale);
    frame_->set_touchable(true);
    add_child(frame_);
    // Tiles advance by k_step and just the last counts in full: 6 columns give (48.5 * 5 + 50) *
    // 0.8 = 234.
    content_w_ = (k_step * (columns - 1) + k_tile) * k_scale;
    content_h_ = (k_step * (rows - 1) + k_tile) * k_scale;
    set_pivot(content_w_ / 2, content_h_ / 2);
}

}  // namespace shell
