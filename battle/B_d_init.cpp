// The board set-up: layers, place tables, background, pips, jewels, used pile, highlights,
// turn-end button, decks, arrow, timer, replay buttons, stamps, heroes, voice glyphs, jewel costs.
#include "battle/B_d.hpp"

#include "app/S_d.hpp"
#include "battle/Emotion.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/Player_sprite.hpp"
#include "battle/board.hpp"
#include "battle/board_geometry.hpp"
#include "kit/Mozi.hpp"
#include "kit/Right_number.hpp"
#include "kit/mirrored_tiles.hpp"

#include <algorithm>
#include <span>
#include <string>

namespace battle {

namespace {

using app::S_d;

// The prefix brings its own underscore: key("deck_", 1) gives deck_1, and the two-number form
// gives mana_0_3 for seat 0, slot 3. Pieces are found again by such strings (using_voice asks for
// voice_0, voice_1 and so on), so a changed prefix has to change on both sides.
std::string key(std::string_view prefix, int a) {
    return std::string(prefix) + std::to_string(a);
}
std::string key(std::string_view prefix, int a, int b) {
    return std::string(prefix) + std::to_string(a) + "_" + std::to_string(b);
}

// A picture registered on the root, put into a layer.
Board_imagePtr put(kit::New_Sprite& layer, std::string_view picture, std::string_view name, double x, double y,
                   double scale = 1) {
    auto image = board_picture(picture);
    // A picture put without a name is just a child of its layer and stays off image_A, as the
    // words beside the timer do.
    if (!name.empty()) {
        image->set_name(std::string(name));
        B_d::total_sprite->image_A.push_back(image);
    }
    image->set_position(x, y);
    rest_scale(*image, scale);
    layer.add_child(image);
    return image;
}

// Later children are drawn over earlier ones, so the order of k_layers is the stacking order of
// the board. The other makers fetch their layers by name, which is why this has to run before
// them.
void make_layers() {
    auto& root = *B_d::total_sprite;
    const bool replay = S_d::replay();
    static constexpr std::string_view replay_touchable[] = {"field", "deck", "turn_end", "hand", "now_using", "taizi"};
    static constexpr std::string_view touchable[] = {"selectable", "gem",  "turn_end", "field",  "deck",
                                                     "used",       "hand", "emotion",  "option", "taizi"};
    for (std::string_view name : board::k_layers) {
        auto layer = std::make_shared<kit::New_Sprite>();
        layer->set_name(std::string(name));
        root.sprite_A.push_back(layer);
        const auto& list =
            replay ? std::span<const std::string_view>(replay_touchable) : std::span<const std::string_view>(touchable);
        // A layer missing from the list lets no touch reach its children. In a replay selectable,
        // gem, used, emotion and option drop out, and now_using comes in because the replay
        // buttons lie on it.
        layer->set_touchable(std::find(list.begin(), list.end(), name) != list.end());
        // A replay shows no turn timer: its layer is made and registered, not shown.
        if (replay && name == "time") continue;
        root.add_child(layer);
    }
}

void make_background() {
    auto back = board::layer("back_ground");
    auto batch = std::make_shared<platform::MeshBatch>();
    batch->set_touchable(false);
    kit::add_mirrored_tiles(
        *batch,
        [] {
            platform::ImagePtr tile = board_picture("battle_background");
            tile->set_pivot(0, 0);
            return tile;
        },
        98, 178);
    // Cells 0 to 2 are the monster places; the hero and the jewel, at indices 3 and 4 of the same
    // table, get no shadow. The table must already be built for the local seat.
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell) {
            const Place p = B_d::field_card_place_A[std::size_t(seat)][std::size_t(cell)];
            auto shadow = board_picture("white_rect");
            shadow->set_pivot(0, 0);
            shadow->set_color(platform::Color::rgb(0x000000));
            shadow->set_alpha(0.2);
            shadow->set_position(p.x - 50, p.y - 50);
            batch->add(*shadow);
        }
    back->add_child(batch);
}

void make_replay_names() {
    auto back = board::layer("back_ground");
    for (int seat = 0; seat < 2; ++seat) {
        auto name = std::make_shared<kit::Mozi>(B_d::name(seat), 2, true);
        name->set_scale(0.5);
        name->set_position(240, seat == B_d::player() ? 492 : 229);
        back->add_child(name);
    }
}

void make_pips() {
    auto layer = board::layer("mana_and_soul");
    const int local = B_d::player();
    for (auto [name, y] : {std::pair{"recconect_you", 492.0}, std::pair{"recconect_enemy", 229.0}}) {
        auto mark = put(*layer, "message_32", name, 240, y);
        mark->set_scale_x(0.6);
        mark->set_scale_y(0.5);
        // Stays invisible until disconnect fades it in; reconnect sets it back to 0.
        mark->set_alpha(0);
    }
    for (int seat = 0; seat < 2; ++seat)
        for (int k = 1; k <= B_d::k_mana_slots; ++k) {
            // The place goes by side, the name by seat: when the local player is seat 1, mana_1_3
            // lies on the near side and mana_0_3 on the far one. Slots count from 1.
            const auto at = mana_pip_place(seat == local, k);
            auto pip = put(*layer, "mana", key("mana_", seat, k), at.x, at.y, 0.6);
            auto slot = put(*layer, "mana_case", key("mana_case_", seat, k), at.x, at.y, 0.6);
            pip->set_visible(false);
            slot->set_visible(false);
            // The empty slot is a filled shape: the pip is drawn over it.
            layer->add_child(pip);
        }
    for (int seat = 0; seat < 2; ++seat)
        for (int k = 1; k <= B_d::k_soul_marks; ++k) {
            const auto at = soul_mark_place(seat == local, k);
            auto soul = put(*layer, "soul", key("soul_", seat, k), at.x, at.y, 0.9);
            // Scale 0 hides the mark here, where the pips above use the visible flag; code that
            // shows a soul has to give it a scale.
            soul->set_scale(0);
        }
}

void make_jewels() {
    auto layer = board::layer("gem");
    for (int seat = 0; seat < 2; ++seat) {
        auto gem = std::make_shared<Gem_sprite>(seat);
        const auto at = B_d::gem_place_A[std::size_t(seat)];
        gem->set_position(at[0], at[1]);
        layer->add_child(gem);
        B_d::gem_A[std::size_t(seat)] = gem;
    }
}

void make_used_pile() {
    auto layer = board::layer("used");
    // The pile's empty place, drawn as a slot under the cards that come to lie on it.
    auto slot = board_picture("used_slot");
    slot->set_position(43, 359);
    slot->set_touchable(false);
    layer->add_child(slot);
    auto pile = std::make_shared<kit::New_Sprite>();
    pile->set_name("used_cards");
    // This name goes on the used layer's own list, not on the root's as the layers' names do.
    layer->sprite_A.push_back(pile);
    layer->add_child(pile);
    auto mark = board_picture("white_rect");
    mark->set_color(platform::Color{144, 112, 0, 255});
    mark->set_alpha(0.3);
    mark->set_width(72);
    mark->set_height(98);
    mark->set_position(43, 359);
    // The tint is the last child, so it lies over the cards; without this it would take the
    // touches meant for them.
    mark->set_touchable(false);
    layer->add_child(mark);
}

// The marks made here start at alpha 0 and are registered by name. The second number in the
// selectable_ and effecting_ names is the place: 0 to 2 the cells, 3 the hero, 4 the jewel.
void make_highlights() {
    auto layer = board::layer("selectable");
    auto highlight = [&](std::string_view picture, const std::string& name, Place at, double w = 0, double h = 0,
                         double scale = 1) {
        auto image = put(*layer, picture, name, at.x, at.y, scale);
        // A width of 0 means the picture keeps the size its scale gives. Otherwise setting the
        // width and height changes the scale, so default_scale is taken again, from the horizontal
        // one; it would else still describe the size before the change.
        if (w > 0) {
            image->set_width(w);
            image->set_height(h);
            image->default_scale = image->scale_x();
        }
        image->set_alpha(0);
        return image;
    };
    for (int seat = 0; seat < 2; ++seat) {
        const auto& places = B_d::field_card_place_A[std::size_t(seat)];
        for (int k = 0; k <= 3; ++k) {
            const double side = k == 3 ? 108 : 0;
            highlight("white_rect", key("selectable_", seat, k), places[std::size_t(k)], side, side);
            highlight("white_rect", key("effecting_", seat, k), places[std::size_t(k)], side, side);
        }
        highlight("gem_back_white", key("selectable_", seat, 4), places[4], 0, 0, 1.28);
        // Place 5 shares the hero's spot, places[3], under a name of its own, so two different
        // offers can be marked there; it has no effecting_ partner.
        highlight("white_rect", key("selectable_", seat, 5), places[3], 108, 108);
        highlight("gem_back_white", key("effecting_", seat, 4), places[4], 0, 0, 1.28);
    }
    for (int n = 0; n < 3; ++n) {
        const LineRect r = B_d::line_place_A[std::size_t(n)];
        highlight("white_rect", key("line_selectable_", n), Place{r.x, r.y, 0}, r.width, r.height);
    }
    const auto t = B_d::turn_end_place_A;
    auto turn = highlight("turn_end_waku_2", "turnend_selectable", Place{t[0], t[1], 0}, 0, 0, 1.15);
    turn->set_color(platform::Color::rgb(0x00FF00));
}

void make_decks() {
    auto& root = *B_d::total_sprite;
    auto layer = board::layer("deck");
    const bool english = S_d::english();
    for (int seat = 0; seat < 2; ++seat) {
        const bool local = seat == B_d::player();
        const auto d = B_d::deck_place_A[std::size_t(seat)];
        auto deck = put(*layer, "card_back", key("deck_", seat), d[0], d[1], 0.5);
        deck->set_scale_x(d[2]);
        deck->set_scale_y(d[3]);
        // The deck's two scales come from the place table and replace the 0.5 given to put;
        // default_scale has room for one number and takes the horizontal scale.
        deck->default_scale = d[2];

        auto bubble = std::make_shared<kit::New_Sprite>();
        bubble->set_name(key("deck_nokori_", seat));
        bubble->set_position(local ? d[0] - 30 : d[0] + 30, d[1] - 50);
        bubble->set_alpha(0);
        bubble->set_touchable(false);
        root.sprite_A.push_back(bubble);
        auto back = board_picture("deck_nokori");
        // Just the background is mirrored for the far deck; flipping the whole bubble would turn
        // its words and number round too.
        if (!local) back->set_scale_x(-1);
        bubble->add_child(back);
        auto nokori = board_picture("w_nokori");
        nokori->set_position(-15, -15);
        nokori->set_scale(0.4);
        if (english) nokori->set_alpha(0);
        bubble->add_child(nokori);
        auto mai = board_picture("w_mai");
        mai->set_position(english ? 10 : 20, 10);
        mai->set_scale(0.4);
        bubble->add_child(mai);
        auto count = std::make_shared<kit::Right_number>(10, std::string(k_board_atlas));
        count->set_name(key("deck_maisu_", seat));
        if (english)
            count->set_position(5, -10);
        else
            count->set_position(8, 7);
        count->set_scale(0.45);
        root.right_number_A.push_back(count);
        bubble->add_child(count);
        layer->add_child(bubble);
    }
}

void make_arrow_and_timer() {
    auto arrow = put(*board::layer("arrow"), "arrow", "arrow", 100, 100, 0.5);
    arrow->set_alpha(0);
    arrow->set_touchable(false);

    const bool english = S_d::english();
    // In a replay this layer is not on the root, so filling it shows nothing and the timer pieces
    // need no case of their own.
    auto time = board::layer("time");
    auto nokori = put(*time, "w_nokori", "", 20, 755, english ? 0 : 0.5);
    (void)nokori;
    if (english)
        put(*time, "w_byo", "", 70, 785, 0.5);
    else
        put(*time, "w_byo", "", 54, 782, 0.5);
    auto rest = std::make_shared<kit::Right_number>(0, std::string(k_board_atlas));
    rest->set_name("rest_time");
    // time_change puts the number back to this position and scale before it pulses, so the two
    // places must change together.
    rest->set_position(40, 780);
    rest->set_scale(0.5);
    B_d::total_sprite->right_number_A.push_back(rest);
    time->add_child(rest);
}

void make_replay_buttons() {
    auto& root = *B_d::total_sprite;
    auto layer = board::layer("now_using");
    put(*layer, "w_replay_mode", "w_replay_mode", 100, 20, 0.8);
    auto button = [&](std::string_view name, double x, double y, bool shown) {
        auto b = board_picture(name);
        b->set_name(std::string(name));
        b->set_position(x, y);
        rest_scale(*b, 0.8);
        root.button_A.push_back(b);
        root.image_A.push_back(b);
        if (shown) layer->add_child(b);
    };
    button("replay_auto", 430, 760, true);
    // Made and registered but not added: it has the same spot as replay_auto, which is the one
    // shown at the start.
    button("replay_auto_stop", 430, 760, false);
    button("replay_end", 430, 40, true);
}

void make_stamps() {
    // Two runs of four: a group's stamp is at group * 4 + index, so sad of group 1 is at 5. The
    // numbers hold only if the list was empty on entry.
    for (int group = 0; group < 2; ++group)
        for (const char* name : {"laugh", "sad", "hatena", "bikkuri"})
            B_d::emotion_A.push_back(std::make_shared<Emotion>(name));
    for (const char* name : {"laugh", "sad", "hatena", "bikkuri", "kinsi", "kaizyo"})
        B_d::emotion_button_A.push_back(std::make_shared<Emotion_button>(name));
    // Replays and puzzles still get the stamp objects but no button to open them; elsewhere entry
    // 0, the laugh button, is that opener.
    if (S_d::replay() || S_d::tumemasu()) return;
    auto opener = B_d::emotion_button_A[0];
    opener->set_position(475, 795);
    if (S_d::tutorial()) opener->set_alpha(0);
    board::layer("emotion")->add_child(opener);
}

void make_heroes() {
    auto layer = board::layer("field");
    for (int seat = 0; seat < 2; ++seat) {
        auto hero = std::make_shared<Player_sprite>(B_d::character(seat), B_d::player_life(seat), seat);
        const Place at = B_d::field_card_place_A[std::size_t(seat)][k_hero_place];
        hero->set_position(at.x, at.y);
        hero->set_rotation(at.rotation);
        if (seat != B_d::player()) hero->default_skill = B_d::add_skill();
        layer->add_child(hero);
        // settle_gem_costs and using_voice read the hero from here.
        B_d::field_A[std::size_t(seat)][k_hero_place] = hero;
    }
}

void make_voice_glyphs() {
    auto layer = board::layer("now_using");
    // The counts must match the letter slots of using_voice, which cuts a phrase to as many glyphs
    // as it finds.
    const int count = S_d::english() ? 25 : 11;
    for (int i = 0; i < count; ++i) {
        auto glyph = put(*layer, "voice_ジ", key("voice_", i), 0, 0);
        glyph->set_alpha(0);
        glyph->set_touchable(false);
    }
}

// The discounts add up, since the three tests are independent: a table cost of 4 with skills 290
// and 53 gives 4 - 1 - 2 = 1, and 2 with 291 and 53 gives -2, which is raised to 0. Both heroes
// must already stand in field_A.
void settle_gem_costs() {
    for (int seat = 0; seat < 2; ++seat) {
        int cost = B_d::table_gem_cost(seat);
        const auto& skills = B_d::field_A[std::size_t(seat)][k_hero_place]->default_skill;
        auto holds = [&](int s) { return std::find(skills.begin(), skills.end(), s) != skills.end(); };
        if (holds(290)) cost -= 1;
        if (holds(291)) cost -= 2;
        if (holds(53)) cost -= 2;
        cost = std::max(cost, 0);
        B_d::set_gem_cost(seat, cost);
        B_d::change_gem_cost(seat, cost);
    }
}

}  // namespace

// Resets what the last battle left, then builds in an order that matters: layers before the pieces
// put on them, place tables before what is positioned by them, heroes before the jewel costs read
// from their skills. The seats must be filled beforehand, because the heroes take their character
// and life from B_d.
void B_d::init() {
    S_d::assert_display_thread();
    mana_max_before = {0, 0};
    mana_now_before = {0, 0};
    mana_static_before_1 = {0, 0};
    mana_static_before_2 = {0, 0};
    soul_before = {0, 0};
    // -1 tells marigan_message to make its counter pictures anew for this board.
    marigan_number = -1;
    // message_change drops a message equal to the current one, so a first call for the turn prompt
    // draws nothing. A leftover number above replay_first would block every later message.
    now_message = prompt::turn;
    radian_A = {};
    field_card_place_A = {};
    // A board the last battle left up is taken down with everything on it.
    dispose_board();
    for_tween = std::make_shared<platform::Container>();
    total_sprite = std::make_shared<kit::New_Sprite>();
    total_sprite->set_name("total_sprite");

    make_layers();
    build_place_tables(_player);
    if (S_d::tutorial()) {
        auto finger = put(*board::layer("emotion"), "yubi", "yubi", 100, 100, 0.8);
        finger->set_alpha(0);
        // It points at what the player is to touch: a touch there must reach that, not the finger.
        finger->set_touchable(false);
    }
    make_background();
    if (S_d::replay()) make_replay_names();
    make_pips();
    change_soul();
    change_mana();
    // Kept on mesh_A without a parent; board_message fills it and puts it on the message layer
    // when a banner is due.
    auto banner = std::make_shared<platform::MeshBatch>();
    banner->set_name("board_message");
    total_sprite->mesh_A.push_back(banner);
    make_jewels();
    make_used_pile();
    make_highlights();
    make_switch(S_d::marigan());
    make_decks();
    make_arrow_and_timer();
    if (S_d::replay()) make_replay_buttons();
    make_stamps();
    make_heroes();
    make_voice_glyphs();
    settle_gem_costs();
    // This second run comes when the heroes stand on the field and the jewel costs are set,
    // neither of which held at the first.
    change_soul();
}

}  // namespace battle
