#pragma once
// What the battle set-up screen's files share: where its windows stand, in design pixels, its atlas,
// and the save's archive entries it reads and writes (the tutorial offer, the rating prompt).
#include "app/S_d.hpp"
#include "shell/reply_values.hpp"

#include <cstddef>

namespace shell::battling_layout {

inline constexpr const char* k_atlas = "asset_manager_1";
inline constexpr double k_centre_x = 240;
inline constexpr double k_centre_y = 378;
inline constexpr int k_cpu_count = 12;
inline constexpr int k_slots = 8;
inline constexpr double k_deck_row_y = 545;
inline constexpr double k_cpu_tile_scale = 0.72;

// Entry i of the save's archive, 0 when it is missing or not a number.
inline int archive_at(std::size_t i) {
    const nlohmann::json a = saved_list("archive");
    return i < a.size() ? int_value(a[i]).value_or(0) : 0;
}

// Entry i of the save's archive set to value; an archive too short for it is left as it is.
inline void save_archive(std::size_t i, int value) {
    nlohmann::json a = saved_list("archive");
    if (i >= a.size()) return;
    a[i] = value;
    app::S_d::save_data({{"archive", a}});
}

}  // namespace shell::battling_layout
