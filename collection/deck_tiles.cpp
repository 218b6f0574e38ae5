/*
 * Draws the colour chip and the deck slot tile from shared menu pictures. The chip is built once
 * in its constructor. The tile keeps a pointer to the model and redraws in make(): it empties its
 * batch, derives the two background colours from the slot's cards, adds the pictures and sets the
 * card counter, which is a separate child that the clearing does not touch.
 */
#include "collection/deck_tiles.hpp"

#include "app/S_d.hpp"
#include "kit/pictures.hpp"

#include <cmath>

namespace collection {

namespace {
constexpr const char* k_menu = "asset_manager_1";
const char* const k_colour_names[] = {"yellow", "blue", "red", "green", "purple", "grey"};
}  // namespace

std::uint32_t colour_tint(const std::string& colour) {
    if (colour == "red") return 0xF06050;
    if (colour == "yellow") return 0xF0B030;
    if (colour == "blue") return 0x5050C0;
    if (colour == "green") return 0x30B030;
    if (colour == "purple") return 0xB020B0;
    return 0xA0A0A0;
}

Color_make::Color_make(int colour) {
    set_touchable(false);
    // A colour number outside 0-5 becomes grey, which keeps both table lookups in range.
    const int c = colour >= 0 && colour < 6 ? colour : 5;
    // The chips' own tints: red is the warmer red of the filter row here.
    static const std::uint32_t tints[] = {0xF0B030, 0x5050C0, 0xF05030, 0x30B030, 0xB020B0, 0xA0A0A0};
    auto disc = kit::picture(k_menu, "color_naka", true);
    disc->set_scale(0.69);
    disc->set_color(platform::Color::rgb(tints[c]));
    add_child(disc);
    auto label = kit::picture(k_menu, std::string("t_") + k_colour_names[c], true);
    kit::setting(*label, 1, 30, 0.45, 0.45);
    add_child(label);
    auto frame = kit::picture(k_menu, "color_waku", true);
    frame->set_scale(0.7);
    add_child(frame);
}

Deck_button_decking::Deck_button_decking(const DeckModel& model) : model_(&model) {
    meshbatch = std::make_shared<platform::MeshBatch>();
    add_child(meshbatch);
    number = std::make_shared<kit::Slash_number>(k_menu);
    kit::setting(*number, 4, 23, 0.4, 0.4);
    add_child(number);
}

// n indexes the model's slots unchecked, so it must name an existing one. A tile does not follow
// later changes to the model until make() is called again.
void Deck_button_decking::make(int n, bool selected) {
    slot_ = n;
    selected_ = selected;
    meshbatch->clear();
    const DeckSlot& slot = model_->sort_deck[std::size_t(n)];
    // The counts of sort_deck are in catalogue order, so they are paired with the sorted table;
    // the table by card number would give wrong colours.
    const std::vector<std::string> colours = color_count(slot.counts, app::S_d::card_data_sort());
    const std::uint32_t first = colours.empty() ? colour_tint("grey") : colour_tint(colours[0]);
    // A deck of one colour fills both halves with it, and a deck with no coloured cards is grey
    // throughout.
    const std::uint32_t second = colours.size() > 1 ? colour_tint(colours[1]) : first;

    // One picture serves both halves: it is recoloured and moved after the first add, which relies
    // on the batch taking it as it stands at each add.
    auto half = kit::picture(k_menu, "deck_back_color");
    half->set_alpha(0.4);
    half->set_color(platform::Color::rgb(first));
    // The two halves fill the frame: the second is the first turned half a turn.
    kit::setting(*half, -80, -44, 0.8, 0.8);
    meshbatch->add(*half);
    half->set_color(platform::Color::rgb(second));
    kit::setting(*half, 80, 44, -0.8, -0.8);
    meshbatch->add(*half);

    auto frame = kit::picture(k_menu, "deck_back", true);
    frame->set_scale(0.8);
    meshbatch->add(*frame);

    auto back = kit::picture(k_menu, "gem_back", true);
    kit::setting(*back, -55, 10, 0.4, 0.4);
    meshbatch->add(*back);
    // Both no_gem and a jewel number beyond the table lead to the "w_nasi" picture instead of a
    // lookup.
    if (slot.jewel >= 0 && std::size_t(slot.jewel) < app::S_d::gem_data().size()) {
        auto jewel = kit::picture(k_menu, app::S_d::gem_data()[std::size_t(slot.jewel)].s(1), true);
        kit::setting(*jewel, -55, 10, 0.35, 0.35);
        meshbatch->add(*jewel);
    } else {
        auto none = kit::picture(k_menu, "w_nasi", true);
        kit::setting(*none, -55, 10, 0.3, 0.3);
        meshbatch->add(*none);
    }

    // The name runs along the tile's top, above the jewel's ring.
    auto name = kit::Mozi(slot.name);
    kit::setting(name, -78, -36, 0.5, 0.5);
    meshbatch->add(name);

    // Picture names count from 1, so slot 0 shows t_number_1.
    auto no = kit::picture(k_menu, "t_number_" + std::to_string(n + 1), true);
    kit::setting(*no, 53, 15, 0.5, 0.5);
    meshbatch->add(*no);
    if (selected) {
        auto mark = kit::picture(k_menu, "t_selected", true);
        kit::setting(*mark, 20, 0, 0.4, 0.4);
        meshbatch->add(*mark);
    }
    number->set_number(deck_total(slot.counts), deck_maisu_limit);
}

}  // namespace collection
