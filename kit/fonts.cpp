/*
 * Hands out the registered fonts, or a fresh empty registry per call.
 */
#include "kit/fonts.hpp"

#include "app/G_d.hpp"

namespace kit {

std::shared_ptr<platform::FontRegistry> kit_fonts() {
    auto fonts = app::G_d::fonts();
    return fonts ? fonts : std::make_shared<platform::FontRegistry>();
}

}  // namespace kit
