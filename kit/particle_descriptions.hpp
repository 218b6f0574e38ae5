#pragma once
// The particle descriptions the game embeds (the generated asset/embed/P_*.json), by name. The
// start-up loads them once; until it has, the sparkle of a revealed card falls back to a
// description of the kit's own, so that a card never fails to shine for want of a file.
#include <optional>
#include <string>
#include <string_view>

namespace kit {

void register_particle_description(std::string name, std::string json);
// Registers every <asset_dir>/embed/P_*.json; returns how many were read.
int load_particle_descriptions(const std::string& asset_dir);
// The registered text, or the kit's own for "P_hikari"; nullopt for an unknown name.
std::optional<std::string> particle_description(std::string_view name);

// The kit's own sparkle over a revealed card of the highest or lowest rarity (picture "hikari").
std::string_view P_hikari();

}  // namespace kit
