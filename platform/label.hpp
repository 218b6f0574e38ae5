#pragma once
// A line of text whose box follows its text: a text field that never wraps (explicit
// breaks still start new lines) and sizes itself to what it shows plus the gutter.
#include "platform/text_field.hpp"

namespace platform {

class Label : public TextField {
public:
    Label(std::shared_ptr<FontRegistry> fonts, std::string_view text = {}, TextFormat format = {});
    static std::shared_ptr<Label> make(std::shared_ptr<FontRegistry> fonts, std::string_view text = {},
                                       TextFormat format = {}) {
        return std::make_shared<Label>(std::move(fonts), text, std::move(format));
    }
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace platform
