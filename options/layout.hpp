#pragma once
// Where the options screen puts its windows and the pieces in them, in design pixels. Window contents
// are placed from the window's top-left corner, in its own unscaled space (a window of W by H tiles'
// worth shows 0.8 of that).
#include "platform/geometry.hpp"

namespace options {

inline constexpr const char* k_menu = "asset_manager_1";

// Every window rests at the middle of the space between the header and the menu bar, and slides
// 200 px sideways in 0.5 s.
inline constexpr platform::Point k_rest{240, 372};
inline constexpr double k_travel = 200;
inline constexpr double k_slide_seconds = 0.5;

inline constexpr double k_title_y = 38;
inline constexpr double k_title_scale = 0.6;
inline constexpr double k_text_scale = 0.5;

// The top window and its two columns of entries.
inline constexpr int k_top_width = 550;
inline constexpr int k_top_height = 800;
inline constexpr double k_entry_dx = 104;
inline constexpr double k_entry_top = 120;
inline constexpr double k_entry_dy = 84;
inline constexpr double k_info_margin = 24;
inline constexpr double k_info_y = 540;
inline constexpr double k_message_y = 586;

// The list, glossary, details, share, ranking and replay windows.
inline constexpr int k_list_width = 550;
inline constexpr int k_list_height = 800;
inline constexpr double k_close_y = 580;
// The news details and the share window are wider: their pictures come at 0.81 of the server's
// 500-pixel width, inside a framed area.
inline constexpr int k_picture_window_width = 600;
inline constexpr int k_picture_area = 550;
inline constexpr double k_row_step = 120;

}  // namespace options
