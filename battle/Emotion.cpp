#include "battle/Emotion.hpp"

#include "app/S_d.hpp"
#include "battle/board_image.hpp"

namespace battle {

Emotion::Emotion(const std::string& name) : stamp(name) {
    set_name(name);
    add_child(board_picture("emotion_hukidasi"));
    auto face = board_picture("emotion_" + name);
    face->set_y(-10);
    add_child(face);
    set_scale(0.8);
    // Placed by its bottom-left corner, so that it stands on the hero's place.
    const auto box = bounds_in(this);
    set_pivot(box.x, box.y + box.height);
    set_touchable(false);
}

Emotion_button::Emotion_button(const std::string& name) : stamp(name) {
    set_name("button_" + name);
    add_child(board_picture("emotion_waku"));
    if (app::S_d::tutorial()) {
        auto next = board_picture("w_next");
        next->set_scale(0.8);
        add_child(next);
    } else {
        add_child(board_picture("emotion_" + name));
    }
    set_scale(0.8);
    // The pivot is half the size measured at that scale, so the button's face lies up and to the left of
    // the point it is put on: at the opener's place (475, 795) in the screen's corner it shows whole, and
    // each button covers the band of the palette's touch areas that ends at its point.
    set_pivot(width() / 2, height() / 2);
}

}  // namespace battle
