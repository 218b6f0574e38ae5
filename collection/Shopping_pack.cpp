// A pack's opening in the scene: payment, the draw, the nine cards flying in, uncovering them by
// touch, holding one to enlarge it, and the credit, which is saved before any card can be turned.
#include "collection/Shopping.hpp"
#include "collection/Shopping_layout.hpp"
#include "collection/pack_draw.hpp"
#include "collection/shop_purchase.hpp"
#include "collection/shop_random.hpp"
#include "collection/shop_values.hpp"

#include "app/S_d.hpp"
#include "kit/juggler.hpp"
#include "platform/tween.hpp"

#include <algorithm>

namespace collection {

using namespace shop_layout;

namespace {

// Where entry i of the pack lands, where it comes from and when it starts.
struct Flight {
    int column = 0;
    double from_x = 620;
    double delay = 0;
};

Flight flight(int layout, int i) {
    // Place of entry i in the starting order. Entry 2 (top right) leaves first at 0.5 s, the order
    // then runs left, down and around the edge, and entry 4 (the centre) leaves last at 1.3 s. The
    // table limits i to k_pack_size entries.
    static constexpr int spiral[k_pack_size] = {2, 1, 0, 3, 8, 7, 4, 5, 6};
    const int row = i / 3, p = i % 3;
    Flight f;
    f.column = p;
    f.delay = 0.5 + 0.1 * i;
    // Layout 1 comes from the left with columns mirrored, so the first card of a row still lands
    // farthest from its entry side. Layout 2 does this for the middle row alone, and layout 3
    // changes only the delays.
    switch (layout) {
        case 1:
            f.column = 2 - p;
            f.from_x = -140;
            break;
        case 2:
            if (row == 1) {
                f.column = 2 - p;
                f.from_x = -140;
            }
            break;
        case 3:
            f.delay = 0.5 + 0.1 * spiral[i];
            break;
        default:
            break;
    }
    return f;
}

}  // namespace

void Shopping::buy_pack() {
    const auto catalogue = pack_catalogue();
    if (auto refusal = pack_refusal(catalogue)) {
        // The data lacks cards to draw from: nothing is paid, the confirmation closes.
        app::S_d::add_trace("buy_pack refused: " + *refusal);
        close_confirm();
        return;
    }
    const PackKind kind = confirm_number == 0 ? PackKind::gold : PackKind::crystal;

    // 1. to 9., and the credit of 12.: paid, drawn and credited in one save, before anything can be
    // uncovered. The counters show the amounts after payment until the reveal's OK.
    const PackPurchase bought = purchase_pack(kind, catalogue, pack_settings(), shop_random());
    if (number_money) number_money->set_number(bought.money_paid);
    if (number_apple) number_apple->set_number(bought.apple_paid);
    // close_confirm is not used on this path: it would remove the veil, which stays as the
    // reveal's background and takes the touches that uncover cards.
    auto confirm = s_window("confirm");
    kit::juggler().remove_tweens(confirm.get());
    kit::juggler().tween(confirm, 0.2, "linear")->fade_to(0).on_complete(guarded([](Shopping& s) {
        s.s_window("confirm")->remove_from_parent();
    }));
    kit::juggler().remove_tweens(black_back_.get());
    if (black_back_->parent() != this) add_child(black_back_);
    kit::juggler().tween(black_back_, 0.5, "linear")->fade_to(k_veil_reveal);

    // lay_out_pack reads these members, so they must be filled before it is called.
    maisu_array = bought.draw.maisu_array;
    rare = bought.draw.rare;
    new_A = bought.draw.new_A;
    layout = bought.draw.layout;

    // 10.
    lay_out_pack();

    // 11.
    pack_listener_ =
        black_back_->add_touch_listener(guarded([](Shopping& s, platform::TouchEvent& e) { s.pack_touch(e); }));
    kit::juggler().remove_tweens(card_ryokai_.get());
    card_ryokai_->set_alpha(0);
    card_ryokai_->set_scale(k_card_ryokai_scale);
    add_child(card_ryokai_);
    // Ends at 1.8 s, just when the last card lands (start 1.3 s plus 0.5 s of flight). Until then
    // the exe flag keeps pack_touch from uncovering anything.
    kit::juggler().tween(card_ryokai_, 0.3, "linear")->delay(1.5).fade_to(1).on_complete([]() {
        app::S_d::set_exe(false);
    });

    // 12. The buttons from the credited amounts.
    s_buy_button("pack_with_apple")->black(saved_number("apple") < pack_price(PackKind::crystal));
    s_buy_button("pack_with_gold")->black(saved_number("money") < pack_price(PackKind::gold));
    all_card_check();
    make_card_list();
}

void Shopping::lay_out_pack() {
    card_A.clear();
    for (int i = 0; i < int(maisu_array.size()); ++i) {
        const int number = maisu_array[std::size_t(i)];
        const Flight f = flight(layout, i);
        const int row = i / 3;
        const double x = k_pack_x0 + k_pack_dx * f.column, y = k_pack_y0 + k_pack_dy * row;
        auto card = std::make_shared<kit::Card>(number, 0, true);
        card->set_scale(0.5);
        // Matched by card number, so two copies of a new card in one pack both carry the mark.
        card->add_new = std::find(new_A.begin(), new_A.end(), number) != new_A.end();
        // The third argument is the place on the grid, not the index in the pack: in layout 1
        // entry 0 lands in column 2 and gets slot 2. make_samune_2 works the card's position out
        // from it.
        card->shop_set(x, y, 3 * row + f.column);
        // The card starts at its final height, so only x needs a tween.
        card->set_position(f.from_x, y);
        add_child(card);
        card_A.push_back(card);
        card->add_touch_listener(guarded([](Shopping& s, platform::TouchEvent& e) { s.card_event_2(e); }));
        kit::juggler().tween(card, 0.5, "easeOut")->delay(f.delay).animate("x", x);
    }
}

void Shopping::pack_touch(platform::TouchEvent& e) {
    if (app::S_d::exe()) return;
    if (e.phase == platform::TouchPhase::ended) return;
    // Moves count as well as the first touch, so one drag can pass over several cards.
    for (const auto& card : card_A) card->check(e.global.x, e.global.y);
}

void Shopping::card_event_2(platform::TouchEvent& e) {
    // An open zoom itself raises the exe flag. samune_flag lets the release through in that case;
    // otherwise the zoom could not be closed.
    if (app::S_d::exe() && !samune_flag) return;
    auto* card = dynamic_cast<kit::Card*>(e.current_target);
    // A card still face down can't be enlarged.
    if (!card || !card->revealed()) return;
    if (e.phase == platform::TouchPhase::ended) {
        // A release before the hold time cancels the pending zoom; end_zoom then does nothing if
        // none is open.
        kit::juggler().remove_delayed_call(zoom_call_);
        end_zoom();
        return;
    }
    hold(e, &Shopping::make_samune_2, card->set_number, card->card_number);
}

void Shopping::make_samune_2(int slot, int card_number) {
    // The zoom starts from the card's own place: slot 7 is column 1, row 2, so (240, 500).
    open_zoom(card_number, {k_pack_x0 + k_pack_dx * (slot % 3), k_pack_y0 + k_pack_dy * (slot / 3)},
              {110, slot == 6 || slot == 7 ? 200.0 : 560.0});
}

// Returns at the first card on sale with fewer than 2 copies saved. Past the loop the collection
// is complete, and the pack window changes to say so.
void Shopping::all_card_check() {
    const std::vector<int> owned = saved_counts();
    const auto& table = app::S_d::card_data();
    for (std::size_t n = 0; n < table.size(); ++n) {
        const int rarity = table[n].i(15);
        if (rarity < 0 || rarity > 2) continue;
        if ((n < owned.size() ? owned[n] : 0) < 2) return;
    }
    auto w = s_window("pack");
    if (auto lacking = s_image("dont_have_card")) lacking->remove_from_parent();
    // This check runs after each purchase, so the picture is added only if it isn't already there.
    if (auto complete = s_image("have_card"); complete && complete->parent() != w.get()) w->add_child(complete);
    for (const char* name : {"pack_with_gold", "pack_with_apple", "go_single"}) s_buy_button(name)->black(true);
}

}  // namespace collection
