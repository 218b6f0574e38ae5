/*
 * Builds a menu button from a skin and one or two label pictures, chosen by the button's name and
 * the language, and darkens or restores them together. Labels are also kept in a list of their
 * own, so that a tint reaches them along with the skin.
 */
#include "shell/New_button_top.hpp"

#include "app/S_d.hpp"
#include "kit/pictures.hpp"

namespace shell {

namespace {
constexpr const char* k_atlas = "asset_manager";
// 0x99 is 153 of 255, or 60 percent in each channel.
constexpr std::uint32_t k_dark = 0x999999;
}  // namespace

New_button_top::New_button_top(const std::string& name, bool big) {
    set_name(name);
    skin_ = kit::picture(k_atlas, big ? "data_move" : "button1", true);
    if (big) {
        skin_->set_scale_x(0.7);
        skin_->set_scale_y(0.6);
    } else {
        skin_->set_scale(0.8);
    }
    add_child(skin_);
    const bool english = app::S_d::english();
    const double single = english ? 0.5 : 0.45;
    // Some names need two lines, set a little above and below the middle; English fits this one on
    // a single line.
    if (name == "touroku") {
        if (english) {
            label("w_p4", 0, 0.5);
        } else {
            label("w_p3", -12, 0.4);
            label("w_p4", 12, 0.4);
        }
    } else if (name == "read") {
        label("w_p1", -10, 0.4);
        label("w_p2", 12, 0.4);
    } else if (name == "w_data_move") {
        if (english) {
            label("w_data_move", -11, 0.4);
            label("w_data", 11, 0.4);
        } else {
            label("w_data_move", 0, 0.45);
        }
    } else if (name == "w_mail") {
        label("w_mail", -11, 0.4);
        label("w_support", 11, 0.4);
    } else {
        // For other names the button's name is itself the atlas key of its label.
        label(name, 0, single);
    }
}

platform::ImagePtr New_button_top::label(const std::string& key, double y, double scale) {
    auto image = kit::picture(k_atlas, key, true);
    image->set_scale(scale);
    image->set_y(y);
    // Touches pass the writing by and fall to the skin beneath.
    image->set_touchable(false);
    labels_.push_back(image);
    add_child(image);
    return image;
}

void New_button_top::tint(std::uint32_t rgb) {
    skin_->set_color_rgb(rgb);
    for (const auto& l : labels_) l->set_color_rgb(rgb);
}

void New_button_top::to_dark() {
    set_touchable(false);
    tint(k_dark);
}

void New_button_top::to_normal() {
    set_touchable(true);
    tint(0xFFFFFF);
}

}  // namespace shell
