// The shop's screen: its layers, windows and buttons, built once with the scene.
#include "collection/Shopping.hpp"
#include "collection/shop_values.hpp"

#include "collection/Kakin.hpp"
#include "collection/Shopping_layout.hpp"
#include "collection/pack_draw.hpp"

#include "app/Google_analytics.hpp"
#include "app/S_d.hpp"
#include "kit/display_loop.hpp"
#include "kit/juggler.hpp"
#include "kit/mirrored_tiles.hpp"
#include "kit/pictures.hpp"
#include "kit/status_bar.hpp"
#include "platform/mesh_batch.hpp"
#include "platform/tween.hpp"

namespace collection {

using namespace shop_layout;

namespace {

// Makes a button that belongs to nothing yet: the caller still has to add it to a parent, push it
// to button_A and pass it to hang_button. The name is the key for later lookups, while the label
// picks what the button shows, so two buttons may share "w_ryokai" and still be told apart.
std::shared_ptr<kit::New_button> plain_button(const std::string& name, const std::string& label, double x, double y,
                                              double scale = 1) {
    auto b = std::make_shared<kit::New_button>(label);
    b->set_name(name);
    b->set_position(x, y);
    b->set_scale(scale);
    return b;
}

}  // namespace

Shopping::Shopping() {
    // 1. to 5.
    make_window();
    // Runs after make_window because that call makes the tiles and the page counter; before it
    // card_each_A is empty and card_page_ is null.
    make_card_list();
    make_page();
    all_card_check();
    // Registration waits until the windows exist, since from here on the results of purchases come
    // to this scene, including one started before it was built. Kakin holds the scene weakly, so
    // registering does not keep it alive.
    Kakin::ensure()->set_shopping(this);
    // Both the analytics object and its tracker may be absent; the shop then opens without a
    // report.
    if (auto analytics = app::S_d::analytics(); analytics && analytics->tracker()) analytics->screen("Shopping");
}

// Emptying the token also covers a callback that still holds a locked copy of it: it finds null
// instead of a dead scene. The delayed calls are removed here as well as in dispose, because the
// scene may be destroyed without having been disposed.
Shopping::~Shopping() {
    *token_ = nullptr;
    kit::juggler().remove_delayed_calls_to(this);
    // The watchdog runs on a clock of its own choosing, remembered when it is armed, so clearing
    // the kit's juggler does not reach it. The pointer is null when no watchdog was ever armed.
    if (video_watchdog_clock_) video_watchdog_clock_->remove_delayed_calls_to(this);
}

// May be called repeatedly: the second call returns at once. The base class's dispose comes last,
// after the scene's own pieces have been let go.
void Shopping::dispose() {
    if (disposed()) return;
    release_video();
    // card_A is empty unless a pack is on show, and a card without sparkles has a null ps.
    for (auto& card : card_A)
        if (card->ps) card->ps->stop();
    kit::juggler().remove_delayed_calls_to(this);
    // Pieces kept out of the tree while unused go with the scene.
    for (const auto& w : window_A) w->dispose();
    // These pieces are tested for null because some, such as samune, exist only once they have
    // been needed.
    if (single_) single_->dispose();
    if (black_back_) black_back_->dispose();
    if (samune) samune->dispose();
    if (card_ryokai_) card_ryokai_->dispose();
    // Drops the scene's own references to the buttons, tiles and cards, so that these lists do not
    // keep them alive after the scene is disposed.
    buy_button_A.clear();
    card_each_A.clear();
    card_A.clear();
    kit::New_Sprite::dispose();
}

// Reads the save afresh and changes only the display, so it has to follow the saving of a new
// balance. A counter that does not exist is skipped.
void Shopping::show_saved_amounts() {
    if (number_money) number_money->set_number(saved_number("money"));
    if (number_apple) number_apple->set_number(saved_number("apple"));
}

// The picture is added on top of what `into` already holds, so the order of calls is the drawing
// order. It is returned so that a caller can name it, hide it or measure its width once scaled.
platform::ImagePtr Shopping::text_picture(const std::string& key, double scale, double x, double y,
                                          platform::Container& into) {
    auto image = kit::picture(k_menu, key, true);
    image->set_scale(scale);
    image->set_position(x, y);
    into.add_child(image);
    return image;
}

// Every button hung here ends in the same touch_event, which has to tell them apart by the button
// itself; a new button therefore needs a name of its own. Through guarded, a touch after the scene
// is disposed does nothing.
void Shopping::hang_button(const platform::DisplayObjectPtr& button) {
    button->add_touch_listener(guarded([](Shopping& s, platform::TouchEvent& e) { s.touch_event(e); }));
}

// ---------------------------------------------------------------- the build

void Shopping::make_window() {
    // 1. The background: 5 by 5 tiles, 100 px apart across and 180 px down.
    auto background = std::make_shared<platform::MeshBatch>();
    // The tiles take no touches, so they cannot get in the way of the layers above them.
    background->set_touchable(false);
    kit::add_mirrored_tiles(
        *background, [] { return kit::picture(k_menu, "shop_background"); }, 100, 180);
    add_child(background);

    // 2. The back layer.
    back_ = std::make_shared<kit::New_Sprite>();
    back_->set_name("back");
    sprite_A.push_back(back_);
    add_child(back_);

    // The veil of every pop-up, moved to where each needs it.
    black_back_ = kit::picture(k_menu, "white_rect");
    // One white rectangle, coloured black and stretched, serves as the veil. It gets no parent
    // here and stays out of the tree until a pop-up needs it.
    black_back_->set_color_rgb(0x000000);
    black_back_->set_position(k_veil_x, k_veil_y);
    black_back_->set_width(k_veil_w);
    black_back_->set_height(k_veil_h);
    black_back_->set_name("black_back");
    // It swallows the touches that reach it; only the pack reveal gives it a handler.
    black_back_->add_touch_listener([](platform::TouchEvent&) {});
    image_A.push_back(black_back_);

    // Each builder registers its windows by name in window_A, so all of them must run before the
    // s_window lookups below. Only the pack window and the two corner windows are then attached to
    // the back layer; the others, the single-card view included, are kept ready without a parent.
    make_pack_window();
    make_corner_windows();
    make_video_window();
    make_store_window();
    make_confirm_window();
    make_filter_window();
    make_single_view();

    // Registered and given its handler, but not added to any layer here.
    card_ryokai_ = plain_button("card_ryokai", "w_ryokai", k_card_ryokai.x, k_card_ryokai.y, k_card_ryokai_scale);
    button_A.push_back(card_ryokai_);
    hang_button(card_ryokai_);

    back_->add_child(s_window("pack"));
    back_->add_child(s_window("go_buy_apple"));
    back_->add_child(s_window("go_get_apple"));

    // 3. The top bar, which nothing covers.
    make_top_bar();

    // The first enabled states.
    s_buy_button("pack_with_gold")->black(saved_number("money") < pack_price(PackKind::gold));
    // The test is strictly "less than", so a balance equal to the price leaves the button enabled.
    // The lookup names come from Buy_button itself, as the builders pass it just a kind.
    s_buy_button("pack_with_apple")->black(saved_number("apple") < pack_price(PackKind::crystal));
    const auto& video = app::S_d::rewarded_video();
    // A save without "reward_check" counts as false, so the free crystals start out blocked.
    const bool reward = app::S_d::load_data("reward_check").value_or(false) == true;
    // With video ads on, the reward flag, the video object and an available video are all
    // required; with them off, the flag alone decides. Flag true, ads on and no video object gives
    // ready = false, and the null test comes before available() is called.
    const bool ready = app::S_d::video_ads() ? reward && video && video->available() : reward;
    s_buy_button("get_apple")->black(!ready);

    page_texture_ = platform::RenderTexture::make(480, 500);
}

void Shopping::make_top_bar() {
    name_ = kit::add_status_bar(*this, saved_text("player_name"), saved_number("rate"), saved_number("money"),
                                saved_number("apple"));
}

void Shopping::make_pack_window() {
    auto w = std::make_shared<kit::New_window>(550, 650);
    w->set_name("pack");
    w->set_position(k_pack_window.x, k_pack_window.y);
    window_A.push_back(w);
    const double mid = w->frame()->width() / 2;
    text_picture("b_buy_pack", 0.6, mid, 42, *w);
    auto lacking = text_picture("t_buy_pack_1", 0.6, mid, 92, *w);
    lacking->set_name("dont_have_card");
    image_A.push_back(lacking);
    // Occupies the same place as "dont_have_card" but is not added to the window, so the pack
    // window starts with the "dont_have_card" line. image_A keeps this one alive and findable for
    // the exchange.
    auto complete = kit::picture(k_menu, "t_all_card", true);
    complete->set_scale(0.6);
    complete->set_position(mid, 92);
    complete->set_name("have_card");
    image_A.push_back(complete);
    auto line2 = text_picture("t_buy_pack_2", 0.6, mid, 122, *w);
    for (double side : {-1.0, 1.0}) {
        auto icon = kit::picture(k_menu, "icon_apple", true);
        icon->set_scale(0.4);
        icon->set_position(mid + side * (line2->width() / 2 + 16), 122);
        w->add_child(icon);
    }
    text_picture("t_buy_pack_3", 0.6, mid, 152, *w);
    for (int i = 0; i < 5; ++i) {
        // Centres the five packs on the window: i = 0 stands at mid - 160, i = 2 at mid and i = 4
        // at mid + 160.
        const double x = mid + (i - 2) * 80.0;
        auto frame = kit::picture(k_menu, "waku", true);
        frame->set_scale(0.5);
        frame->set_position(x, 232);
        w->add_child(frame);
        auto pack = kit::picture(k_menu, "pack_" + std::to_string(i + 1), true);
        pack->set_scale(0.5);
        pack->set_position(x, 232);
        w->add_child(pack);
    }
    // Kinds 0, 1 and 3 belong to this window; 2 and 4 go to the corner windows and 5 to the
    // single-card view. The kind decides what the button is, so it must match Buy_button's own
    // numbering.
    for (auto [kind, x, y] : {std::tuple{0, mid - 108, 350.0}, {1, mid + 108, 350.0}, {3, mid, 452.0}}) {
        auto b = std::make_shared<Buy_button>(kind);
        b->set_position(x, y);
        w->add_child(b);
        buy_button_A.push_back(b);
        hang_button(b);
    }
}

void Shopping::make_corner_windows() {
    for (auto [name, kind, at] : {std::tuple{"go_buy_apple", 2, k_buy_corner}, {"go_get_apple", 4, k_get_corner}}) {
        auto w = std::make_shared<kit::New_window>(200, 150);
        w->set_name(name);
        w->set_position(at.x, at.y);
        window_A.push_back(w);
        auto b = std::make_shared<Buy_button>(kind);
        // The button is wider than its corner window; there it stands smaller.
        b->set_scale(0.7);
        // Both corner windows stand half off the screen: the buttons lean towards its middle.
        b->set_position(w->frame()->width() / 2 + (kind == 2 ? 16 : -22), w->frame()->height() / 2);
        w->add_child(b);
        buy_button_A.push_back(b);
        hang_button(b);
    }
}

// Builds all the stages of the video window at once. Only the title and the "now connecting" text
// start visible; the outcomes lie hidden over one another and are switched by name.
void Shopping::make_video_window() {
    auto w = std::make_shared<kit::New_window>(500, 350);
    w->set_name("video");
    w->set_position(k_video_window.x, k_video_window.y);
    window_A.push_back(w);
    const double mid = w->frame()->width() / 2;
    text_picture("t_video", 0.6, mid, 40, *w);
    connecting = std::make_shared<kit::Pixels>(false, "now connecting");
    connecting->set_name("connecting");
    // This text is placed by its left edge, unlike the pictures around it, hence half its width is
    // taken off.
    connecting->set_position(mid - connecting->width() / 2, 112);
    w->add_child(connecting);
    auto hidden = [&](const std::string& key, const std::string& name, double y) {
        auto image = text_picture(key, 0.6, mid, y, *w);
        image->set_name(name);
        image->set_visible(false);
        image_A.push_back(image);
    };
    hidden("t_cannot_video", "video_3", 100);
    hidden("t_cannot_video_1", "video_4", 135);
    // The three reward texts and "video_3" share height 100, so showing one requires the others to
    // be hidden.
    hidden("t_got_reward", "video_5_0", 100);
    hidden("t_got_reward_1", "video_5_1", 100);
    hidden("t_got_reward_2", "video_5_2", 100);
    auto icon = kit::picture(k_menu, "icon_apple", true);
    icon->set_position(mid, 150);
    icon->set_scale(0.7);
    icon->set_name("video_7");
    icon->set_visible(false);
    w->add_child(icon);
    image_A.push_back(icon);
    // Starts hidden, so the window opens without a button to dismiss it.
    auto ok = plain_button("video_ryokai", "w_ryokai", mid, 222, 0.8);
    ok->set_visible(false);
    w->add_child(ok);
    button_A.push_back(ok);
    hang_button(ok);

    // The window for the outcome of a purchase is made here too, empty and apart from the video
    // window.
    auto kekka = std::make_shared<kit::New_window>(400, 100);
    kekka->set_name("kakin_kekka");
    kekka->set_position(k_kekka_window.x, k_kekka_window.y);
    window_A.push_back(kekka);
}

void Shopping::make_store_window() {
    auto w = std::make_shared<kit::New_window>(450, 650);
    w->set_name("buy_apple");
    w->set_position(k_store_window.x, k_store_window.y);
    window_A.push_back(w);
    const double mid = w->frame()->width() / 2;
    text_picture("b_buy_apple", 0.6, mid, 40, *w);
    text_picture("t_buy_apple_1", 0.5, mid, 82, *w);
    // n is the pack kind throughout the row: it picks the pictures, the price label and the kind
    // that the button carries to the purchase. Row 1 is the pack of 60 crystals and row 4 that of
    // 450; the rows stand at y = 150, 230, 310 and 390.
    for (int n = 1; n <= 4; ++n) {
        const double y = 150 + 80.0 * (n - 1);
        auto frame = std::make_shared<kit::New_window>(400, 100, k_menu, false, "scroll_back_");
        frame->set_position(mid, y);
        frame->set_touchable(false);
        w->add_child(frame);
        auto inner = std::make_shared<kit::New_window>(650, 150, k_menu, false, "scroll_back2_");
        // Unequal scales turn the 650 by 150 panel into one of about 292 by 75, which fits inside
        // the row's 400 by 100 frame. Neither panel takes touches.
        inner->set_scale_x(0.45);
        inner->set_scale_y(0.5);
        inner->set_alpha(0.3);
        inner->set_position(mid, y);
        inner->set_touchable(false);
        w->add_child(inner);
        auto picture = kit::picture(k_menu, "sell_apple_" + std::to_string(n), true);
        picture->set_scale(0.55);
        picture->set_position(mid - 112, y);
        w->add_child(picture);
        text_picture("w_crystal", 0.4, mid - 20, y - 14, *w);
        text_picture("w_crystal_" + std::to_string(n), 0.45, mid - 20, y + 14, *w);
        auto price = std::make_shared<CrystalPriceButton>(n, "w_money_" + std::to_string(n));
        price->set_name("money_" + std::to_string(n));
        price->set_position(mid + 110, y);
        price->set_scale(0.65);
        w->add_child(price);
        button_A.push_back(price);
        hang_button(price);
    }
    auto back = plain_button("buy_back", "w_back", mid, 470, 0.7);
    w->add_child(back);
    button_A.push_back(back);
    hang_button(back);
}

void Shopping::make_confirm_window() {
    auto w = std::make_shared<kit::New_window>(500, 350);
    w->set_name("confirm");
    w->set_position(k_confirm_window.x, k_confirm_window.y);
    window_A.push_back(w);
    const double mid = w->frame()->width() / 2;
    for (auto [name, label, x] :
         {std::tuple{"confirm_ok", "w_ok", mid - 90}, {"confirm_cancel", "w_cancel", mid + 90}}) {
        // The two buttons are registered and given their handler but not added to the window,
        // which therefore stays empty until a confirmation is put together.
        auto b = plain_button(name, label, x, 222, 0.8);
        button_A.push_back(b);
        hang_button(b);
    }
}

void Shopping::make_filter_window() {
    auto w = std::make_shared<kit::New_window>(550, 500);
    w->set_name("siborikomi");
    w->set_position(k_filter_open.x, k_filter_open.y);
    window_A.push_back(w);
    const double mid = w->frame()->width() / 2;
    // The window's top-left corner on the stage while it is open: the toggles are placed in their
    // hit rectangles, which are given on the stage.
    const double left = k_filter_open.x - w->pivot_x(), top = k_filter_open.y - w->pivot_y();
    text_picture("b_siborikomi", 0.55, mid, 34, *w);
    text_picture("t_check", 0.5, mid, 70, *w);
    text_picture("t_check_3", 0.5, mid, 100, *w);
    text_picture("t_check_2", 0.5, mid, 190, *w);
    static const char* colours[] = {"yellow", "blue", "red", "green", "purple", "grey"};
    for (int i = 0; i < 6; ++i) {
        // Converts the middle of the toggle's stage rectangle to window coordinates. With left =
        // -35, a rectangle starting at stage x 50 and 40 wide has its middle at 70, which is 105
        // inside the window.
        const double x = k_colour_left + k_colour_dx * i + k_colour_size / 2 - left;
        const double y = (k_colour_top + k_colour_bottom) / 2 - top;
        // Each colour is drawn twice in the same place: first the plain picture, then a dark copy
        // at alpha 0. The copy is the mark; it is the one with a name, and raising its alpha
        // darkens the colour beneath.
        for (bool mark : {false, true}) {
            auto p = kit::picture(k_menu, std::string("limit_") + colours[i], true);
            p->set_position(x, y);
            p->set_scale(0.85);
            p->set_touchable(false);
            if (mark) {
                p->set_color_rgb(0x444444);
                p->set_alpha(0);
                p->set_name("limit_color_" + std::to_string(i));
                image_A.push_back(p);
            }
            w->add_child(p);
        }
    }
    for (int j = 0; j < 8; ++j) {
        const double x = k_cost_left + k_cost_dx * j + k_cost_size / 2 - left;
        const double y = (k_cost_top + k_cost_bottom) / 2 - top;
        auto pip = kit::picture(k_menu, "limit_mana", true);
        pip->set_position(x, y);
        pip->set_scale(0.85);
        w->add_child(pip);
        auto digit = kit::picture(k_menu, "number_white_" + std::to_string(j + 1), true);
        digit->set_scale(0.6);
        digit->set_position(x, y);
        w->add_child(digit);
        // The digits run from 1 to 8, and the two ends carry a sign: a minus beside the 1 and a
        // plus beside the 8.
        if (j == 0 || j == 7) {
            auto sign = kit::picture(k_menu, j == 0 ? "mini_minus" : "mini_plus", true);
            sign->set_scale(0.7);
            sign->set_position(x + 13, y + 12);
            w->add_child(sign);
        }
        // The cost's mark works like the colour's, and is added last so that it covers the digit
        // and the sign as well.
        auto mark = kit::picture(k_menu, "limit_mana", true);
        mark->set_position(x, y);
        mark->set_scale(0.85);
        mark->set_color_rgb(0x444444);
        mark->set_alpha(0);
        mark->set_name("limit_mana_" + std::to_string(j));
        image_A.push_back(mark);
        w->add_child(mark);
    }
    // Switches off touches for everything added so far, then back on for the frame. The touch area
    // and the two buttons must be added after this loop, or they would go dead too.
    for (const auto& child : w->children()) child->set_touchable(false);
    w->frame()->set_touchable(true);
    // One almost invisible sheet takes the taps for all colours and costs, so check_touch has to
    // find the entry from the touch's position. Its size is fixed at 375 by 140: if the toggles'
    // layout constants change, the sheet must still cover both rows.
    auto area = kit::picture(k_menu, "white_rect");
    area->set_width(375);
    area->set_height(140);
    area->set_position(k_colour_left - left, k_colour_top - 7 - top);
    area->set_alpha(0.01);
    area->add_touch_listener(guarded([](Shopping& s, platform::TouchEvent& e) { s.check_touch(e); }));
    w->add_child(area);
    for (auto [name, label, x] :
         {std::tuple{"siborikomi_default", "w_default", mid - 90}, {"siborikomi_ok", "w_kettei", mid + 90}}) {
        auto b = plain_button(name, label, x, 322, 0.8);
        w->add_child(b);
        button_A.push_back(b);
        hang_button(b);
    }
}

void Shopping::make_single_view() {
    single_ = std::make_shared<kit::New_Sprite>();
    single_->set_name("single");
    single_->set_y(k_single_y);
    sprite_A.push_back(single_);

    front_ = std::make_shared<kit::New_Sprite>();
    // front_ holds the content of the view, while single_ holds front_ and the bars, so front_ can
    // move by itself.
    front_->set_name("front");
    front_->set_pivot_y(k_front_pivot_y);
    front_->set_y(k_front_y);
    sprite_A.push_back(front_);
    single_->add_child(front_);

    auto backdrop = kit::picture(k_menu, "single_back", true);
    backdrop->set_position(240, 332);
    backdrop->set_scale_x(1.06);
    backdrop->set_scale_y(1.13);
    front_->add_child(backdrop);
    text_picture("w_single", 0.5, 240, 122, *front_);
    text_picture("w_single_tap", 0.4, 240, 152, *front_);

    card_layer_ = std::make_shared<platform::Container>();
    card_layer_->set_name("card");
    front_->add_child(card_layer_);
    // Four tiles to a row: slot 5 falls in column 1 of row 1, counting from 0. Tiles are pushed in
    // slot order, so the index in card_each_A is the slot.
    for (int slot = 0; slot < k_tiles_per_page; ++slot) {
        auto tile = std::make_shared<Card_each_shopping>(slot);
        tile->set_position(k_tile_x0 + k_tile_dx * (slot % 4), k_tile_y0 + k_tile_dy * (slot / 4));
        tile->add_touch_listener(guarded([](Shopping& s, platform::TouchEvent& e) { s.card_event(e); }));
        card_layer_->add_child(tile);
        card_each_A.push_back(tile);
    }

    // This Buy_button goes into button_A and not buy_button_A, so s_buy_button does not find it.
    auto go_pack = std::make_shared<Buy_button>(5);
    go_pack->set_scale(0.6);
    go_pack->set_position(82, 520);
    front_->add_child(go_pack);
    button_A.push_back(go_pack);
    hang_button(go_pack);

    text_picture("w_page", 0.4, 204, 520, *front_);
    card_page_ = std::make_shared<kit::Slash_number>(k_menu);
    card_page_->set_name("card_page");
    mesh_A.push_back(card_page_);
    card_page_->set_scale(0.5);
    card_page_->set_position(272, 520);
    front_->add_child(card_page_);

    auto filter = plain_button("siborikomi", "w_siborikomi", 404, 520, 0.6);
    front_->add_child(filter);
    button_A.push_back(filter);
    hang_button(filter);

    // Lies over the tiles at alpha 0 and takes no touches, so the cards beneath can still be
    // tapped whether or not it shows.
    auto bought = text_picture("w_bought_card", 0.6, 240, 322, *front_);
    bought->set_name("bought_card");
    bought->set_alpha(0);
    bought->set_touchable(false);
    image_A.push_back(bought);

    // The bars close over the front's edges.
    for (auto [name, y] : {std::pair{"up_bar", 0.0}, {"down_bar", k_down_bar_y}}) {
        auto bar = kit::picture(k_menu, "single_bar");
        bar->set_name(name);
        bar->set_y(y);
        bar->set_touchable(false);
        image_A.push_back(bar);
        // Added to single_ after front_, so the bars are drawn over it and stay put when it moves.
        single_->add_child(bar);
    }

    // Listens on the whole front layer, in addition to the listeners that the tiles and buttons
    // have of their own.
    front_->add_touch_listener(guarded([](Shopping& s, platform::TouchEvent& e) { s.touch_page(e); }));
}

}  // namespace collection
