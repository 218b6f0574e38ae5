#pragma once

#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/canvas.hpp"

namespace assetgen {

// A picture for people: the page over a dark checkerboard (so light and transparent art
// both show) with a thin frame around every region.
Canvas contact_sheet(const Canvas& page, const std::vector<AtlasRegion>& regions);

} // namespace assetgen
