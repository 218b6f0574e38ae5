// What make_window builds: the dimming backdrop, the top bar with the jewel display and four buttons,
// the six windows and, on a first visit, the three tutorial pages.
#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "collection/Decking.hpp"
#include "collection/deck_store.hpp"
#include "kit/New_button.hpp"
#include "kit/New_window.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "platform/touch.hpp"
#include "platform/tween.hpp"

#include <algorithm>
#include <tuple>

namespace collection {

using app::S_d;

namespace {

constexpr const char* k_menu = "asset_manager_1";
// The order is shared with the places table in make_gem_windows, and the words themselves are part
// of picture keys and of the gem_detail_ names, so a change here reaches all of these.
const char* const k_jewels[] = {"topaz", "sapphire", "ruby", "emerald", "amethyst"};
// The position in this list is the toggle index that check_touch uses for the colour row, 0 for
// yellow up to 5 for grey.
const char* const k_colours[] = {"yellow", "blue", "red", "green", "purple", "grey"};

enum Align { centred, left, right };

// A text picture on a window, its vertical middle at y: centred on x, or with its left or right edge at x.
platform::ImagePtr text(kit::New_window& window, const std::string& key, double x, double y, double scale,
                        Align align = centred) {
    auto p = kit::picture(k_menu, key, align == centred);
    // The pivot is in the picture's unscaled size, so the chosen edge stays at x whatever the
    // scale. With right, x is where the text ends: t_check_1 ends at 318, just left of the box
    // centred on 340.
    if (align != centred) p->set_pivot(align == left ? 0 : p->local_width(), p->local_height() / 2);
    kit::setting(*p, x, y, scale, scale);
    // Texts take no touches, so one lying over a control does not catch the touch meant for it.
    p->set_touchable(false);
    window.add_child(p);
    return p;
}

// The centre of a window's frame in its own coordinates.
double middle(const kit::New_window& w) {
    return w.pivot_x();
}

std::shared_ptr<kit::New_window> make_frame(const std::string& name, int width, int height) {
    auto w = std::make_shared<kit::New_window>(width, height);
    w->set_name(name);
    return w;
}

}  // namespace

void Decking::attach_option(const std::shared_ptr<platform::DisplayObject>& control) {
    // The handler holds a plain pointer to the control and does not own it, so the control has to
    // live as long as its handler can be called.
    on_touch(*control, [this, c = control.get()](platform::TouchEvent& e) { option_touch(e, *c); });
}

// Does the whole set-up of a button: placed in its parent, listed in button_A and wired to
// option_touch. A button made without this helper needs the last two steps by hand, as the deck
// tiles do.
std::shared_ptr<kit::New_button> Decking::add_button(platform::Container& parent, const std::string& name,
                                                     const std::string& label, double x, double y, double scale,
                                                     const std::string& second) {
    auto b = std::make_shared<kit::New_button>(label, k_menu, second);
    b->set_name(name);
    kit::setting(*b, x, y, scale, scale);
    parent.add_child(b);
    button_A.push_back(b);
    attach_option(b);
    return b;
}

void Decking::make_window() {
    // The backdrop, registered but shown only under an open window.
    black_back_ = kit::picture(k_menu, "white_rect");
    black_back_->set_name("black_back");
    black_back_->set_color(platform::Color::rgb(0x000000));
    kit::setting(*black_back_, 0, 67, 5, 8);
    black_back_->set_alpha(0.5);
    image_A.push_back(black_back_);

    // The order of these calls fixes the window numbers, because each builder appends to window_A:
    // 0 and 1 for the jewels, 2 and 3 for the decks, 4 the filter, 5 the confirmation.
    // start_tutorial asks for window 6 by number, so a new window put in between would shift it.
    make_top_bar();
    make_gem_windows();
    make_deck_windows();
    make_filter_window();
    make_confirm_window();
    if (first_come == 0) make_tutorial_pages();
}

void Decking::make_top_bar() {
    auto bar = std::make_shared<platform::MeshBatch>();
    bar->set_touchable(false);
    auto tile = kit::picture(k_menu, "com_bar");
    // Seven tiles across at 0.8, tall enough to fill the screen's top down to the windows' backdrop.
    const double across = tile->local_width() > 0 ? 480.0 / 7 / tile->local_width() : 0.8;
    // A picture without a size falls back to 0.8 here and for the width, which avoids a division
    // by zero. A tile 100 high would get 67 / 100 = 0.67.
    const double down = tile->local_height() > 0 ? 67.0 / tile->local_height() : 0.8;
    for (int i = 0; i < 7; ++i) {
        // One picture is moved along and added again for each step of about 68.6; the fourth tile
        // starts at x = 205.7.
        kit::setting(*tile, 480.0 / 7 * i, 0, std::max(across, 0.8 * across), down);
        bar->add(*tile);
    }
    window_sprite->add_child(bar);

    // The jewel display in the corner: its caption over a jewel's ring.
    auto back = kit::picture(k_menu, "gem_back", true);
    kit::setting(*back, 36, 39, 0.4, 0.4);
    back->set_touchable(false);
    window_sprite->add_child(back);
    auto gem = kit::picture(k_menu, "w_nasi", true);
    // The name and the entry in image_A let other code find this picture; the ring behind it gets
    // neither.
    gem->set_name("now_gem");
    kit::setting(*gem, 36, 39, 0.4, 0.4);
    gem->set_touchable(false);
    window_sprite->add_child(gem);
    image_A.push_back(gem);
    // The caption lies across the ring's top edge, on a tab of its own so that it reads clear of the ring.
    auto caption = kit::picture(k_menu, "w_use_gem", true);
    // Limits the caption to a width of 70 and a scale of 0.3: a local width of 280 gives 0.25,
    // while 200 would give 0.35 and is held at 0.3.
    const double fit = caption->local_width() > 0 ? std::min(0.3, 70 / caption->local_width()) : 0.3;
    kit::setting(*caption, 36, 10, fit, fit);
    caption->set_touchable(false);
    auto tab = kit::picture(k_menu, "name_plate", true);
    // The tab is sized from the caption's scaled width and height, so the caption must be scaled
    // first. A caption 70 wide gets a tab 80 wide.
    if (tab->local_width() > 0 && tab->local_height() > 0)
        kit::setting(*tab, 36, 10, (caption->width() + 10) / tab->local_width(),
                     (caption->height() + 2) / tab->local_height());
    tab->set_touchable(false);
    // Children added later are drawn on top, so the tab goes in before the caption although it is
    // made after it.
    window_sprite->add_child(tab);
    window_sprite->add_child(caption);

    struct Top {
        const char* name;
        double x;
        const char* label;
        const char* second;
    };
    const Top buttons[] = {{"button_gem", 123, "w_gem_sentaku", ""},
                           {"button_deck", 223, "w_deck_choose", ""},
                           {"button_save", 323, "w_save", "w_clear"},
                           {"button_siborikomi", 423, "w_siborikomi", ""}};
    // The bar is 67 px high: the buttons stand in it a little smaller than elsewhere.
    for (const Top& t : buttons) add_button(*window_sprite, t.name, t.label, t.x, 34, 0.62, t.second);
}

void Decking::make_gem_windows() {
    // 0: the jewel choice.
    auto choice = make_frame("window_gem", 500, 700);
    // The detail window below reuses this value because its frame has the same size. Giving either
    // one another width means working out its middle separately.
    const double mid = middle(*choice);
    text(*choice, "b_gem_sentaku", mid, 36, 0.45);
    text(*choice, "t_gem_1", mid, 80, 0.45);
    text(*choice, "t_gem_2", mid, 104, 0.45);
    // Indexed like k_jewels: ruby, at index 2, stands at 310, 310 and its name 62 lower, at y =
    // 372.
    const platform::Point places[] = {{195, 220}, {125, 440}, {310, 310}, {80, 310}, {265, 440}};
    for (int g = 0; g < 5; ++g) {
        auto jewel = kit::picture(k_menu, k_jewels[g], true);
        jewel->set_name(std::string("gem_detail_") + k_jewels[g]);
        kit::setting(*jewel, places[g].x, places[g].y, 0.6, 0.6);
        choice->add_child(jewel);
        image_A.push_back(jewel);
        // The jewels are pictures, not buttons, so they are listed in image_A and wired to
        // option_touch separately; their gem_detail_ names tell them apart.
        attach_option(jewel);
        text(*choice, std::string("w_") + k_jewels[g], places[g].x, places[g].y + 62, 0.45);
    }
    window_A.push_back(choice);

    // 1: the jewel detail.
    auto detail = make_frame("window_gem_detail", 500, 700);
    text(*detail, "b_gem_syousai", mid, 36, 0.45);
    // The window is built with topaz's pictures, but the names it registers mention no jewel, so a
    // lookup by name works whichever jewel is shown.
    auto top_gem = kit::picture(k_menu, "topaz", true);
    top_gem->set_name("gem_top_gem");
    kit::setting(*top_gem, 110, 150, 0.7, 0.7);
    detail->add_child(top_gem);
    image_A.push_back(top_gem);
    auto top_name = kit::picture(k_menu, "t_topaz", true);
    top_name->set_name("gem_top_name");
    kit::setting(*top_name, 270, 150, 0.8, 0.8);
    detail->add_child(top_name);
    image_A.push_back(top_name);
    text(*detail, "w_gempower_1", 24, 250, 0.45, left);
    text(*detail, "w_gempower_2", 24, 360, 0.45, left);
    // Two lines under each of the two headings: 285 and 312 below the one at 250, 395 and 422
    // below the one at 360. All four begin with the same picture and differ in name and height.
    const std::pair<const char*, double> lines[] = {
        {"gem_power_0_0", 285}, {"gem_power_0_1", 312}, {"gem_power_1_0", 395}, {"gem_power_1_1", 422}};
    for (auto [name, y] : lines) {
        auto line = text(*detail, "t_gempower_0_0_0", 36, y, 0.4, left);
        line->set_name(name);
        image_A.push_back(line);
    }
    add_button(*detail, "button_gem_ok", "w_this_ok", 110, 480);
    add_button(*detail, "button_gem_other", "w_other", 270, 480);
    window_A.push_back(detail);
}

void Decking::make_deck_windows() {
    // 2: the deck choice.
    auto choose = make_frame("window_deck_choose", 500, 700);
    const double mid = middle(*choose);
    text(*choose, "b_deck_choose", mid, 36, 0.45);
    const std::pair<const char*, const char*> hints[] = {
        {"deck_1", "t_deck_1"}, {"deck_2", "t_deck_2"}, {"deck_3", "t_copy_moto"}, {"deck_4", "t_copy_saki"}};
    for (int h = 0; h < 4; ++h) {
        // The hints form two pairs in the same two places: deck_1 and deck_3 at y = 80, deck_2 and
        // deck_4 at 104. The second pair starts at alpha 0, as both pairs showing would overlap.
        auto hint = text(*choose, hints[h].second, mid, h % 2 == 0 ? 80 : 104, 0.45);
        hint->set_name(hints[h].first);
        if (h >= 2) hint->set_alpha(0);
        image_A.push_back(hint);
    }
    // The slot number sets both the name and the place. Slot 3 falls in the right column, second
    // row: x = 104 + 178 = 282 and y = 166 + 83 = 249.
    for (int n = 0; n < deck_slot_count; ++n) {
        auto tile = std::make_shared<Deck_button_decking>(model);
        tile->set_name("deck_button_" + std::to_string(n));
        // Two columns and four rows, between the hints and the copy button.
        tile->set_position(104 + 178 * (n % 2), 166 + 83 * (n / 2));
        tile->make(n, n == model.now_deck);
        choose->add_child(tile);
        // Each tile is kept twice, here under its own type and in button_A among the other
        // buttons. Code that replaces a tile has to update both lists.
        deck_buttons.push_back(tile);
        button_A.push_back(tile);
        attach_option(tile);
    }
    add_button(*choose, "button_copy", "w_copy", mid, 505, 0.8);
    window_A.push_back(choose);

    // 3: the rename window, with its one-line input.
    auto rename = make_frame("window_deck_name", 500, 400);
    const double rmid = middle(*rename);
    text(*rename, "t_deck_name", rmid, 40, 0.8);
    text(*rename, "t_deck_3", rmid, 85, 0.45);
    platform::TextFormat format;
    format.font = "yasashisa";
    format.size = 18;
    format.color = platform::Color::rgb(0x000000);
    format.valign = platform::VAlign::center;
    auto back = kit::find_texture(k_menu, "name_back");
    // Without the background texture the input still gets a usable size, 240 by 45.
    const double w = back ? back->width() * 0.8 : 240, h = back ? back->height() * 0.8 : 45;
    name_input = platform::TextInput::make(app::G_d::fonts(), w, h, format);
    name_input->set_name("name_input");
    name_input->set_background(back);
    name_input->set_max_chars(name_length_limit);
    name_input->set_padding(8);
    // The position is the field's upper left corner, worked out so that its centre lies at rmid,
    // 145. At the fallback height of 45 the top edge is at 122.5.
    name_input->set_position(rmid - w / 2, 135 - h / 2 + 10);
    rename->add_child(name_input);
    add_button(*rename, "button_name_ok", "w_kettei", 110, 240);
    add_button(*rename, "button_name_cancel", "w_cancel", 270, 240);
    window_A.push_back(rename);
}

void Decking::make_filter_window() {
    // 4: the filter.
    auto filter = make_frame("window_siborikomi", 550, 550);
    const double mid = middle(*filter);
    text(*filter, "b_siborikomi", mid, 36, 0.45);
    text(*filter, "t_check", mid, 78, 0.45);
    text(*filter, "t_check_3", 30, 112, 0.4, left);
    text(*filter, "t_check_2", 30, 196, 0.4, left);
    for (int i = 0; i < 6; ++i) {
        auto chip = kit::picture(k_menu, std::string("limit_") + k_colours[i], true);
        // check_touch compares screen coordinates with fixed boxes at the same spacing of 65, so
        // moving this row, or the window itself, means changing those limits too.
        kit::setting(*chip, 50 + 65 * i, 150, 0.8, 0.8);
        chip->set_touchable(false);
        filter->add_child(chip);
        // The same picture, darkened, lies exactly over the chip. Its alpha is the toggle's
        // display: 0 while the toggle is on, 0.8 once check_touch has switched it off.
        auto twin = kit::picture(k_menu, std::string("limit_") + k_colours[i], true);
        twin->set_name("limit_color_" + std::to_string(i));
        twin->set_color(platform::Color::rgb(0x303030));
        kit::setting(*twin, 50 + 65 * i, 150, 0.8, 0.8);
        twin->set_alpha(0);
        twin->set_touchable(false);
        filter->add_child(twin);
        image_A.push_back(twin);
    }
    for (int i = 0; i < 8; ++i) {
        const double x = 50 + 47 * i;
        auto chip = kit::picture(k_menu, "limit_mana", true);
        kit::setting(*chip, x, 235, 0.8, 0.8);
        chip->set_touchable(false);
        filter->add_child(chip);
        auto digit = kit::picture(k_menu, "number_white_" + std::to_string(i + 1), true);
        kit::setting(*digit, x, 235, 0.5, 0.5);
        digit->set_touchable(false);
        filter->add_child(digit);
        // The first and last chips, with the digits 1 and 8, also carry a small minus or plus at
        // their lower right.
        if (i == 0 || i == 7) {
            auto mark = kit::picture(k_menu, i == 0 ? "mini_minus" : "mini_plus", true);
            kit::setting(*mark, x + 13, 248, 0.5, 0.5);
            mark->set_touchable(false);
            filter->add_child(mark);
        }
        // Added after the digit and the mark so that, when shown, it darkens them together with
        // the chip.
        auto twin = kit::picture(k_menu, "limit_mana", true);
        twin->set_name("limit_mana_" + std::to_string(i));
        twin->set_color(platform::Color::rgb(0x303030));
        kit::setting(*twin, x, 235, 0.8, 0.8);
        twin->set_alpha(0);
        twin->set_touchable(false);
        filter->add_child(twin);
        image_A.push_back(twin);
    }
    text(*filter, "t_check_1", 318, 310, 0.4, right);
    // Starts from the saved setting. This box is not one of the fourteen stroke toggles and
    // answers through option_touch instead of check_touch.
    auto box = kit::picture(k_menu, saved_show_all() ? "check_on" : "check_off", true);
    box->set_name("show_all");
    kit::setting(*box, 340, 310, 0.6, 0.6);
    filter->add_child(box);
    image_A.push_back(box);
    attach_option(box);
    add_button(*filter, "button_siborikomi_ok", "w_kettei", 130, 380);
    add_button(*filter, "button_siborikomB_default", "w_default", 300, 380);
    // Over both rows, an all but invisible area that takes the toggle strokes.
    auto area = kit::picture(k_menu, "white_rect");
    area->set_name("check_area");
    kit::setting(*area, 25, 120, 3.75, 1.4);
    area->set_alpha(0.01);
    // Has to come after the chips to lie above them. The chips, digits and twins are untouchable
    // as well, so a stroke across them stays with this one area.
    filter->add_child(area);
    on_touch(*area, [this](platform::TouchEvent& e) { check_touch(e); });
    window_A.push_back(filter);
}

void Decking::make_confirm_window() {
    // 5: the clear confirmation.
    auto confirm = make_frame("window_confirm", 400, 300);
    const double mid = middle(*confirm);
    text(*confirm, "t_confirm", mid, 40, 0.8);
    text(*confirm, "t_deck_clear", mid, 92, 0.4);
    // In English the scale is 0, which leaves the line out of sight without changing the rest of
    // the layout.
    text(*confirm, "t_yorosi", mid, 120, S_d::english() ? 0 : 0.4);
    add_button(*confirm, "button_confirm_ok", "w_ok", 85, 180);
    add_button(*confirm, "button_confirm_cancel", "w_cancel", 230, 180);
    window_A.push_back(confirm);
}

// Called when first_come is 0; otherwise window_A ends with the confirmation window. The three
// pages are appended together at the end, in reading order, which gives them the numbers 6, 7 and
// 8.
void Decking::make_tutorial_pages() {
    // The first page: what a deck is made of.
    auto first = make_frame("tutorial", 550, 800);
    const double mid = middle(*first);
    text(*first, "b_deck_make", mid, 36, 0.45);
    for (int i = 0; i < 4; ++i) text(*first, "t_deck_tutorial_" + std::to_string(i), 24, 76 + 24.0 * i, 0.4, left);
    // Two sample rows of three colours that differ in the last chip alone. The first row ends in
    // the maru picture, the second in batu.
    const int rows[2][3] = {{0, 3, 5}, {0, 3, 4}};
    for (int r = 0; r < 2; ++r) {
        const double y = 186 + 66.0 * r;
        for (int c = 0; c < 3; ++c) {
            auto chip = std::make_shared<Color_make>(rows[r][c]);
            chip->set_position(70 + 62.0 * c, y);
            first->add_child(chip);
        }
        text(*first, "w_arrow", 268, y, 0.5);
        text(*first, r == 0 ? "maru" : "batu", 330, y, 0.7);
    }
    text(*first, "t_deck_tutorial_4", 24, 308, 0.4, left);
    text(*first, "t_deck_tutorial_5", 24, 332, 0.4, left);
    const std::tuple<int, const char*, const char*> examples[] = {{108, "topaz", "t_yellow_card"},
                                                                  {119, "sapphire", "t_blue_card"}};
    for (int i = 0; i < 2; ++i) {
        // Everything in an example is placed around x: for the second one x = 310, the card stands
        // at 280, the arrow at 340 and the jewel at 376.
        const auto& [number, jewel, caption] = examples[i];
        const double x = 110 + 200.0 * i;
        auto card = std::make_shared<kit::Card>(number, 0);
        kit::setting(*card, x - 30, 412, 0.5, 0.5);
        card->set_touchable(false);
        first->add_child(card);
        text(*first, "yazirusi", x + 30, 400, 0.4);
        text(*first, jewel, x + 66, 400, 0.3);
        text(*first, "t_need", x + 66, 436, 0.35);
        text(*first, caption, x - 30, 496, 0.4);
    }
    add_button(*first, "setumei_1", "w_next", mid, 572);

    // The second page: how the screen reads.
    auto second = make_frame("gamen_tutorial", 600, 800);
    // Serves the third page too, which has the same width of 600.
    const double mid2 = middle(*second);
    text(*second, "b_deck_watch", mid2, 36, 0.45);
    text(*second, "how_to_deck", mid2, 88, 0.8);
    double y = 140;
    for (int i = 6; i <= 17; ++i) {
        // The skip comes before y is advanced, so English has no gap in the list: picture 10
        // stands at y = 230 there and at 260 otherwise.
        if (i == 9 && S_d::english()) continue;
        text(*second, "t_deck_tutorial_" + std::to_string(i), 24, y, 0.4, left);
        y += 30;
    }
    add_button(*second, "setumei_2", "w_next", mid2, 570);

    // The third page: the mana curve.
    auto third = make_frame("gamen_tutorial_1", 600, 800);
    text(*third, "b_deck_watch", mid2, 36, 0.45);
    text(*third, "t_mana_curve_1", mid2, 80, 0.5);
    text(*third, "mana_curve_sample", mid2, 140, 1);
    for (int i = 2; i <= 8; ++i) text(*third, "t_mana_curve_" + std::to_string(i), 24, 200 + 36.0 * (i - 2), 0.4, left);
    add_button(*third, "setumei_3", "w_ryokai", mid2, 570);

    // The two wider pages are centred on the screen, so that their frames stay on it.
    first->set_position(245, 360);
    second->set_position(240, 360);
    third->set_position(240, 360);
    for (const auto& page : {first, second, third}) window_A.push_back(page);
}

// Needs the tutorial pages, so make_window must have run with first_come at 0.
void Decking::start_tutorial() {
    auto& clock = kit::juggler();
    // The backdrop is moved from below the top bar to the screen's corner, so that during the
    // tutorial it covers the bar as well. It goes in before the page in order to lie under it.
    kit::setting(*black_back_, -3, -3, 5, 8.1);
    black_back_->set_alpha(0);
    add_child(black_back_);
    auto page = window_at(6);
    // The page starts flat and unfolds downwards and upwards from its pivot when scaleY runs to 1.
    page->set_scale_y(0);
    add_child(page);
    // The backdrop fades in from 0.5 s to 1 s, then the page opens until 1.4 s. The input lock is
    // released at that point, so a half-open page takes no touches that respect the lock.
    clock.tween(black_back_, 0.5)->delay(0.5).fade_to(0.7);
    clock.tween(page, 0.4, "easeOut")->delay(1).animate("scaleY", 1).on_complete(guard([] { S_d::set_exe(false); }));
}

}  // namespace collection
