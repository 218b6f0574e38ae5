#pragma once

#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/canvas.hpp"

namespace assetgen {

// A picture for people: the page over a dark checkerboard (so light and transparent art
// both show) with a thin frame around every region.
Canvas contact_sheet(const Canvas& page, const std::vector<AtlasRegion>& regions);

}  // namespace assetgen

#include "tools/assetgen/game_data.hpp"

namespace assetgen {

// A few cards of the table composed from the card atlas as the plain card draws them (tint,
// frame, art, badges, digits, name and text), so that a person sees the pictures together.
Canvas card_samples(const Atlas& atlas, const GameData& data, bool english);

}  // namespace assetgen
