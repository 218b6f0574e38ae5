#pragma once
// The effect text of a zoomed card, from its skill numbers: a line of keywords, the sentences,
// and a split into two pages of at most eight lines' worth (the zoom cross-fades the pages).
#include "app/tables.hpp"

#include <string>
#include <vector>

namespace kit {

struct EffectPages {
    std::string page1;
    std::string page2;
    bool operator==(const EffectPages&) const = default;
};

// Reads the skill table only; the skill list is taken by value, so the caller's list (a card
// row, a board piece's skills) is never changed. Skill numbers outside the table read as an
// empty sentence rather than failing.
EffectPages compose_effect_text(std::vector<int> skills, const app::Table& skill_data, bool english);

// Text length as the layout counts it: UTF-16 code units.
std::size_t utf16_length(std::string_view text);

}  // namespace kit
