/*
 * Turns a requested size into whole tiles, batches them into a frame and centres the window on it.
 * The frame is held apart from the child list, so content can be cleared and the same frame put
 * back underneath.
 */
#include "kit/New_window.hpp"

#include "kit/pictures.hpp"
#include "kit/watched.hpp"

namespace kit {

namespace {

constexpr int k_tile = 50;
constexpr int k_step = 49;  // neighbouring tiles overlap by a pixel
constexpr double k_frame_scale = 0.8;

char mark(int i, int count) {
    if (i == 0) return '0';
    return i == count - 1 ? '2' : '1';
}

}  // namespace

std::string window_tile_name(std::string_view prefix, int c, int columns, int r, int rows) {
    std::string name(prefix);
    name += mark(c, columns);
    name += '_';
    name += mark(r, rows);
    return name;
}

// Division drops the remainder, so the window comes out smaller than asked: 230 gives 4 columns,
// which span 3 * 49 + 50 = 197, or 157.6 once scaled. A size of zero or less gives no tiles.
New_window::New_window(std::int32_t width, std::int32_t height, std::string atlas, bool, std::string prefix)
    : atlas_(std::move(atlas)),
      prefix_(std::move(prefix)),
      columns_(width > 0 ? width / k_tile : 0),
      rows_(height > 0 ? height / k_tile : 0) {
    build_frame();
}

void New_window::build_frame() {
    frame_ = std::make_shared<platform::MeshBatch>();
    // The frame only shows: where no one watches the window is its contents alone.
    for (int c = 0; c < columns_ && watched(); ++c) {
        for (int r = 0; r < rows_; ++r) {
            auto tile = picture(atlas_, window_tile_name(prefix_, c, columns_, r, rows_));
            tile->set_position(k_step * c, k_step * r);
            frame_->add(*tile);
        }
    }
    frame_->set_scale(k_frame_scale);
    add_child(frame_);
    // Measured after scaling, because the pivot is in the window's own coordinates.
    set_pivot(frame_->width() / 2, frame_->height() / 2);
}

void New_window::reset() {
    remove_children();
    add_child(frame_);
}

void New_window::destroy() {
    remove_children();
}

}  // namespace kit
