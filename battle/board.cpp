/*
 * Finds named parts of the battle scene through B_d::total_sprite. While no scene is set, the
 * lookups return null instead of failing, so callers must test the result.
 */
#include "battle/board.hpp"

#include "battle/B_d.hpp"

namespace battle::board {

// The same lookup as sprite(), so both names find the same object.
std::shared_ptr<kit::New_Sprite> layer(std::string_view name) {
    return sprite(name);
}

Board_imagePtr image(std::string_view name) {
    return B_d::total_sprite ? B_d::total_sprite->s_image<Board_image>(name) : nullptr;
}

std::shared_ptr<platform::MeshBatch> mesh(std::string_view name) {
    return B_d::total_sprite ? B_d::total_sprite->s_mesh(name) : nullptr;
}

std::shared_ptr<kit::Right_number> right_number(std::string_view name) {
    return B_d::total_sprite ? B_d::total_sprite->s_right_number(name) : nullptr;
}

std::shared_ptr<kit::New_Sprite> sprite(std::string_view name) {
    return B_d::total_sprite ? B_d::total_sprite->s_sprite(name) : nullptr;
}

std::shared_ptr<platform::DisplayObject> button(std::string_view name) {
    // Asked for as the base display type, so the caller gets no more specific button type from
    // here.
    return B_d::total_sprite ? B_d::total_sprite->s_button<platform::DisplayObject>(name) : nullptr;
}

}  // namespace battle::board
