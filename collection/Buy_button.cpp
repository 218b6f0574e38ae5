/*
 * Assembles one shop button from atlas pictures, laid out around the button's origin. The
 * constructor adds the base first, then the pictures and word lines of the given kind, and ends by
 * preparing a dark veil that it does not add. The helpers append to the button's child list and
 * later address pieces by their place in it, so the order of calls decides both what is drawn on
 * top and which pieces get moved or shrunk. Afterwards black puts the veil on or takes it off and
 * switches touch along with it.
 */
#include "collection/Buy_button.hpp"

#include "app/S_d.hpp"
#include "kit/pictures.hpp"

#include <algorithm>
#include <vector>

namespace collection {

namespace {

constexpr const char* k_atlas = "asset_manager_1";
constexpr double k_base_scale = 0.7;
constexpr double k_word_scale = 0.5;
constexpr double k_icon_scale = 0.55;
constexpr double k_gap = 4;

struct Piece {
    std::string key;
    double scale = k_word_scale;
    double width = -1;  // the room the piece takes on its line; -1: its picture's width
};

// One line of pictures, centred across the button at height y.
void line(kit::New_Sprite& button, double y, const std::vector<Piece>& pieces) {
    // The pictures are collected first and placed in a second pass, because the left end of the
    // line depends on the total width.
    std::vector<platform::ImagePtr> images;
    double total = 0;
    std::vector<double> widths;
    for (const Piece& p : pieces) {
        auto image = kit::picture(k_atlas, p.key, true);
        // The scale has to be set before the width is read, so that the line is measured with the
        // picture at its drawn size.
        image->set_scale(p.scale);
        const double w = p.width >= 0 ? p.width : image->width();
        total += w + (images.empty() ? 0 : k_gap);
        widths.push_back(w);
        images.push_back(image);
    }
    // Widths of 40 and 60 give a total of 104 with the gap, so x starts at -52; the pieces get
    // their middles at -32 and 22, and the line ends at 52.
    double x = -total / 2;
    for (std::size_t i = 0; i < images.size(); ++i) {
        images[i]->set_position(x + widths[i] / 2, y);
        button.add_child(images[i]);
        x += widths[i] + k_gap;
    }
}

// The button's words, from child `first` on, centred in the room between `left` and the base's right end
// and drawn smaller when they are wider than it, so that they stay clear of the picture on their left.
void fit_words(kit::New_Sprite& button, int first, double left) {
    constexpr double right = 88;
    platform::Rect words;
    for (int i = first; i < button.num_children(); ++i) words = words.united(button.child_at(i)->bounds_in(&button));
    // With no words there is nothing to fit, and the division below needs a width above zero.
    if (words.width <= 0) return;
    // The factor is capped at 1, so short words are moved but never enlarged. With left at -28 the
    // room is 116, and words 145 wide get 0.8. The caller must pass a left end below 88, or the
    // factor is no longer positive.
    const double k = std::min(1.0, (right - left) / words.width);
    const double from = words.x + words.width / 2, to = (left + right) / 2;
    for (int i = first; i < button.num_children(); ++i) {
        auto* c = button.child_at(i);
        // Distances from the words' middle shrink by the same factor as the pieces, so the gaps
        // keep their proportion. With a new middle at 30 and a factor of 0.8, a piece 50 to the
        // right of the old middle lands at 70.
        c->set_x(to + (c->x() - from) * k);
        c->set_scale_x(c->scale_x() * k);
        c->set_scale_y(c->scale_y() * k);
    }
}

// The right end of the picture just added, plus a gap: where the words may begin.
double right_of_last(kit::New_Sprite& button) {
    // Reads the last child, so it must be called straight after picture_at and before any words
    // are added.
    return button.child_at(button.num_children() - 1)->bounds_in(&button).right() + 6;
}

void picture_at(kit::New_Sprite& button, const std::string& key, double x, double y, double scale) {
    auto image = kit::picture(k_atlas, key, true);
    image->set_scale(scale);
    image->set_position(x, y);
    button.add_child(image);
}

}  // namespace

std::string Buy_button::name_of(int kind) {
    static const char* names[] = {"pack_with_gold", "pack_with_apple", "buy_apple",
                                  "go_single",      "get_apple",       "go_pack"};
    // The range is checked before the table is indexed, so a kind outside 0 to 5 never reads past
    // it.
    return kind >= 0 && kind <= 5 ? names[kind] : "";
}

Buy_button::Buy_button(int kind) : kind_(kind) {
    set_name(name_of(kind));
    const bool english = app::S_d::english();
    // Kinds 0 and 1 have bases of their own and every other value shares the third, so an unknown
    // kind still gets a base and a veil but no words.
    const char* base = kind == 0 ? "pack_gold" : kind == 1 ? "pack_apple" : "battle_change";
    picture_at(*this, base, 0, 0, k_base_scale);

    switch (kind) {
        case 0:
        case 1: {
            const std::vector<Piece> price = {{kind == 0 ? "icon_money" : "icon_apple", k_icon_scale},
                                              {kind == 0 ? "w_gold" : "w_apple"}};
            const std::vector<Piece> buy = {{"w_buy"}};
            // Both languages use the same two lines; only their order changes, with the buying
            // word on top in English and the price on top otherwise.
            line(*this, -18, english ? buy : price);
            line(*this, 20, english ? price : buy);
            break;
        }
        case 2: {
            // The words stand right of the avatar.
            picture_at(*this, "icon_chara_3", -66, 0, 0.8);
            const double left = right_of_last(*this);
            // Taken after the avatar and before the words, so that fit_words leaves the base and
            // the avatar as they are.
            const int first = num_children();
            if (english)
                line(*this, 0, {{"w_buy_apple"}, {"icon_apple", k_icon_scale}});
            else
                line(*this, 0, {{"icon_apple", k_icon_scale}, {"w_buy_apple"}});
            fit_words(*this, first, left);
            break;
        }
        case 3: {
            picture_at(*this, "single", -62, 0, 1.4);
            const double left = right_of_last(*this);
            const int first = num_children();
            if (english) {
                line(*this, -16, {{"w_buy_apple"}});
                line(*this, 18, {{"w_buy_card"}});
            } else {
                line(*this, -16, {{"w_buy_card"}});
                line(*this, 18, {{"w_buy_card_1"}});
            }
            fit_words(*this, first, left);
            break;
        }
        case 4: {
            picture_at(*this, "tv", -70, -6, 0.7);
            picture_at(*this, "icon_chara_4", -70, 22, 0.5);
            // Marks the first word piece; the shift at the end of this case starts here and leaves
            // the two pictures on the left in place.
            const int first = num_children();
            const double words = english ? 0.42 : k_word_scale;
            line(*this, -18, {{"w_watch", words}});
            if (english) {
                // The icon stands in the gap that the word leaves for it.
                line(*this, 20, {{"w_get_apple", words}});
                picture_at(*this, "icon_apple", 0, 20, k_icon_scale);
                // The word was added by line and the icon right after it, so they are the last two
                // children, in that order.
                auto word = child_at(num_children() - 2);
                auto icon = child_at(num_children() - 1);
                // The icon's middle goes 42 percent along the word: for a word 100 wide centred at
                // 0 that is x -8, and 14 after the shift below.
                icon->set_x(word->x() - word->width() / 2 + word->width() * 0.42);
            } else {
                line(*this, 20, {{"icon_apple", k_icon_scale}, {"w_get_apple"}});
            }
            // Moves both lines clear of the pictures by a fixed amount instead of fitting them. It
            // has to follow the icon's placing, so that the icon travels with its word.
            for (int i = first; i < num_children(); ++i) child_at(i)->set_x(child_at(i)->x() + (english ? 22 : 28));
            break;
        }
        case 5: {
            picture_at(*this, "pack", -62, 0, 0.9);
            const double left = right_of_last(*this);
            const int first = num_children();
            line(*this, 0, {{"w_buy_pack"}});
            fit_words(*this, first, left);
            break;
        }
        default:
            break;
    }

    // Made once and kept in the member but not added here, so a new button starts unveiled.
    blackimage = kit::picture(k_atlas, "pack_black", true);
    blackimage->set_scale(k_base_scale);
    blackimage->set_touchable(false);
}

void Buy_button::black(bool yes) {
    dark_ = yes;
    if (yes) {
        add_child(blackimage);  // on top of the pictures
        set_touchable(false);
    } else {
        // Only the display lets go of the veil; the member still holds it for the next time the
        // button darkens.
        blackimage->remove_from_parent();
        set_touchable(true);
    }
}

}  // namespace collection
