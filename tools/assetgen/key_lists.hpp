#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/game_data.hpp"

namespace assetgen {

// Which text pictures each atlas holds. The title screens draw theirs from the word and text
// atlases, the menus from the menu atlas and the battle from the card and battle atlas; the
// common button labels live in all of them. The lists name what the screens draw; every other
// key of the caption tables goes to the menu atlas, so nothing the tables hold is left out.
struct CaptionPlacement {
    std::vector<std::string> word_3;
    std::vector<std::string> text_3;
    std::vector<std::string> tex_1;
    std::vector<std::string> tex_2;  // including the battle messages
};
CaptionPlacement place_captions(const GameData& data);

// Keys of the battle message pictures: every id of the table and those the battle shows.
std::vector<std::string> message_keys(const GameData& data);

}  // namespace assetgen
