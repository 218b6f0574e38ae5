/*
 * Starts a text field at zero size and leaves its box to auto-sizing.
 */
#include "platform/label.hpp"

namespace platform {

Label::Label(std::shared_ptr<FontRegistry> fonts, std::string_view text, TextFormat format)
    : TextField(std::move(fonts), 0, 0, text, std::move(format)) {
    set_word_wrap(false);
    set_auto_size(true);
}

}  // namespace platform
