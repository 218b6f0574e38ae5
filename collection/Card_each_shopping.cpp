/*
 * Shows a card for sale by rebuilding the tile's children each time. Both make_card, which looks
 * up the card number, and to_black end in show, which stacks the card, the price plate and, for
 * the dark form, a veil and a label.
 */
#include "collection/Card_each_shopping.hpp"
#include "collection/shop_values.hpp"

#include "app/S_d.hpp"
#include "kit/pictures.hpp"

namespace collection {

namespace {

constexpr const char* k_cards = "asset_manager_2";
constexpr double k_card_scale = 0.5;
// The price plate, under the card's lower edge.
// The price plate hangs under the card, clear of its text box.
constexpr double k_plate_y = 77;

}  // namespace

Card_each_shopping::Card_each_shopping(int slot) : set_number(slot) {
    set_name("card_each_" + std::to_string(slot));
    c_number = std::make_shared<kit::Center_number>(0, k_cards);
    c_number->set_scale(0.35);
}

void Card_each_shopping::make_card(int position) {
    position_ = position;
    const auto& numbers = app::S_d::card_data_number();
    // A position outside the catalogue becomes -1, which show takes as an empty tile.
    card_number = position >= 0 && position < int(numbers.size()) ? numbers[std::size_t(position)] : -1;
    show(false, 0);
}

// Redraws the card chosen by the last make_card, so that call must come first; without it the tile
// stays empty.
void Card_each_shopping::to_black(int kind) {
    show(true, kind);
}

void Card_each_shopping::show(bool dark, int kind) {
    remove_children(true);
    c_number->remove_from_parent();
    if (card_number < 0) return;
    card = std::make_shared<kit::Card>(card_number);
    card->set_scale(k_card_scale);
    add_child(card);
    // The veil goes in between the card and the plate, so it dims the card but not the price.
    if (dark) {
        auto veil = kit::picture(k_cards, "card_white", true);
        veil->set_scale(k_card_scale);
        veil->set_color_rgb(0x000000);
        veil->set_alpha(0.5);
        add_child(veil);
    }
    auto plate = kit::picture(k_cards, "maisu_back", true);
    plate->set_scale(0.3);
    plate->set_alpha(0.9);
    plate->set_position(12, k_plate_y);
    add_child(plate);
    auto icon = kit::picture(k_cards, "icon_apple", true);
    icon->set_scale(0.35);
    icon->set_position(-6, k_plate_y);
    add_child(icon);
    c_number->set_number(card_crystal_price(card_number), "white", false);
    c_number->set_position(18, k_plate_y);
    add_child(c_number);
    // Added last, so the reason lies over the veil and the price.
    if (dark) {
        auto label = kit::picture(k_cards, kind == 0 ? "w_already_have" : "w_ringo_short", true);
        label->set_scale(0.3);
        add_child(label);
    }
}

}  // namespace collection
