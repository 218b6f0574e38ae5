/*
 * Fills a 480 by 800 screen with one background picture, repeated as tiles and gathered in a
 * single mesh batch.
 */
#include "shell/Empty_scene.hpp"

#include "kit/pictures.hpp"
#include "platform/mesh_batch.hpp"

namespace shell {

Empty_scene::Empty_scene(std::string mode) : mode_(std::move(mode)) {
    set_name("empty_" + mode_);
    auto back = std::make_shared<platform::MeshBatch>();
    auto tile = kit::picture("asset_manager_1", "battle_background");
    // The minimum of 1 keeps both loops advancing when the picture has no size.
    const double w = std::max(1.0, tile->width()), h = std::max(1.0, tile->height());
    for (double y = 0; y < 800; y += h)
        for (double x = 0; x < 480; x += w) {
            tile->set_position(x, y);
            back->add(*tile);
        }
    add_child(back);
}

}  // namespace shell
