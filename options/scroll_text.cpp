#include "options/scroll_text.hpp"

#include "kit/fonts.hpp"

namespace options {

Scroll_text::Scroll_text(double width, double height, platform::TextFormat format, platform::Clock* clock)
    : platform::ScrollContainer(width, height, clock) {
    set_horizontal_enabled(false);
    field_ = platform::TextField::make(kit::kit_fonts(), width, 1, "", std::move(format));
    field_->set_touchable(false);
    content().add_child(field_);
}

void Scroll_text::set_text(std::string_view text) {
    field_->set_box_size(view_width(), 1);
    field_->set_text(text);
    // The box follows the text's height, so the viewport scrolls over all of it.
    const double height = field_->text_bounds().height + 2 * platform::k_text_gutter + field_->format().leading;
    field_->set_box_size(view_width(), std::max(1.0, height));
    set_scroll(0, 0);
}

}  // namespace options
