/*
 * Builds board pictures from atlas textures and exchanges them in place, centring after each
 * change of texture.
 */
#include "battle/board_image.hpp"

#include "kit/pictures.hpp"

namespace battle {

Board_imagePtr board_picture(std::string_view key, std::string_view manager) {
    auto image = std::make_shared<Board_image>(kit::texture_of(manager, key));
    kit::align_center(*image);
    return image;
}

void rest_scale(Board_image& image, double scale) {
    image.set_scale(scale);
    image.default_scale = scale;
}

// The size is readjusted before centring, because the centre depends on it. The resting scale of a
// Board_image is left alone.
void swap_picture(platform::Image& image, std::string_view key, std::string_view manager) {
    image.set_texture(kit::texture_of(manager, key));
    image.readjust_size();
    kit::align_center(image);
}

}  // namespace battle
