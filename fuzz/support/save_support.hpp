#pragma once
// What the targets of the save store share: the player whose first save they start from, and the
// store's three slot texts (equal texts are equal values, and comparing texts costs no decoding).
#include "app/save_store.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fuzz_support {

inline app::Registration fuzz_player() {
    return {.id = "Q2w3E4", .player_name = "Fuzz", .starter = std::vector<int>(8, 2), .english = true};
}

inline std::array<std::optional<std::string>, 3> slot_texts() {
    return {app::save_store::slot_text(app::SaveSlot::one), app::save_store::slot_text(app::SaveSlot::two),
            app::save_store::slot_text(app::SaveSlot::none)};
}

}  // namespace fuzz_support
