// The shop's two pop-ups on top of the scene: the confirmation before a pack or a single card
// (and a single card's payment), and the filter of the single-card list.
#include "collection/Shopping.hpp"
#include "collection/Shopping_layout.hpp"
#include "collection/shop_purchase.hpp"
#include "collection/shop_values.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "platform/tween.hpp"

#include <cmath>

namespace collection {

using namespace shop_layout;

// Builds the window's contents for whatever confirm_type and confirm_number hold at that moment.
// Type 0 asks about a pack, with confirm_number as its index; another type asks about a single
// card, with confirm_number as its card number.
void Shopping::make_confirm() {
    auto w = s_window("confirm");
    // 1.
    w->reset();
    const double mid = w->frame()->width() / 2;
    text_picture("b_confirm", 0.6, mid, 40, *w);
    const bool english = app::S_d::english();
    if (confirm_type == 0) {
        // 2.
        text_picture("t_buy_pack_" + std::to_string(4 + confirm_number), 0.6, mid, english ? 122 : 108, *w);
        if (!english) text_picture("t_pack_confirm", 0.6, mid, 146, *w);
    } else {
        // 3.
        auto name = kit::picture(k_cards, "card_name_" + std::to_string(confirm_number), true);
        w->add_child(name);
        if (english) {
            name->set_scale(0.8);
            name->set_position(mid, 104);
            text_picture("t_confirm_buy", 0.6, mid, 142, *w);
        } else {
            // One line, name and question together whatever the name's length: the pair is centred.
            name->set_scale(0.65);
            auto question = text_picture("t_confirm_buy", 0.6, 0, 104, *w);
            const double gap = 4, total = name->width() + gap + question->width();
            // Both pictures are placed by their centres. With a name 100 wide and a question 60
            // wide, total is 164: the name's centre goes to mid - 32 and the question's to mid +
            // 52, so the name ends at mid + 18 and the question starts 4 further on.
            name->set_position(mid - total / 2 + name->width() / 2, 104);
            question->set_x(mid + total / 2 - question->width() / 2);
            text_picture("t_yorosi", 0.6, mid, 144, *w);
        }
    }
    // 4.
    w->add_child(s_button("confirm_ok"));
    w->add_child(s_button("confirm_cancel"));
}

void Shopping::open_pack_confirm(int pack) {
    confirm_number = pack;
    confirm_type = 0;
    open_confirm();
}

// confirm_type and confirm_number must be set before this runs, since make_confirm reads them. The
// exe flag that the touch handlers test is lowered when the window is fully open, 0.4 s after the
// call.
void Shopping::open_confirm() {
    // 1.
    put_veil(*this, k_veil_pop, 0.2);
    // 2.
    auto w = s_window("confirm");
    // A closing tween left from close_confirm would pull scale and alpha back down against the
    // opening one.
    kit::juggler().remove_tweens(w.get());
    w->set_alpha(0);
    w->set_scale(0.5);
    add_child(w);
    make_confirm();
    // 3.
    kit::juggler().tween(w, 0.2, "easeOut")->delay(0.2).scale_to(1).fade_to(1).on_complete([]() {
        app::S_d::set_exe(false);
    });
}

void Shopping::confirm_ok() {
    // 1. In place of the tap's "switch".
    app::S_d::set_sound_stock("buying");
    // 2.
    if (confirm_type == 0) {
        // buy_pack handles the window and the veil itself, because the veil has to stay up behind
        // the reveal.
        buy_pack();
        return;
    }
    // 3.
    auto bought = s_image("bought_card");
    kit::juggler().remove_tweens(bought.get());
    bought->set_alpha(0);
    // Four runs with reverse take alpha 0, 1, 0, 1, 0: two flashes in 0.8 s that end invisible.
    kit::juggler().tween(bought, 0.2, "easeOut")->fade_to(1).reverse(true).repeat_count(4);
    const int card = confirm_number;
    purchase_card(card);
    const auto& numbers = app::S_d::card_data_number();
    // The card's entry is raised in place instead of calling make_card_list, which would drop a
    // card now owned twice and jump back to page 1. A count of 1 becomes 2, and make_page then
    // darkens the tile where it stands.
    for (std::size_t pos = 0; pos < numbers.size() && pos < card_array.size(); ++pos)
        if (numbers[pos] == card && card_array[pos] >= 0) {
            card_array[pos] += 1;
            break;
        }
    show_saved_amounts();
    make_page();
    all_card_check();
    close_confirm();
}

// The window shrinks first, then the veil fades. At 0.4 s the veil's tween lowers the exe flag and
// takes both off the stage, so the window must not be removed earlier by its own tween.
void Shopping::close_confirm() {
    auto w = s_window("confirm");
    kit::juggler().remove_tweens(w.get());
    kit::juggler().tween(w, 0.2, "easeOut")->scale_to(0.5).fade_to(0);
    kit::juggler().remove_tweens(black_back_.get());
    kit::juggler().tween(black_back_, 0.2, "linear")->delay(0.2).fade_to(0).on_complete(guarded([](Shopping& s) {
        app::S_d::set_exe(false);
        s.s_window("confirm")->remove_from_parent();
        s.black_back_->remove_from_parent();
    }));
}

// ---------------------------------------------------------------- the filter

void Shopping::set_mark(int entry, double alpha) {
    // Entries 0 to 5 are colours and 6 to 13 are costs, so entry 8 is "limit_mana_2". The mark
    // lies over a filtered-out entry: alpha 0 means the entry is shown.
    const std::string name =
        entry < 6 ? "limit_color_" + std::to_string(entry) : "limit_mana_" + std::to_string(entry - 6);
    if (auto mark = s_image(name)) mark->set_alpha(alpha);
}

void Shopping::open_filter() {
    // 1.
    put_veil(*this, k_veil_pop, 0.2);
    // 2.
    auto w = s_window("siborikomi");
    // The window grows out of its closed point, (100, 500), to the open one, (245, 324). Position,
    // scale and alpha are reset because an interrupted tween may have left them anywhere.
    kit::juggler().remove_tweens(w.get());
    w->set_position(k_filter_closed.x, k_filter_closed.y);
    w->set_scale(0);
    w->set_alpha(0);
    add_child(w);
    kit::juggler()
        .tween(w, 0.2, "easeOut")
        ->move_to(k_filter_open.x, k_filter_open.y)
        .scale_to(1)
        .fade_to(1)
        .on_complete([]() { app::S_d::set_exe(false); });
    // 3.
    selecting_check = limit_A;
    // Edits go to the copy in selecting_check; limit_A keeps the filter in force until filter_ok.
    for (int i = 0; i < 14; ++i) set_mark(i, selecting_check[std::size_t(i)] ? 0 : 1);
}

void Shopping::check_touch(platform::TouchEvent& e) {
    // 1.
    if (app::S_d::exe()) return;
    // 2.
    if (e.phase == platform::TouchPhase::began)
        checking = -1;
    else if (e.phase != platform::TouchPhase::moved)
        return;
    // 3.
    const double x = std::trunc(e.global.x), y = std::trunc(e.global.y);
    int entry = -1;
    // The bounds are exclusive and the boxes have gaps between them. At x 130, y 270 the second
    // colour box (122 to 172) gives entry 1; at x 200, y 360 the fourth cost box (198 to 238)
    // gives entry 9.
    for (int i = 0; i < 6 && entry < 0; ++i)
        if (x > k_colour_left + k_colour_dx * i && x < k_colour_left + k_colour_size + k_colour_dx * i &&
            y > k_colour_top && y < k_colour_bottom)
            entry = i;
    for (int j = 0; j < 8 && entry < 0; ++j)
        if (x > k_cost_left + k_cost_dx * j && x < k_cost_left + k_cost_size + k_cost_dx * j && y > k_cost_top &&
            y < k_cost_bottom)
            entry = 6 + j;
    if (entry < 0) return;
    // A reference, so the assignments below change selecting_check itself.
    bool& shown = selecting_check[std::size_t(entry)];
    if (shown) {
        // 4.
        if (checking == 0) return;
        // The first box hit fixes what the whole drag does: 1 hides, 0 shows. Later moves over a
        // box already in that state return early, so a finger resting on one box doesn't flip it
        // back and forth.
        checking = 1;
        shown = false;
        set_mark(entry, 0.8);
    } else {
        // 5.
        if (checking == 1) return;
        checking = 0;
        shown = true;
        set_mark(entry, 0);
    }
    if (auto sounds = app::S_d::sound_managers()) sounds->try_play("pi", 0.3);
}

void Shopping::filter_default(platform::DisplayObject& button) {
    selecting_check = all_shown;
    for (int i = 0; i < 14; ++i) set_mark(i, 0);
    // The tween animates nothing; it serves as a 0.4 s timer before touches are accepted again.
    // The new toggles reach the list only through filter_ok.
    kit::juggler().tween(button.shared_from_this(), 0.4)->on_complete([]() { app::S_d::set_exe(false); });
}

void Shopping::filter_ok() {
    // 1. and 2.
    limit_A = selecting_check;
    // Must follow the assignment to limit_A, which the list is built from. It also returns the
    // sale to its first page.
    make_card_list();
    // 3.
    kit::juggler().remove_tweens(black_back_.get());
    kit::juggler().tween(black_back_, 0.2, "linear")->fade_to(0);
    auto w = s_window("siborikomi");
    kit::juggler().remove_tweens(w.get());
    kit::juggler()
        .tween(w, 0.2, "easeOut")
        ->move_to(k_filter_closed.x, k_filter_closed.y)
        .scale_to(0)
        .fade_to(0)
        .on_complete(guarded([](Shopping& s) {
            // 4.
            app::S_d::set_exe(false);
            s.black_back_->remove_from_parent();
            s.s_window("siborikomi")->remove_from_parent();
        }));
}

}  // namespace collection
