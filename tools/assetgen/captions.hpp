#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

struct Caption {
    std::string key;
    std::string japanese;
    std::string english;
};

// Texts of the title screen's first pictures, which must read right even before the caption
// tables exist (a fresh checkout builds the title screen from these).
const std::vector<Caption>& title_captions();

// The text of a text picture in the context's language, with the tables' conventions still in
// it ("_" a break, "@" a comma). Keys "message_<id>" come from the battle message table, the
// others from the caption tables. A key that no table holds gets a readable placeholder made
// from the key itself, and is noted in the report.
std::string caption_text(const PaintContext& context, const std::string& key);

// "w_tap_start" becomes "tap start": what a placeholder picture shows.
std::string placeholder_text(const std::string& key);

}  // namespace assetgen
