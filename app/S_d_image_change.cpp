/*
 * Swaps the picture of an existing image for a named texture of a named asset manager. A missing
 * manager and a missing texture end the same way, with a trace line and the image untouched.
 * Otherwise the size follows the new texture, and the scale is then set again.
 */
#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "platform/asset_manager.hpp"
#include "platform/image.hpp"

namespace app {

void S_d::image_change(const std::shared_ptr<platform::Image>& image, std::string_view manager_name,
                       std::string_view texture_name, double scale_x, double scale_y) {
    if (!image) return;
    auto manager = G_d::asset_manager_by_name(manager_name);
    auto texture = manager ? manager->get_texture(std::string(texture_name)) : nullptr;
    if (!texture) {
        add_trace("image_change: no picture " + std::string(texture_name) + " in " + std::string(manager_name));
        return;
    }
    const double old_sx = image->scale_x(), old_sy = image->scale_y();
    const bool centred_x = image->pivot_x() != 0, centred_y = image->pivot_y() != 0;
    image->set_texture(texture);
    // The old scale is read before this reset, or the branch for -1 would restore 1.
    image->set_scale(1);
    image->readjust_size();
    // Any nonzero pivot counts as centred and moves to the new middle: a texture 80 wide gives 40.
    // A zero pivot stays.
    if (centred_x) image->set_pivot_x(texture->width() / 2);
    if (centred_y) image->set_pivot_y(texture->height() / 2);
    if (scale_x != -1) {
        image->set_scale_x(scale_x);
        image->set_scale_y(scale_y);
    } else {
        image->set_scale_x(old_sx);
        image->set_scale_y(old_sy);
    }
}

}  // namespace app
