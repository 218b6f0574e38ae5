#pragma once
// The framed window that dialogs, lists and panels are built in: 50-px tiles from an atlas,
// overlapping by a pixel, batched and drawn at 0.8. A window placed at a point is centred on
// it; content goes on top of the frame in the window's own, unscaled coordinates.
#include "platform/display_object.hpp"
#include "platform/mesh_batch.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kit {

// The tile of column c of n (and likewise row r of m): mark 0 first, 2 last, 1 between;
// with a single column the first mark wins.
std::string window_tile_name(std::string_view prefix, int c, int columns, int r, int rows);

class New_window : public platform::Container {
public:
    // The render flag is part of the callers' signature and has no effect.
    New_window(std::int32_t width, std::int32_t height, std::string atlas = "asset_manager_1", bool render = false,
               std::string prefix = "com_window_");

    // Removes the content and keeps the frame.
    void reset();
    // Removes everything, the frame included.
    void destroy();

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const platform::MeshBatchPtr& frame() const { return frame_; }

private:
    void build_frame();

    std::string atlas_;
    std::string prefix_;
    int columns_;
    int rows_;
    platform::MeshBatchPtr frame_;
};

using New_windowPtr = std::shared_ptr<New_window>;

}  // namespace kit
