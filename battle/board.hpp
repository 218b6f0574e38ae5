#pragma once
// Lookups of the board's named objects, made by B_d::init. Each gives null when the board or
// the object is missing (before init, after the battle end), so callers test before use.
#include "battle/board_image.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/Right_number.hpp"
#include "platform/mesh_batch.hpp"

#include <memory>
#include <string_view>

namespace battle::board {

// The eighteen layers, bottom to top.
inline constexpr std::string_view k_layers[18] = {
    "back_ground", "battle_message", "mana_and_soul", "selectable", "gem",  "turn_end", "field",   "deck",   "used",
    "hand",        "now_using",      "effect",        "arrow",      "time", "message",  "emotion", "option", "taizi"};

std::shared_ptr<kit::New_Sprite> layer(std::string_view name);
Board_imagePtr image(std::string_view name);
std::shared_ptr<platform::MeshBatch> mesh(std::string_view name);
std::shared_ptr<kit::Right_number> right_number(std::string_view name);
std::shared_ptr<kit::New_Sprite> sprite(std::string_view name);
std::shared_ptr<platform::DisplayObject> button(std::string_view name);

}  // namespace battle::board
