/*
 * Draws the base and its label pictures into one batch, and builds that batch anew when the label
 * changes. Dimming and restoring only switch touch and tint, without a new layout.
 */
#include "kit/New_button.hpp"

#include "kit/button_layout.hpp"
#include "kit/pictures.hpp"

#include "app/S_d.hpp"

namespace kit {

namespace {
constexpr double k_base_scale = 0.8;
constexpr std::uint32_t k_dark = 0x999999;
}  // namespace

New_button::New_button(std::string label, std::string atlas, std::string second_label)
    : label_(std::move(label)), atlas_(std::move(atlas)), second_label_(std::move(second_label)) {
    lay_out();
}

void New_button::change(const std::string& label) {
    label_ = label;
    lay_out();
}

void New_button::to_dark() {
    set_touchable(false);
    set_color(platform::Color::rgb(k_dark));
}

void New_button::to_normal() {
    set_touchable(true);
    set_color(platform::Color::rgb(0xFFFFFF));
}

void New_button::lay_out() {
    clear();
    auto base = picture(atlas_, "button");
    base->set_scale(k_base_scale);
    add(*base);
    for (const auto& place : button_labels(label_, second_label_, app::S_d::english(), atlas_)) {
        auto image = picture(atlas_, place.key, true);
        image->set_position(place.x, place.y);
        image->set_scale(place.scale);
        add(*image);
    }
    // Taken from the scaled base alone, so labels of any size leave the centre in place: a base
    // picture 100 wide gives a pivot x of 40.
    set_pivot(base->width() / 2, base->height() / 2);
}

}  // namespace kit
