#pragma once
// The glossary's scrolling text area: a text field as tall as its text, in a clipped viewport that the
// player drags up and down. A new text starts at the top.
#include "platform/clock.hpp"
#include "platform/scroll_container.hpp"
#include "platform/text_field.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace options {

class Scroll_text : public platform::ScrollContainer {
public:
    Scroll_text(double width, double height, platform::TextFormat format, platform::Clock* clock);

    void set_text(std::string_view text);
    const std::string& text() const { return field_->text(); }
    const platform::TextFieldPtr& field() const { return field_; }

private:
    platform::TextFieldPtr field_;
};

}  // namespace options
