#pragma once
// Pictures by key from the asset managers of G_d, named as the game names them
// ("asset_manager", "asset_manager_1", "asset_manager_2"), and the small placing helper
// that the scenes use on every kind of display object.
#include "platform/display_object.hpp"
#include "platform/image.hpp"
#include "platform/texture.hpp"

#include <string_view>

namespace kit {

// Null (and a trace line) when the manager or the picture is missing.
platform::TexturePtr texture_of(std::string_view manager, std::string_view key);
// Quiet lookup, for callers that have a fallback of their own.
platform::TexturePtr find_texture(std::string_view manager, std::string_view key);
bool has_texture(std::string_view manager, std::string_view key);

// An image of the picture; centred puts its pivot at the picture's centre. A missing picture
// gives an empty image (it draws nothing and measures 0), so a screen with a gap in its atlas
// still builds.
platform::ImagePtr picture(std::string_view manager, std::string_view key, bool centred = false);
// Puts the pivot of an existing image at its picture's centre.
void align_center(platform::Image& image);

// Position, and when given, the scale.
void setting(platform::DisplayObject& object, double x, double y);
void setting(platform::DisplayObject& object, double x, double y, double scale_x, double scale_y);

}  // namespace kit
