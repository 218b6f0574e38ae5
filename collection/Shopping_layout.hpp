#pragma once
// Where the shop's pieces stand, in design pixels: the few places the screen's rules name, and
// the layout inside the windows, which is the shop's own.
#include "platform/geometry.hpp"

namespace collection::shop_layout {

inline constexpr const char* k_menu = "asset_manager_1";
inline constexpr const char* k_cards = "asset_manager_2";

// Windows: size before the frame's 0.8, and centre.
inline constexpr platform::Point k_pack_window{245, 330};
inline constexpr platform::Point k_store_window{245, 330};
inline constexpr platform::Point k_video_window{245, 330};
inline constexpr platform::Point k_buy_corner{60, 660};
inline constexpr platform::Point k_get_corner{425, 660};
inline constexpr platform::Point k_kekka_window{245, 630};
inline constexpr platform::Point k_confirm_window{245, 360};
inline constexpr platform::Point k_filter_open{245, 324};
inline constexpr platform::Point k_filter_closed{100, 500};
inline constexpr platform::Point k_card_ryokai{240, 620};
// Small enough to stay clear of the NEW badge under the bottom row's middle card.
inline constexpr double k_card_ryokai_scale = 0.6;

// The veil: covers the stage from the top bar down to the menu bar.
inline constexpr double k_veil_x = -4, k_veil_y = 38, k_veil_w = 490, k_veil_h = 700;
inline constexpr double k_veil_pop = 0.5, k_veil_window = 0.7, k_veil_reveal = 0.9;

// The single-card view: the sprite, its bars, the folding front and the tile grid (card centres
// in front's space, which is the stage's once the view is open).
inline constexpr double k_single_y = 55;
inline constexpr double k_down_bar_y = 510;
inline constexpr double k_front_y = 265, k_front_pivot_y = 320;
inline constexpr double k_tile_x0 = 60, k_tile_dx = 120, k_tile_y0 = 242, k_tile_dy = 160;
// The page snapshot: 480 by 500 from this height of front down.
inline constexpr double k_snapshot_top = 100;

// The pack reveal's grid.
inline constexpr double k_pack_x0 = 100, k_pack_dx = 140, k_pack_y0 = 150, k_pack_dy = 175;

// The filter toggles' hit rectangles, in stage coordinates with the window open.
inline constexpr double k_colour_left = 57, k_colour_dx = 65, k_colour_top = 252, k_colour_bottom = 302;
inline constexpr double k_cost_left = 60, k_cost_dx = 46, k_cost_top = 340, k_cost_bottom = 380;
inline constexpr double k_colour_size = 50, k_cost_size = 40;

}  // namespace collection::shop_layout
