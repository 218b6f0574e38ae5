#pragma once
// A one-line label in an embedded font: white with a black outline (the shadow of the original
// controls, distance 0 and a strong 3-px blur, reads as exactly that). The title screen's
// version and ID lines.
#include "platform/label.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace kit {

// The format New_label draws with.
platform::TextFormat label_format(std::string_view font, double size);

class New_label : public platform::Label {
public:
    // Fonts come from G_d; before the start-up registers them nothing is drawn.
    New_label(std::string_view text, std::string_view font, double size);
};

using New_labelPtr = std::shared_ptr<New_label>;

}  // namespace kit
