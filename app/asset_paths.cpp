/*
 * Builds atlas and sound paths by probing the disk at each call; the fallback path is returned
 * unchecked, so a missing file surfaces only when the path is used.
 */
#include "app/asset_paths.hpp"

#include <filesystem>

namespace app {

std::string atlas_path(const std::string& asset_dir, bool english, const std::string& atlas) {
    if (!english) {
        std::string ja = asset_dir + "_ja/image/" + atlas + ".xml";
        if (std::filesystem::exists(ja)) return ja;
    }
    return asset_dir + "/image/" + atlas + ".xml";
}

std::string sound_path(const std::string& asset_dir, const std::string& kind, const std::string& name) {
    std::string base = asset_dir + "/sound/" + kind + "/" + name;
    for (const char* ext : {".wav", ".ogg", ".mp3"})
        if (std::filesystem::exists(base + ext)) return base + ext;
    return base + ".wav";
}

}  // namespace app
