/*
 * Empties the registries and drops both money displays before disposing the container itself; a
 * repeated call does nothing.
 */
#include "kit/New_Sprite.hpp"

namespace kit {

void New_Sprite::dispose() {
    if (disposed()) return;
    sprite_A.clear();
    image_A.clear();
    window_A.clear();
    button_A.clear();
    mesh_A.clear();
    menu_button_A.clear();
    right_number_A.clear();
    quad_A.clear();
    number_money.reset();
    number_apple.reset();
    platform::Container::dispose();
}

}  // namespace kit
