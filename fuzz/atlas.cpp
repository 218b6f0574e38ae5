// An asset folder's atlas: its XML description and its PNG picture, loaded as the game loads them and
// drawn through the hue filter and the software renderer, rotated, smoothed and across the frame's
// edges. Input: two bytes of the XML's length (little-endian, cut to what is there), the XML, then the
// picture's bytes (written as atlas.png beside it).
#include "fuzz/support/check.hpp"
#include "fuzz/support/temp_dir.hpp"
#include "platform/asset_manager.hpp"
#include "platform/hue_filter.hpp"
#include "platform/image.hpp"
#include "platform/render_support.hpp"
#include "platform/soft_renderer.hpp"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

std::filesystem::path g_dir;

void write(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz_support::DirGuard guard{fuzz_support::own_dir("atlas")};
    g_dir = guard.dir;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t xml_size = std::min<std::size_t>(data[0] | (data[1] << 8), rest.size());
    write(g_dir / "atlas.xml", rest.substr(0, xml_size));
    write(g_dir / "atlas.png", rest.substr(xml_size));

    platform::AssetManager manager("fuzz");
    std::string error;
    if (!manager.load_atlas((g_dir / "atlas.xml").string(), &error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(manager.get_texture_names("").empty(), "a refused atlas left pictures: %s", error.c_str());
        return 0;
    }
    // Every picture drawn as the game draws pictures: plain, turned and smoothed over the edge, and
    // through a hue filter (which turns the region's pixels on the CPU).
    auto cache = std::make_shared<platform::HueCache>(1u << 20);
    platform::SoftRenderer renderer(40, 30);
    int drawn = 0;
    for (const platform::TexturePtr& texture : manager.get_textures("")) {
        if (++drawn > 12) break;
        const auto& r = texture->region();
        FUZZ_CHECK(r.x >= 0 && r.y >= 0 && r.x + r.width <= texture->source()->width() + 1e-9 &&
                   r.y + r.height <= texture->source()->height() + 1e-9);
        platform::RenderSupport quads;
        auto image = platform::Image::make(texture);
        image->set_smoothing(drawn % 2 == 0);
        for (double turn : {0.0, 0.7, -2.5}) {
            image->set_rotation(turn);
            image->set_x(turn * 13 - 10);
            image->set_y(25 - turn * 7);
            image->set_filter(turn == 0.7 ? std::make_shared<platform::HueFilter>(0.4, cache) : nullptr);
            image->render(quads, platform::Matrix{}, 1.0);
        }
        renderer.draw(quads, platform::Color{});
    }
    return 0;
}
