/*
 * Builds a card tile whose child list is laid out afresh at each change of state. The constructor
 * makes the plate, the dimming overlay and both counters once, while make_card replaces the card
 * and its numbers and ends in to_white. Both to_white and to_black go through lay_out and set
 * cant_add to match, so the look and the flag change together.
 */
#include "collection/Card_each_decking.hpp"

#include "app/S_d.hpp"
#include "kit/pictures.hpp"

namespace collection {

namespace {
constexpr const char* k_cards = "asset_manager_2";
constexpr double k_counter_x = 150;
constexpr double k_counter_y = 250;
}  // namespace

Card_each_decking::Card_each_decking(bool upper, int slot, bool moving)
    : position(upper ? "up" : "down"), set_number(slot), moving_(moving) {
    set_name(position);
    plate_ = kit::picture(k_cards, "maisu_back", true);
    plate_->set_alpha(0.9);
    kit::setting(*plate_, k_counter_x, k_counter_y, 0.6, 0.6);
    overlay_ = kit::picture(k_cards, "card_white");
    overlay_->set_color(platform::Color::rgb(0x000000));
    overlay_->set_alpha(0.5);
    overlay_->set_width(188);
    overlay_->set_height(264);
    c_number = std::make_shared<kit::Center_number>(0, k_cards);
    kit::setting(*c_number, k_counter_x, k_counter_y, 0.9, 0.9);
    s_number = std::make_shared<kit::Slash_number>(k_cards, 25);
    kit::setting(*s_number, k_counter_x, k_counter_y, 0.9, 0.9);
    // Both counters are children of a normal tile, and visibility alone decides which one shows.
    c_number->set_visible(upper);
    s_number->set_visible(!upper);
}

void Card_each_decking::make_card(int catalogue_position, int a, int b) {
    card_number = catalogue_position;
    remove_children();
    if (card_) card_->dispose();
    const auto& numbers = app::S_d::card_data_number();
    // A position outside the catalogue gives card number 0 instead of an index past the table;
    // card_number still keeps the position that was asked for.
    const int number = catalogue_position >= 0 && std::size_t(catalogue_position) < numbers.size()
                           ? numbers[std::size_t(catalogue_position)]
                           : 0;
    card_ = std::make_shared<kit::Card>(number, 0);
    card_->set_position(94, 132);
    if (position == "up") {
        c_number->set_number(a, "white", false);
    } else {
        s_number->set_number(a, b);
    }
    to_white();
}

void Card_each_decking::lay_out(bool dimmed) {
    // Children are added back in drawing order: the overlay covers the card, while the plate and
    // the counters stay bright above it.
    remove_children();
    if (card_) add_child(card_);
    if (dimmed) add_child(overlay_);
    if (moving_) return;
    add_child(plate_);
    add_child(c_number);
    add_child(s_number);
}

void Card_each_decking::to_white() {
    lay_out(false);
    cant_add = false;
}

void Card_each_decking::to_black() {
    lay_out(true);
    cant_add = true;
}

void Card_each_decking::dispose() {
    if (card_) card_->dispose();
    // Letting go of the card here makes a second dispose skip it.
    card_.reset();
    New_Sprite::dispose();
}

}  // namespace collection
