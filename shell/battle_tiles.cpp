/*
 * Draws the tiles of the battle set-up screen from one atlas, with positions measured from each
 * tile's centre. Battle_button keeps its pictures as children, while the CPU and deck tiles add
 * theirs to a mesh batch, where the order of adding is the order of layers. The CPU tile takes its
 * results from the caller; the deck tile reads the save each time make runs, so a changed deck
 * shows after another call to make.
 */
#include "shell/battle_tiles.hpp"

#include "app/S_d.hpp"
#include "collection/deck_rules.hpp"
#include "kit/Mozi.hpp"
#include "kit/pictures.hpp"
#include "shell/reply_values.hpp"

#include <algorithm>
#include <numbers>

namespace shell {

using app::S_d;
using nlohmann::json;

namespace {

constexpr const char* k_atlas = "asset_manager_1";
constexpr std::uint32_t k_grey = 0xA0A0A0;
constexpr std::uint32_t k_locked = 0x333333;
constexpr double k_colour_alpha = 0.4;
constexpr int k_max_stars = 5;

// Places a picture with touches switched off. The lambda of the same name in Battle_button hides
// this function and leaves touches as they are.
platform::ImagePtr centred(const std::string& key, double x, double y, double scale) {
    auto image = kit::picture(k_atlas, key, true);
    kit::setting(*image, x, y, scale, scale);
    image->set_touchable(false);
    return image;
}

}  // namespace

std::uint32_t colour_tint(const std::string& colour) {
    if (colour == "red") return 0xF06050;
    if (colour == "yellow") return 0xF0B030;
    if (colour == "blue") return 0x5050C0;
    if (colour == "green") return 0x30B030;
    if (colour == "purple") return 0xB020B0;
    // A colour name not listed above, including an empty one, is drawn grey.
    return k_grey;
}

// The mode's name is built into the picture keys: "rate" uses "battle_rate", "icon_battle_rate"
// and "w_rate_battle". Of the rest, "cpu" has its own look and any other kind is drawn as the
// online switch.
Battle_button::Battle_button(const std::string& kind) {
    set_name(kind);
    // Its pictures take the touches for the tile.
    const auto centred = [](const std::string& key, double x, double y, double scale) {
        auto image = kit::picture(k_atlas, key, true);
        kit::setting(*image, x, y, scale, scale);
        return image;
    };
    const bool mode = kind == "rate" || kind == "free" || kind == "friend";
    if (mode) {
        add_child(centred("battle_" + kind, 0, 0, 1));
        add_child(centred("icon_battle_" + kind, -140, 0, 0.9));
        add_child(centred("w_" + kind + "_battle", 40, 0, 0.8));
        return;
    }
    add_child(centred("battle_change", 0, 0, 1));
    if (kind == "cpu") {
        add_child(centred("icon_chara_2", -85, 0, 1));
        add_child(centred("w_to_cpu", 50, 0, 0.7));
    } else {
        add_child(centred("icon_chara_1", -85, 0, 1));
        add_child(centred("w_to_online", 35, -20, 0.8));
        add_child(centred("w_to_online_2", 35, 22, 0.8));
    }
}

Cpu_button::Cpu_button(int n, const json& win_cpu) : n_(n) {
    const auto beaten = [&](int i) {
        // An index outside the list or an entry that is not a usable number counts as no win, so a
        // short list leaves the later opponents locked.
        return i >= 0 && std::size_t(i) < win_cpu.size() ? int_value(win_cpu[std::size_t(i)]).value_or(0) : 0;
    };
    // The puzzle tile ignores the results: it stays open with no stars.
    if (n < 0) {
        set_name("tumemasu");
        add(*centred("tumemasu", 0, 0, 1));
        add(*centred("name_plate_1", 0, 66, 0.8));
        add(*centred("w_tumemasu", 0, 66, 0.5));
        add(*centred("emotion_bikkuri", 0, -72, 1.5));
        return;
    }
    set_name("cpu_button_" + std::to_string(n));
    // Opponent 3, for instance, opens once the entry for opponent 2 is above 0.
    open_ = n == 0 || beaten(n - 1) > 0;
    // The face pictures are numbered from 1 and the names from 0, so opponent 0 uses "fa_1_circle"
    // with "w_cpu_name_0".
    auto face = centred("fa_" + std::to_string(n + 1) + "_circle", 0, 0, 1);
    // The name plate hangs just under the face, clear of its circle.
    auto plate = centred("name_plate", 0, 74, 0.7);
    auto name = centred("w_cpu_name_" + std::to_string(n), 0, 74, 0.5);
    // A name wider than its plate less 8 is shrunk to fit. With a plate 100 wide and a name 115
    // wide, the scale becomes 0.5 x 92 / 115 = 0.4.
    if (name->width() > plate->width() - 8) name->set_scale(name->scale_x() * (plate->width() - 8) / name->width());
    for (const auto& p : {face, plate, name}) {
        if (!open_) p->set_color_rgb(k_locked);
        add(*p);
    }
    if (!open_) {
        set_touchable(false);
        set_alpha(0.9);
        return;
    }
    stars_ = std::clamp(beaten(n), 0, k_max_stars);
    // Centres the row whatever its length: three stars stand at -26, 0 and 26, two at -13 and 13.
    // Wins beyond five add no more stars.
    for (int i = 0; i < stars_; ++i) add(*centred("star", (i - (stars_ - 1) / 2.0) * 26, 104, 0.75));
}

// Reads the save afresh on each call. A slot below 0 or past the end of the list is not usable.
bool deck_check(int slot) {
    const json decks = saved_list("deck");
    if (slot < 0 || std::size_t(slot) >= decks.size()) return false;
    return collection::deck_usable(decks[std::size_t(slot)], saved_list("card"));
}

Deck_button_battling::Deck_button_battling(int slot, bool now) {
    make(slot, now);
}

// May be called repeatedly on the same tile, so the old drawing and the recorded halves and marks
// are cleared first; otherwise they would pile up.
void Deck_button_battling::make(int slot, bool now) {
    // 1.
    clear();
    slot_ = slot;
    halves_.clear();
    marks_.clear();
    set_name("deck_button_" + std::to_string(slot));
    const json decks = saved_list("deck");
    const collection::DeckSlot deck = collection::read_deck_slot(
        slot >= 0 && std::size_t(slot) < decks.size() ? decks[std::size_t(slot)] : json(), S_d::card_data().size());
    // 2-3. The colour halves: the second copy turned half a turn fills the other half.
    const std::vector<std::string> colours = collection::color_count(deck.counts, S_d::card_data());
    // One colour fills both halves, none makes both grey, and colours after the second are not
    // shown. Red and blue give 0xF06050 and 0x5050C0; red alone gives 0xF06050 twice.
    halves_ = {colours.empty() ? k_grey : colour_tint(colours[0]), colours.size() > 1 ? colour_tint(colours[1])
                                                                   : colours.empty()  ? k_grey
                                                                                      : colour_tint(colours[0])};
    const auto halves = [&](std::uint32_t first, std::uint32_t second) {
        for (int i = 0; i < 2; ++i) {
            auto half = centred("deck_back_color", 0, 0, 1);
            half->set_alpha(k_colour_alpha);
            half->set_color_rgb(i == 0 ? first : second);
            if (i == 1) half->set_rotation(std::numbers::pi);
            add(*half);
        }
    };
    halves(halves_[0], halves_[1]);
    // 4.
    // The jewel's holder stands low on the tile's left, leaving the top-left corner to the slot number.
    add(*centred("deck_back", 0, 0, 1));
    add(*centred("gem_back", -62, 11, 0.5));
    // The jewel's number is checked against the table before use; a deck without a valid one gets
    // the "w_nasi" picture instead.
    if (deck.jewel >= 0 && std::size_t(deck.jewel) < S_d::gem_data().size()) {
        add(*centred(S_d::gem_data()[std::size_t(deck.jewel)].s(1), -62, 11, 0.33));
    } else {
        add(*centred("w_nasi", -62, 11, 0.42));
        marks_.push_back("w_nasi");
    }
    // 5.
    const int in_use = saved_int("deck_number", 0);
    // The current-deck tile leaves this mark out even if its slot is in use, and carries the
    // change mark instead.
    if (in_use == slot && !now) {
        add(*centred("t_selected", 32, -34, 0.55));
        marks_.push_back("t_selected");
    }
    // 6.
    if (!deck.name.empty()) {
        // Up to ten characters: a long name is drawn smaller to stay on the tile.
        constexpr double k_name_room = 118;
        kit::Mozi name(deck.name, 1);
        // A name 236 wide gets 118 / 236 = 0.5 and one that fits keeps scale 1. The inner max
        // avoids a division by zero, and the height offset shrinks with the scale.
        const double scale = std::min(1.0, k_name_room / std::max(1.0, name.advance()));
        kit::setting(name, -24, -12 * scale, scale, scale);
        add(name);
    }
    // 7.
    add(*centred("t_number_" + std::to_string(slot + 1), -80, -38, 0.6));
    // 8.
    usable_ = deck_check(slot);
    if (!usable_) {
        // The same two halves in black form the cover, at opacity 0.4. They come after the name
        // and number so as to darken these too, and before the change mark, which stays bright.
        halves(0x000000, 0x000000);
        marks_.push_back("dark");
    }
    // 9.
    if (now) {
        add(*centred("t_change_deck", 32, 36, 0.55));
        marks_.push_back("t_change_deck");
    }
}

// Where the arrow picture's plate lies, as a share of its height.
constexpr double k_level_word_y = 0.816;

Level_button::Level_button(const std::string& label, const std::string& arrow) : kit::New_button(label) {
    // The base class is built with the label first; its drawing is cleared here and replaced by
    // the arrow and the word.
    clear();
    auto a = kit::picture(k_atlas, arrow);
    a->set_scale(0.7);
    add(*a);
    // The arrow is scaled before its size is read, so the pivot falls on the centre of the picture
    // as drawn.
    set_pivot(a->width() / 2, a->height() / 2);
    // The word on the plate that the arrow picture carries under the arrow.
    auto word = kit::picture(k_atlas, label, true);
    kit::setting(*word, a->width() / 2, a->height() * k_level_word_y, 0.5, 0.5);
    add(*word);
    // The tile is named after the arrow picture, not the label, so a handler that goes by name
    // must look for the arrow's key.
    set_name(arrow);
}

}  // namespace shell
