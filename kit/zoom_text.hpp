#pragma once
// Filling the zoom's shared text fields. They are made at one size, for texts of up to eight
// short lines; a text whose lines wrap in the field's box would run out of its bottom, so such a
// text is set a size smaller, step by step, until it fits. A field's own format is remembered
// the first time the kit fills it, so a short text after a long one gets the full size back.
#include "platform/text_field.hpp"

#include <memory>
#include <string_view>

namespace kit {

// The smallest size a text is shrunk to, as a share of the field's own size; a text that does
// not fit even so stays at it (and runs out of the box) rather than becoming unreadable.
inline constexpr double k_zoom_text_min_share = 0.6;

void set_zoom_text(const std::shared_ptr<platform::TextField>& field, std::string_view text);

// Whether the field's laid-out text stays within its box.
bool text_fits(const platform::TextField& field);

}  // namespace kit
