#pragma once

#include <filesystem>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/outcome.hpp"

namespace assetgen {

// RGBA PNG with straight alpha. The encoder writes no time stamp, so equal canvases give
// equal files.
Outcome write_png(const Canvas& canvas, const std::filesystem::path& path);

// Reads any picture SDL2_image knows back into a canvas; an empty canvas when it cannot.
Canvas read_png(const std::filesystem::path& path);

}  // namespace assetgen
