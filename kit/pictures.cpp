#include "kit/pictures.hpp"

#include "kit/watched.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "platform/asset_manager.hpp"

#include <string>

namespace kit {

// Where no one watches, a picture is only ever drawn by no one: the pictures built there stay empty (they measure
// 0, as a missing one does) and nothing is looked up. What the rules time by pictures (an effect's frames) asks
// the asset managers themselves.
platform::TexturePtr find_texture(std::string_view manager, std::string_view key) {
    if (!watched()) return nullptr;
    auto am = app::G_d::asset_manager_by_name(manager);
    return am ? am->get_texture(key) : nullptr;
}

bool has_texture(std::string_view manager, std::string_view key) {
    auto am = app::G_d::asset_manager_by_name(manager);
    return am && am->has_texture(key);
}

platform::TexturePtr texture_of(std::string_view manager, std::string_view key) {
    if (!watched()) return nullptr;
    auto t = find_texture(manager, key);
    if (!t) app::S_d::add_trace("no picture " + std::string(key) + " in " + std::string(manager));
    return t;
}

platform::ImagePtr picture(std::string_view manager, std::string_view key, bool centred) {
    auto image = platform::Image::make(texture_of(manager, key));
    if (centred) align_center(*image);
    return image;
}

void align_center(platform::Image& image) {
    image.set_pivot(image.local_width() / 2, image.local_height() / 2);
}

void setting(platform::DisplayObject& object, double x, double y) {
    object.set_position(x, y);
}

void setting(platform::DisplayObject& object, double x, double y, double scale_x, double scale_y) {
    object.set_position(x, y);
    object.set_scale_x(scale_x);
    object.set_scale_y(scale_y);
}

}  // namespace kit
