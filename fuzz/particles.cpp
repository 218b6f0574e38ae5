// A particle description as an asset folder holds it (JSON text), read by the platform's reader and, when
// taken, run for a few seconds of frames from an emitter near the frame's corner and drawn through the
// software renderer, smoothed: the path that turns and scales pictures across the frame's edges.
#include "platform/particles.hpp"
#include "fuzz/support/check.hpp"
#include "platform/clock.hpp"
#include "platform/render_support.hpp"
#include "platform/soft_renderer.hpp"
#include "platform/texture.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto config = platform::parse_particle_config(text, &error);
    if (!config) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    static const auto texture =
        platform::Texture::from_source(platform::TextureSource::solid(6, 5, platform::Color{200, 120, 40, 255}));
    platform::Clock clock;
    auto system = platform::ParticleSystem::make(*config, texture, size);
    system->set_emitter(38, 2);
    clock.add(system);
    system->start(1.0);
    platform::SoftRenderer renderer(40, 30);
    for (int frame = 0; frame < 100; ++frame) {
        clock.advance_frame();
        if (frame % 10 != 9) continue;
        platform::RenderSupport quads;
        system->render(quads, platform::Matrix{}, 1.0);
        renderer.draw(quads, platform::Color{});
    }
    return 0;
}
