#pragma once
// The embedded fonts the kit's texts draw with: those the start-up registered in G_d, or, before
// it has, an empty registry (such texts draw nothing until made again).
#include "platform/font.hpp"

#include <memory>

namespace kit {

std::shared_ptr<platform::FontRegistry> kit_fonts();

}  // namespace kit
