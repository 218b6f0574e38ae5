// A picture fetched from the game server (the news' pictures): JPEG bytes as they came, read by the
// platform's JPEG loader. A refusal gives a reason; a picture that loads is within the loader's bounds.
#include "fuzz/support/check.hpp"
#include "platform/texture.hpp"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto picture =
        platform::TextureSource::load_jpeg(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!picture) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(picture->width() > 0 && picture->height() > 0);
    FUZZ_CHECK(picture->width() <= platform::TextureSource::k_max_jpeg_side &&
               picture->height() <= platform::TextureSource::k_max_jpeg_side);
    return 0;
}
