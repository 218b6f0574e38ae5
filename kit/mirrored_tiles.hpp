#pragma once
// A screen's ground of repeated tiles, one batch: every tile stretched to w by h, and the odd
// columns and rows mirrored within their own area, so that the seams match.
#include "platform/image.hpp"
#include "platform/mesh_batch.hpp"

#include <functional>

namespace kit {

// `tile` makes one picture with its pivot at its top-left corner.
void add_mirrored_tiles(platform::MeshBatch& batch, const std::function<platform::ImagePtr()>& tile, double w, double h,
                        int columns = 5, int rows = 5);

}  // namespace kit
