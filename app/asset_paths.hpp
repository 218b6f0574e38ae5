#pragma once
// Where a generated file lives. The language-dependent atlases of the Japanese build sit in a
// sibling tree "<asset_dir>_ja"; everything else is shared.
#include <string>

namespace app {

// "<dir>/image/<atlas>.xml", from the Japanese overlay when the build is Japanese and it has one.
std::string atlas_path(const std::string& asset_dir, bool english, const std::string& atlas);
// "<dir>/sound/<kind>/<name>.<ext>" for the first extension present (wav, ogg, mp3); wav when none is.
std::string sound_path(const std::string& asset_dir, const std::string& kind, const std::string& name);

}  // namespace app
