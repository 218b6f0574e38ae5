/*
 * Keeps JSON texts by name in one map shared by the whole process. The loader fills it from disk
 * through the register function. A lookup tries the map first and the built-in text second, so a
 * loaded file of the same name wins over the built-in one.
 */
#include "kit/particle_descriptions.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace kit {

namespace {

// Built on first use, so a registration made during static initialisation finds it ready;
// std::less<> lets find take a string_view without making a string.
std::map<std::string, std::string, std::less<>>& registry() {
    static std::map<std::string, std::string, std::less<>> r;
    return r;
}

}  // namespace

void register_particle_description(std::string name, std::string json) {
    // A name registered twice keeps the later text.
    registry()[std::move(name)] = std::move(json);
}

int load_particle_descriptions(const std::string& asset_dir) {
    namespace fs = std::filesystem;
    // With an error code, a missing embed directory gives an empty loop and a result of 0 instead
    // of an exception.
    std::error_code ec;
    int read = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(asset_dir) / "embed", ec)) {
        const fs::path& p = entry.path();
        if (p.extension() != ".json" || p.stem().string().rfind("P_", 0) != 0) continue;
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Set when the file could not be opened; it is then neither registered nor counted.
        if (!in) continue;
        register_particle_description(p.stem().string(), text.str());
        ++read;
    }
    return read;
}

std::optional<std::string> particle_description(std::string_view name) {
    auto& r = registry();
    if (auto it = r.find(name); it != r.end()) return it->second;
    if (name == "P_hikari") return std::string(P_hikari());
    return std::nullopt;
}

std::string_view P_hikari() {
    // Slow, small glints spread over the card's face, fading as they drift up.
    return R"({
        "texture": "hikari",
        "source_x_variance": 80, "source_y_variance": 115,
        "max_particles": 24, "lifespan": 1.2, "lifespan_variance": 0.4,
        "start_size": 26, "start_size_variance": 8, "end_size": 4, "end_size_variance": 2,
        "emit_angle": 270, "emit_angle_variance": 30, "speed": 18, "speed_variance": 8,
        "start_color": {"r": 1, "g": 1, "b": 0.85, "a": 1},
        "end_color": {"r": 1, "g": 0.95, "b": 0.6, "a": 0},
        "start_rotation": 0, "start_rotation_variance": 90, "end_rotation": 180,
        "blend": "add"
    })";
}

}  // namespace kit
