#pragma once

#include <vector>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// The embedded particle descriptions: "P_hikari" (the sparkle on a revealed card of the highest
// or lowest rarity), "P_kemuri" (the smoke over a defeated hero) and "P_star" (the star burst of
// the battle result), in the JSON form the platform's particle loader reads. Each names the
// picture it is drawn with ("hikari", "kemuri", "star" of the card and battle atlas).
std::vector<DescriptionEntry> particle_descriptions();

}  // namespace assetgen
