/*
 * Builds the deck editor's scene, loads a deck into it and takes it down again. The constructor
 * loads the model, then makes the panes, the window layer and the tiles, and only then calls
 * make_deck, which fills what was made. make_deck reads the model's current slot, finds the first
 * card of each pane and refreshes the name, numbers, bars and tiles. Touch handlers and guarded
 * callbacks share the alive_ flag, which dispose and the destructor lower, so a late event cannot
 * run on a scene that is gone.
 */
#include "collection/Decking.hpp"

#include "app/Google_analytics.hpp"
#include "app/S_d.hpp"
#include "collection/deck_store.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "platform/render_texture.hpp"
#include "platform/touch.hpp"
#include "platform/tween.hpp"

#include <algorithm>

namespace collection {

using app::S_d;

namespace {
constexpr const char* k_menu = "asset_manager_1";
constexpr const char* k_cards = "asset_manager_2";
constexpr double k_up_y = 75;
constexpr double k_up_grid = 27;
constexpr double k_down_grid = 35;
}  // namespace

// Stamps come from the juggler's clock, the one that also drives this scene's tweens, so they are
// comparable only with each other and not with the time of day.
double Decking::now() {
    return kit::juggler().elapsed_seconds();
}

// The callback holds the flag weakly and so does not keep the scene's state alive. It is skipped
// in two cases: the flag has expired with the scene, or it is false because the scene was disposed
// while something still owned it.
std::function<void()> Decking::guard(std::function<void()> f) {
    return [alive = std::weak_ptr<bool>(alive_), f = std::move(f)]() {
        if (auto a = alive.lock(); a && *a) f();
    };
}

// Applies the same test as guard to touch handlers, which is what allows them to capture a bare
// this.
void Decking::on_touch(platform::DisplayObject& object, std::function<void(platform::TouchEvent&)> handler) {
    object.add_touch_listener(
        [alive = std::weak_ptr<bool>(alive_), handler = std::move(handler)](platform::TouchEvent& e) {
            if (auto a = alive.lock(); a && *a) handler(e);
        });
}

// The flag is made before the body runs, because the handlers attached in make_sprite take a weak
// pointer to it; taken from an empty pointer, they would never fire.
Decking::Decking() : model(load_deck_model()), alive_(std::make_shared<bool>(true)) {
    set_name("Decking");
    // 1.
    first_come = deck_tutorial_seen() ? 1 : 0;
    // 2. The working data came with the model; the panes and the windows.
    make_sprite();
    // Added after the panes, so windows are drawn over them. make_tiles later looks up this
    // layer's child index, so the layer must exist by then.
    window_sprite = std::make_shared<kit::New_Sprite>();
    add_child(window_sprite);
    make_window();
    // 3, 4.
    make_tiles();
    // 5.
    make_deck();
    // 6. The handlers were attached as the pieces were made.
    // 7.
    if (first_come == 0) start_tutorial();
    // 8.
    if (auto analytics = S_d::analytics(); analytics && analytics->tracker()) analytics->screen("Decking");
}

Decking::~Decking() {
    // A guarded callback may hold the flag locked at this moment, so it is set to false as well as
    // released.
    if (alive_) *alive_ = false;
}

void Decking::dispose() {
    // A second call does nothing. On the first, the flag falls before anything else, so guarded
    // callbacks set off during the teardown are skipped; delayed calls and tweens go next, before
    // the pieces they would move are disposed.
    if (disposed()) return;
    *alive_ = false;
    auto& clock = kit::juggler();
    clock.remove_delayed_calls_to(this);
    clock.remove_tweens(this);
    for (auto* pane : {up_sprite.get(), down_sprite.get()})
        if (pane) clock.remove_tweens(pane);
    if (up_sprite_card_in) clock.remove_tweens(up_sprite_card_in.get());
    if (down_sprite_card_in) clock.remove_tweens(down_sprite_card_in.get());
    for (const auto& tile : card_A) clock.remove_tweens(tile.get());
    for (const auto& tile : book_A) clock.remove_tweens(tile.get());
    if (move_card) clock.remove_tweens(move_card.get());
    if (render_image) clock.remove_tweens(render_image.get());
    if (toast_) clock.remove_tweens(toast_.get());
    if (black_back_) clock.remove_tweens(black_back_.get());
    for (const auto& w : window_A) clock.remove_tweens(w.get());
    for (const auto& b : button_A) clock.remove_tweens(b.get());
    for (const auto& i : image_A) clock.remove_tweens(i.get());
    for (const auto& c : samune) clock.remove_tweens(c.get());
    if (auto m = s_sprite("mana_curve")) clock.remove_tweens(m.get());
    // Pieces that may be off the display right now are let go as well.
    for (const auto& w : window_A) w->dispose();
    for (const auto& tile : card_A) tile->dispose();
    for (const auto& tile : book_A) tile->dispose();
    if (move_card) move_card->dispose();
    if (black_back_) black_back_->dispose();
    if (name_input) name_input->dispose();
    card_A.clear();
    book_A.clear();
    samune.clear();
    deck_buttons.clear();
    New_Sprite::dispose();
}

// ---------------------------------------------------------------- panes and the deck name

void Decking::make_sprite() {
    // The deck pane: its header, the grid with its background and tile layer, and its two numbers.
    up_sprite = std::make_shared<kit::New_Sprite>();
    up_sprite->set_name("up");
    up_sprite->set_y(k_up_y);
    auto up_s = std::make_shared<platform::MeshBatch>();
    up_s->set_name("up_s");
    for (int i = 0; i < 5; ++i) {
        auto strip = kit::picture(k_cards, "deck_background_2");
        strip->set_x(100.0 * i);
        up_s->add(*strip);
    }
    for (auto [key, x] : {std::pair{"w_mai", 288.0}, {"w_page", 418.0}}) {
        auto caption = kit::picture(k_menu, key);
        // "page" ends at the screen's edge whatever its language's length.
        const bool last = std::string(key) == "w_page";
        // The last caption is pivoted on its right edge, so its x of 476 is where it ends and the
        // 418 in the list is not used. A caption 100 wide at scale 0.4 runs from 436 to 476. The
        // vertical pivot puts the middle of each caption at y 12.
        caption->set_pivot(last ? caption->local_width() : 0, caption->local_height() / 2);
        kit::setting(*caption, last ? 476 : x, 12, 0.4, 0.4);
        up_s->add(*caption);
    }
    up_sprite->add_child(up_s);
    up_sprite->mesh_A.push_back(up_s);

    // Makes a pane's grid: an outer layer at height y, a background of 5 by 5 cells, and over it
    // an empty inner container. The pair returns both containers, so the content can be handled
    // apart from the background.
    auto grid = [](const char* key, double y) {
        auto layer = std::make_shared<platform::Container>();
        layer->set_y(y);
        auto back = std::make_shared<platform::MeshBatch>();
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                auto tile = kit::picture(k_cards, key);
                tile->set_position(100.0 * c, 140.0 * r);
                tile->set_width(100);
                tile->set_height(140);
                back->add(*tile);
            }
        layer->add_child(back);
        auto in = std::make_shared<platform::Container>();
        layer->add_child(in);
        return std::pair{layer, in};
    };
    std::tie(up_sprite_card, up_sprite_card_in) = grid("deck_background", k_up_grid);
    up_sprite_card->set_name("up_sprite_card");
    up_sprite_card_in->set_name("up_sprite_card_in");
    up_sprite->add_child(up_sprite_card);
    deck_maisu_text = std::make_shared<kit::Slash_number>(k_cards);
    kit::setting(*deck_maisu_text, 248, 11, 0.41, 0.41);
    up_page_text = std::make_shared<kit::Slash_number>(k_cards);
    kit::setting(*up_page_text, 370, 11, 0.41, 0.41);
    up_sprite->add_child(deck_maisu_text);
    up_sprite->add_child(up_page_text);
    on_touch(*up_sprite, [this](platform::TouchEvent& e) { touch_event(e, *up_sprite); });
    add_child(up_sprite);

    // The collection pane.
    down_sprite = std::make_shared<kit::New_Sprite>();
    down_sprite->set_name("down");
    // Two deck rows put this pane at y 385, just under the deck grid, whose second row ends at 75
    // + 27 + 280 = 382. Each further row moves both by 140.
    down_sprite->set_y(105 + 140.0 * border_position);
    auto header = std::make_shared<platform::MeshBatch>();
    for (int i = 0; i < 5; ++i) {
        auto strip = kit::picture(k_cards, "card_background_2");
        strip->set_position(100.0 * i, 0);
        strip->set_height(k_down_grid);
        header->add(*strip);
    }
    // The border bar across the pane's top edge: one half, and the same mirrored. It is the band the captions
    // and the numbers stand on, between the deck pane's last row (to y -9) and the grid (from y 35).
    auto bar = kit::picture(k_menu, "deck_bar");
    // Stretches the bar to 240, half the width it has to cover: a picture 300 wide gets 0.8. The
    // test keeps a picture without width from dividing by zero.
    const double half = bar->local_width() > 0 ? 240 / bar->local_width() : 1;
    // Top and height add up to 35, the grid's offset k_down_grid, so a change to one of the three
    // needs the others adjusted.
    constexpr double bar_top = -9, bar_height = 44;
    const double tall = bar->local_height() > 0 ? bar_height / bar->local_height() : 0.8;
    kit::setting(*bar, 0, bar_top, half, tall);
    header->add(*bar);
    // The negative x scale mirrors the bar, so this half runs leftwards from 480 and meets the
    // first one at 240.
    kit::setting(*bar, 480, bar_top, -half, tall);
    header->add(*bar);
    for (auto [key, x] : {std::pair{"w_syozi_card", 6.0}, {"w_syu", 288.0}, {"w_page", 418.0}}) {
        auto caption = kit::picture(k_menu, key);
        // "page" ends at the screen's edge whatever its language's length.
        const bool last = std::string(key) == "w_page";
        caption->set_pivot(last ? caption->local_width() : 0, caption->local_height() / 2);
        kit::setting(*caption, last ? 476 : x, 18, 0.4, 0.4);
        header->add(*caption);
    }
    header->set_name("down_s");
    down_sprite->add_child(header);
    down_sprite->mesh_A.push_back(header);
    std::tie(down_sprite_card, down_sprite_card_in) = grid("card_background", k_down_grid);
    down_sprite_card->set_name("down_sprite_card");
    down_sprite_card_in->set_name("down_sprite_card_in");
    down_sprite->add_child(down_sprite_card);
    down_page_text = std::make_shared<kit::Slash_number>(k_cards);
    kit::setting(*down_page_text, 378, 18, 0.41, 0.41);
    card_type_text = std::make_shared<kit::Right_number>(0, k_menu);
    kit::setting(*card_type_text, 282, 18, 0.41, 0.41);
    down_sprite->add_child(down_page_text);
    down_sprite->add_child(card_type_text);
    on_touch(*down_sprite, [this](platform::TouchEvent& e) { touch_event(e, *down_sprite); });
    add_child(down_sprite);
    sprite_A.push_back(up_sprite);
    sprite_A.push_back(down_sprite);

    // The deck name over the deck pane's header.
    name_image = std::make_shared<kit::Mozi>("");
    kit::setting(*name_image, 4, k_up_y + 1, 0.6, 0.6);
    add_child(name_image);

    // The mana-curve panel: the frame and labels, and the bars above them.
    auto curve = std::make_shared<kit::New_Sprite>();
    curve->set_name("mana_curve");
    curve->set_position(280, 70);
    auto back = std::make_shared<kit::New_Sprite>();
    back->set_name("mana_curve_back");
    auto frame = kit::picture(k_menu, "mana_curve_1");
    frame->set_scale(0.5);
    back->add_child(frame);
    auto numbers = kit::picture(k_menu, "mana_curve_number");
    kit::setting(*numbers, 9, 44, 0.4, 0.4);
    back->add_child(numbers);
    auto mark = [&](const char* key, double x, double y, double scale) {
        auto p = kit::picture(k_menu, key);
        kit::setting(*p, x, y, scale, scale);
        back->add_child(p);
    };
    mark("mini_minus", 18, 55, 0.35);
    mark("mini_plus", 142, 51, 0.3);
    mark("soul", 154, 44, 0.55);
    mark("soul", 174, 44, 0.55);
    mark("mini_plus", 159, 49, 0.4);
    mark("mini_minus", 179, 52, 0.5);
    curve->add_child(back);
    // The bars have a layer of their own because make_mana_curve empties it at each redraw; the
    // frame and the labels in the back layer survive that. It takes no touch, so the bars do not
    // get in the way of the panel's gestures.
    auto front = std::make_shared<kit::New_Sprite>();
    front->set_name("mana_curve_front");
    front->set_touchable(false);
    curve->add_child(front);
    curve->sprite_A.push_back(back);
    curve->sprite_A.push_back(front);
    on_touch(*curve, [this](platform::TouchEvent& e) { mana_touch(e); });
    add_child(curve);
    sprite_A.push_back(curve);
    sprite_A.push_back(back);
    sprite_A.push_back(front);
}

void Decking::make_tiles() {
    auto attach = [this](const Card_each_deckingPtr& tile) {
        // The handler keeps a bare pointer to the tile, since a shared one stored in the tile's
        // own listener would keep the tile alive.
        on_touch(*tile, [this, t = tile.get()](platform::TouchEvent& e) { card_event(e, *t); });
    };
    for (int s = 0; s < pane_tiles; ++s) {
        // Each slot gets a deck tile and a collection tile, so a tile's index in card_A or book_A
        // equals its slot number.
        for (bool upper : {true, false}) {
            auto tile = std::make_shared<Card_each_decking>(upper, s);
            tile->set_scale(0.5);
            const platform::Point p = slot_place(upper, s);
            tile->set_position(p.x, p.y);
            attach(tile);
            (upper ? card_A : book_A).push_back(tile);
        }
    }
    // The flying copy starts hidden and untouchable, so it never takes a tap meant for the tiles
    // under it.
    move_card = std::make_shared<Card_each_decking>(true, 0, true);
    move_card->set_scale(0.5);
    move_card->set_visible(false);
    move_card->set_touchable(false);
    // Under the tutorial and the enlarged card, above the windows.
    add_child_at(move_card, child_index(window_sprite.get()) + 1);
}

platform::Point Decking::slot_place(bool, int slot) const {
    // Four tiles to a row, 120 apart across and 140 down, alike for both panes. Slot 6 is column 2
    // of row 1 and gives (250, 141).
    return {10.0 + 120.0 * (slot % 4), 1.0 + 140.0 * (slot / 4)};
}

// ---------------------------------------------------------------- loading a slot

void Decking::make_deck() {
    // 1.
    up_first = -1;
    // In both panes -1 means that no first card has been found yet; the scan below replaces it.
    down_first = -1;
    // Has to come before the bars, the name and the scan, which all read the loaded slot.
    model.load(model.now_deck);
    make_mana_curve();
    show_deck_name();
    // 2.
    const bool show_all = saved_show_all();
    for (int p = 0; p < int(model.size()); ++p) {
        // Keeps the first position with a copy in the deck: counts of 0, 0, 2, 1 give 2. The
        // collection's first card is found the same way, except that with everything shown it is
        // position 0 at once.
        if (up_first < 0 && model.deck_maisu_A[std::size_t(p)] > 0) up_first = p;
        if (down_first < 0 && (show_all || model.sort_card[std::size_t(p)] > 0)) down_first = p;
    }
    // An empty deck, or a collection with nothing to list, falls back to position 0, so neither
    // pane is left at -1.
    if (up_first < 0) up_first = 0;
    if (down_first < 0) down_first = 0;
    // 3.
    card_count();
    make_now_gem();
    refill_both();
}

void Decking::refill_both() {
    // Modes 0 to 3 run in this order because filling comes before greying: a tile's make_card ends
    // in to_white and would undo a greying done earlier.
    for (int mode = 0; mode < 4; ++mode) add_down(mode);
    for (int mode = 0; mode < 4; ++mode) add_up(mode);
}

void Decking::show_deck_name() {
    name_image->reset(model.sort_deck[std::size_t(model.now_deck)].name);
}

void Decking::card_count() {
    card_type_text->set_number(model.card_count());
}

void Decking::make_now_gem() {
    auto image = s_image("now_gem");
    if (!image) return;
    const auto& gems = S_d::gem_data();
    // The range is tested before the table is read; a jewel number outside it, such as a negative
    // one, shows the "w_nasi" picture at a slightly smaller scale.
    const bool jewel = model.now_gem >= 0 && std::size_t(model.now_gem) < gems.size();
    S_d::image_change(image, k_menu, jewel ? gems[std::size_t(model.now_gem)].s(1) : "w_nasi", jewel ? 0.4 : 0.35,
                      jewel ? 0.4 : 0.35);
}

void Decking::make_mana_curve() {
    auto curve = s_sprite("mana_curve");
    if (!curve) return;
    auto front = curve->s_sprite("mana_curve_front");
    // 1.
    front->remove_children(true);
    // 2, 3.
    const auto values = model.mana_curve();
    for (int v = 0; v < 10; ++v) {
        const int h = mana_bar_height(v, values[std::size_t(v)]);
        // A height of 0 draws no bar. Any other height is part of the picture's key, so value 8
        // with height 5 uses "bar_green_5".
        if (h == 0) continue;
        const char* colour = v < 8 ? "blue" : v == 8 ? "green" : "red";
        auto bar = kit::picture(k_menu, std::string("bar_") + colour + "_" + std::to_string(h));
        bar->set_scale(0.5);
        // The first eight bars stand 17.5 apart, so bar 3 is at 61.5; the last two stand over the
        // two "soul" marks placed in make_sprite.
        const double x = v < 8 ? 9 + 17.5 * v : v == 8 ? 154 : 174;
        // Bars grow upwards from a common foot at y 44: one 30 high starts at 14. The scale is set
        // beforehand so that the height is the drawn one.
        bar->set_position(x, 44 - bar->height());
        front->add_child(bar);
    }
}

// ---------------------------------------------------------------- the toast

void Decking::commnet(const std::string& key) {
    auto& clock = kit::juggler();
    if (!toast_) {
        toast_ = std::make_shared<kit::New_Sprite>();
        toast_->set_touchable(false);
    }
    // One toast is reused for every message. Dropping its tweens keeps the fade of an earlier
    // message from dimming or removing the new one.
    clock.remove_tweens(toast_.get());
    toast_->remove_children(true);
    auto plate = kit::picture(k_menu, "comment");
    plate->set_scale(0.9);
    toast_->add_child(plate);
    auto text = kit::picture(k_menu, key);
    text->set_scale(0.5);
    text->set_position(18, (plate->height() - text->height()) / 2);
    toast_->add_child(text);
    window_sprite->add_child(toast_);
    toast_->set_position(500, 660);
    // The previous showing may have faded the toast to 0, so it is made opaque again.
    toast_->set_alpha(1);
    // Slides in from x 500 until the text ends 30 short of it. A text 200 wide stops the toast at
    // 252, and with its inset of 18 the text ends at 470.
    clock.tween(toast_, 0.5, "easeOut")->animate("x", 500 - text->width() - 30 - 18);
    std::weak_ptr<kit::New_Sprite> weak = toast_;
    // The delay counts from now, not from the end of the slide: the toast arrives after 0.5
    // seconds, rests until 1.5 and is gone at 2. The callback holds it weakly, so the tween's end
    // does not keep the toast alive.
    clock.tween(toast_, 0.5, "easeOut")->delay(1.5).fade_to(0).on_complete([weak] {
        if (auto t = weak.lock()) t->remove_from_parent();
    });
}

}  // namespace collection
