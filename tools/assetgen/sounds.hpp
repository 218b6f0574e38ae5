#pragma once

#include <vector>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// The 50 effects the battle and menus play, the three of the title screen, and the music
// "title", "menu" and "battle" (each a loop of about 12 s).
std::vector<SoundEntry> game_sounds();

// The 50 names of the sound manager's effect list, in its order.
const std::vector<std::string>& effect_sound_names();

}  // namespace assetgen
