#pragma once
// The bar across the top of the menu scenes (the battle set-up screen, the shop, the options): the player's
// name and rating on the left, the gold and the crystals on the right, each on its plate with its icon. The
// counts are the scene's number_money and number_apple, for the scene to update.
#include "kit/Mozi.hpp"
#include "kit/New_Sprite.hpp"

#include <cstdint>
#include <string>

namespace kit {

// Adds the bar to the scene and returns the name line (its text is "name[rating]").
MoziPtr add_status_bar(New_Sprite& scene, const std::string& name, std::int64_t rate, std::int32_t money,
                       std::int32_t apple);
// The name line's text.
std::string status_name(const std::string& name, std::int64_t rate);

}  // namespace kit
