/*
 * Builds a grid of tiles in one batch, flipping the odd ones by negating their scale.
 */
#include "kit/mirrored_tiles.hpp"

namespace kit {

void add_mirrored_tiles(platform::MeshBatch& batch, const std::function<platform::ImagePtr()>& make, double w, double h,
                        int columns, int rows) {
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            auto tile = make();
            tile->set_width(w);
            tile->set_height(h);
            double x = w * i, y = h * j;
            if (i % 2 == 1) {
                tile->set_scale_x(-tile->scale_x());
                // The flipped tile extends leftwards from its pivot, so the pivot moves one width
                // on: with w 100, column 1 sits at x 200 and covers 100 to 200.
                x += w;
            }
            if (j % 2 == 1) {
                tile->set_scale_y(-tile->scale_y());
                y += h;
            }
            tile->set_position(x, y);
            batch.add(*tile);
        }
}

}  // namespace kit
