// The battle set-up screen: its lifetime, its windows and tiles built once with the scene, and the notices
// it opens with (an unfinished online battle, the tutorial offer, the rating prompt).
#include "shell/Battling.hpp"

#include "app/Google_analytics.hpp"
#include "app/S_d.hpp"
#include "kit/Mozi.hpp"
#include "kit/New_window.hpp"
#include "kit/Right_number.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "kit/status_bar.hpp"
#include "kit/text_helpers.hpp"
#include "platform/device.hpp"
#include "platform/touch.hpp"
#include "platform/tween.hpp"
#include "shell/Battling_layout.hpp"
#include "shell/Title.hpp"
#include "shell/Title_online.hpp"
#include "shell/guard.hpp"
#include "shell/motion.hpp"
#include "shell/reply_values.hpp"
#include "shell/unfinished_battle.hpp"

#include <tuple>

namespace shell {

using app::S_d;
using nlohmann::json;
using namespace battling_layout;

namespace {

// Makes a label that takes no taps. With a max_width, a picture that comes out wider is shrunk in
// proportion on both axes: at scale 0.5 and 500 wide, a limit of 400 gives scale 0.4. A limit of 0
// leaves the scale alone.
platform::ImagePtr text(const std::string& key, double x, double y, double scale, double max_width = 0) {
    auto image = kit::picture(k_atlas, key, true);
    kit::setting(*image, x, y, scale, scale);
    if (max_width > 0 && image->width() > max_width) image->set_scale(scale * max_width / image->width());
    image->set_touchable(false);
    return image;
}

// An index outside the saved list, or an entry that does not read as a number, counts as 0, so a
// short or empty save needs no special case.
int win_cpu_at(int i) {
    const json w = saved_list("win_cpu");
    return i >= 0 && std::size_t(i) < w.size() ? int_value(w[std::size_t(i)]).value_or(0) : 0;
}

// The window is only made and placed here. The caller puts it in window_A, where find() also looks
// while the window is off the layer.
std::shared_ptr<kit::New_window> window_at(int w, int h, const char* name) {
    auto window = std::make_shared<kit::New_window>(w, h);
    window->set_name(name);
    window->set_position(k_centre_x, k_centre_y);
    return window;
}

}  // namespace

Battling::Battling(Title& title) : title_(title) {
    set_name("battling");
    S_d::save_data({{"show_all", false}});
    S_d::set_replay(false);
    // Anything but "cpu" falls back to "online", so mode_ always names one of the two tab windows.
    mode_ = S_d::battling_battle_mode() == "cpu" ? "cpu" : "online";
    // Comes after mode_ is settled, because it shows that tab, and before the notices, because
    // they use the dimmer and the window layer it makes.
    make_window();
    // 4. An online battle the last run left in the middle is told first, the tutorial offer after it.
    if (auto note = take_unfinished_battle())
        unfinished_notice(unfinished_battle_text(*note, int(saved_number("rate", 1500)), S_d::english()));
    else if (archive_at(3) == 0)
        tutorial_offer();
    // rating_prompt() saves 1 in entry 9, which keeps this from holding again.
    if (archive_at(9) == 0 && win_cpu_at(0) == 5) rating_prompt();
    if (auto a = S_d::analytics(); a && a->tracker()) a->screen("Battling");
}

Battling::~Battling() {
    *alive_ = false;
    // after() registers its calls with this screen as their owner, and that is the key they are
    // removed by.
    kit::juggler().remove_delayed_calls_to(this);
}

void Battling::dispose() {
    *alive_ = false;
    kit::juggler().remove_delayed_calls_to(this);
    // Dropped before the base class disposes the scene, since it was built on a reference to this
    // screen. From here on online_popup() gives null.
    online_.reset();
    New_Sprite::dispose();
}

platform::Clock& Battling::clock() const {
    return kit::juggler();
}

// The call is both guarded by alive_ and tagged with this screen, so the destructor and dispose()
// can cancel it while it waits.
void Battling::after(double seconds, std::function<void()> f) {
    clock().delayed_call(seconds, guarded(alive_, std::move(f)), this);
}

// Searches depth first and gives the first match, so names should be unique across the scene; the
// tab windows prefix theirs for this reason. Null when nothing has the name.
platform::DisplayObject* Battling::find(const std::string& name) const {
    std::function<platform::DisplayObject*(const platform::Container&)> walk = [&](const platform::Container& c) {
        for (const auto& child : c.children()) {
            if (child->name() == name) return child.get();
            if (auto sub = std::dynamic_pointer_cast<platform::Container>(child))
                if (auto hit = walk(*sub)) return hit;
        }
        // The cast gives this return the same type as the others; a bare nullptr would clash with
        // them when the lambda's return type is deduced.
        return static_cast<platform::DisplayObject*>(nullptr);
    };
    if (auto hit = walk(*this)) return hit;
    // Pieces of windows that are off the layer just now.
    for (const auto& w : window_A) {
        // The walk compares only children, so a window's own name has to be checked here.
        if (w->name() == name) return w.get();
        if (auto hit = walk(*w)) return hit;
    }
    return nullptr;
}

// ---------------------------------------------------------------- construction

void Battling::make_window() {
    auto background = std::make_shared<platform::MeshBatch>();
    auto tile = kit::picture(k_atlas, "battle_background");
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            // One picture is moved and added 25 times, edge to edge: the last stands four widths
            // across and four heights down.
            tile->set_position(c * tile->width(), r * tile->height());
            background->add(*tile);
        }
    background->set_touchable(false);
    add_child(background);
    // Added after the background so that the windows stand in front of it. Tabs, pop-ups and the
    // dimmer come and go inside this layer.
    back_ = std::make_shared<platform::Container>();
    back_->set_name("back");
    sprite_A.push_back(back_);
    add_child(back_);
    make_top_bar();

    black_back_ = kit::picture(k_atlas, "black_back");
    black_back_->set_name("black_back");
    image_A.push_back(black_back_);

    // The deck in use: the lowest usable slot when the saved one is not.
    const int in_use = saved_int("deck_number", 0);
    // Taken before the loop, which may save another slot.
    const bool in_use_usable = deck_check(in_use);
    bool switched = false;
    for (int slot = 0; slot < k_slots; ++slot) {
        if (!deck_check(slot)) continue;
        ++deck_kosu_;
        // Only the first usable slot can replace the saved one. With slot 3 saved but unusable and
        // slots 1 and 4 usable, slot 1 is saved at a count of 1, and slot 4 merely raises the
        // count to 2. With no usable slot nothing is saved.
        if (deck_kosu_ == 1 && !in_use_usable) {
            S_d::save_data({{"deck_number", slot}});
            switched = true;
        }
    }
    no_deck_ = deck_kosu_ == 0;

    // The windows must follow the deck count: make_deck_area() reads no_deck_, deck_kosu_ and the
    // saved slot, which are final only now.
    make_online_window();
    make_cpu_window();
    make_deck_window();
    make_cpu_battle_window();
    make_tutorial_window();
    online_ = std::make_unique<Battling_online>(*this);
    back_->add_child(s_window(mode_));

    // The notices were built with alpha 0 in both tabs. Both are blinked, although only one tab is
    // on the layer.
    if (switched)
        for (const char* notice : {"online_enable_deck", "cpu_enable_deck"})
            if (auto n = s_image(notice)) blink(clock(), n, 0.4, 4, "linear", 0.6);
}

void Battling::make_top_bar() {
    // The same bar as the shop's and the options'; it is not refreshed while the screen is open.
    kit::add_status_bar(*this, saved_text("player_name"), saved_int("rate", 1500), std::int32_t(saved_int("money", 0)),
                        std::int32_t(saved_int("apple", 0)));
}

void Battling::make_online_window() {
    auto w = window_at(550, 800, "online");
    window_A.push_back(w);
    const double mid = w->frame()->width() / 2;
    w->add_child(text("b_online_battle", mid, 32, 0.65));
    w->add_child(text("t_battling_online_0", mid, 72, 0.5, 400));
    const char* kinds[3] = {"rate", "free", "friend"};
    for (int i = 0; i < 3; ++i) {
        // The tiles stand at 145, 257 and 369.
        const double y = 145 + 112 * i;
        auto tile = std::make_shared<Battle_button>(kinds[i]);
        tile->set_name(std::string("battle_") + kinds[i]);
        kit::setting(*tile, 110, y, 0.5, 0.5);
        w->add_child(tile);
        button_A.push_back(tile);
        listen(tile);
        // Four lines of text beside each tile, centred on its height: for the first tile they
        // stand at 118, 136, 154 and 172, around 145. The keys run on from tile to tile, so the
        // third tile uses numbers 9 to 12; number 0 is the heading above.
        for (int l = 0; l < 4; ++l)
            w->add_child(text("t_battling_online_" + std::to_string(4 * i + l + 1), 322, y - 27 + 18 * l, 0.4, 206));
    }
    // Between the friend tile's lines and the deck area.
    auto ban = text("t_ban", mid, 440, 0.5, 410);
    ban->set_name("ban");
    ban->set_alpha(0);
    image_A.push_back(ban);
    w->add_child(ban);
    make_deck_area(*w, "online", k_deck_row_y);
    auto to_cpu = std::make_shared<Battle_button>("cpu");
    to_cpu->set_name("to_cpu");
    kit::setting(*to_cpu, 335, k_deck_row_y, 0.55, 0.55);
    w->add_child(to_cpu);
    button_A.push_back(to_cpu);
    listen(to_cpu);
}

void Battling::make_cpu_window() {
    auto w = window_at(550, 800, "cpu");
    window_A.push_back(w);
    w->add_child(text("b_cpu_battle", 170, 32, 0.65));
    w->add_child(text("t_choose_cpu", 170, 72, 0.5, 300));
    const json win = saved_list("win_cpu");
    for (int n = 0; n < k_cpu_count; ++n) {
        auto tile = std::make_shared<Cpu_button>(n, win);
        // Four tiles to a row, by integer division: tile 6 is in column 2 of row 1, at x 268 and y
        // 278.
        const platform::Point p{60.0 + 104 * (n % 4), 150.0 + 128 * (n / 4)};
        kit::setting(*tile, p.x, p.y, k_cpu_tile_scale, k_cpu_tile_scale);
        w->add_child(tile);
        cpu_A_.push_back(tile);
        // Place and alpha are kept under the same index as the tile in cpu_A_. The puzzle tile
        // gets neither, so these two lists are one entry shorter than cpu_A_ and must not be
        // indexed with its position.
        cpu_places_.push_back(p);
        cpu_alphas_.push_back(tile->alpha());
        listen(tile);
    }
    // The number -1 marks the puzzle tile, which goes last in cpu_A_, behind the opponents.
    auto puzzle = std::make_shared<Cpu_button>(-1, win);
    kit::setting(*puzzle, 378, 52, 0.42, 0.42);
    const json record = S_d::load_data("tumemasu").value_or(json::array());
    // Without a record the tile is invisible but still built and listed, so cpu_A_ keeps its
    // length.
    if (!record.is_array() || record.empty()) puzzle->set_alpha(0);
    if (archive_at(10) == 1) puzzle->set_color(platform::Color::rgb(0x999999));
    w->add_child(puzzle);
    cpu_A_.push_back(puzzle);
    listen(puzzle);
    make_deck_area(*w, "cpu", k_deck_row_y);
    auto to_online = std::make_shared<Battle_button>("online");
    to_online->set_name("to_online");
    kit::setting(*to_online, 335, k_deck_row_y, 0.55, 0.55);
    w->add_child(to_online);
    button_A.push_back(to_online);
    listen(to_online);
}

// Fills the deck row of one tab. With no usable deck it shows a text, with one a plain picture of
// it, and with two or more a button for changing it. Names carry the tab, as both windows have
// such a row and find() must tell them apart.
void Battling::make_deck_area(kit::New_window& w, const std::string& tab, double y) {
    w.add_child(text("t_use_deck", 100, y - 62, 0.5));
    auto notice = text("t_enable_deck", 100, y + 58, 0.42, 190);
    notice->set_name(tab + "_enable_deck");
    notice->set_alpha(0);
    image_A.push_back(notice);
    if (no_deck_) {
        auto none = text("w_no_deck", 118, y, 0.38, 220);
        none->set_name(tab + "_no_deck");
        image_A.push_back(none);
        w.add_child(none);
    } else {
        const int slot = saved_int("deck_number", 0);
        auto tile = std::make_shared<Deck_button_battling>(slot, deck_kosu_ >= 2);
        kit::setting(*tile, 100, y, 0.8, 0.8);
        if (deck_kosu_ >= 2) {
            tile->set_name("deck_change_" + tab);
            button_A.push_back(tile);
            listen(tile);
        } else {
            tile->set_name(tab + "_deck");
            tile->set_touchable(false);
        }
        w.add_child(tile);
    }
    // Added last, so it lies over the deck tile where they overlap.
    w.add_child(notice);
}

void Battling::make_deck_window() {
    auto w = window_at(550, 700, "deck");
    window_A.push_back(w);
    const double mid = w->frame()->width() / 2;
    w->add_child(text("b_deck_choose", mid, 35, 0.65));
    w->add_child(text("t_choose_deck", mid, 75, 0.5, 400));
    for (int slot = 0; slot < k_slots; ++slot) {
        auto tile = std::make_shared<Deck_button_battling>(slot, false);
        // Two columns, filled row by row: slot 3 stands at x 320 and y 255.
        kit::setting(*tile, slot % 2 ? 320 : 112, 150 + 105 * (slot / 2), 0.95, 0.95);
        // An unusable slot keeps its tile, so the index in deck_tiles_ is always the slot number,
        // but it takes no taps.
        if (!tile->usable()) tile->set_touchable(false);
        deck_tiles_.push_back(tile);
        w->add_child(tile);
        listen(tile);
    }
}

// Makes the parts of the CPU pop-up without adding any to the window. The lists hold them
// meanwhile, and find() cannot reach them until they have a parent on the layer or in a window.
void Battling::make_cpu_battle_window() {
    auto w = window_at(500, 600, "cpu_battle");
    window_A.push_back(w);
    cpu_before_ = std::make_shared<platform::Container>();
    cpu_before_->set_name("cpu_before");
    cpu_after_ = std::make_shared<platform::Container>();
    cpu_after_->set_name("cpu_after");
    sprite_A.push_back(cpu_before_);
    sprite_A.push_back(cpu_after_);
    // The first entry spells out the tuple type, which the second, in bare braces, is converted
    // to.
    for (const auto& [label, name, x] :
         {std::tuple{"w_kettei", "cpu_kettei", 110.0}, {"w_cancel", "cpu_cancel", 283.0}}) {
        auto b = std::make_shared<kit::New_button>(label);
        b->set_name(name);
        b->set_position(x, 410);
        button_A.push_back(b);
        listen(b);
    }
    const double mid = w->frame()->width() / 2;
    auto down = std::make_shared<Level_button>("w_mae", "lv_down");
    down->set_position(mid - 105, 252);
    auto up = std::make_shared<Level_button>("w_tugi", "lv_up");
    up->set_position(mid + 105, 252);
    for (const auto& b : {down, up}) {
        button_A.push_back(b);
        listen(b);
    }
}

void Battling::make_tutorial_window() {
    auto w = window_at(500, 450, "tutorial");
    window_A.push_back(w);
    const double mid = w->frame()->width() / 2;
    w->add_child(text("t_tutorial_0", mid, 45, 0.6, 360));
    w->add_child(text("t_tutorial_1", mid, 105, 0.5, 360));
    w->add_child(text("t_tutorial_2", mid, 135, 0.5, 360));
    const char* labels[3] = {"w_tutorial_0", "w_tutorial_1", "w_tutorial_2"};
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<kit::New_button>(labels[i]);
        b->set_name("tutorial_" + std::to_string(i));
        // The three buttons stand at x 80, 196 and 312.
        b->set_position(80 + 116 * i, 262);
        w->add_child(b);
        button_A.push_back(b);
        listen(b);
    }
}

// ---------------------------------------------------------------- what the screen tells at its build

void Battling::tutorial_offer() {
    open_at_build(s_window("tutorial"), "tutorial offered");
}

// Opens in steps: the dimmer fades in from 0.5 to 1.0 seconds, the window unfolds from 1.0 to 1.4,
// and only then is the lock released. Needs the layer and dimmer from make_window().
void Battling::open_at_build(const std::shared_ptr<platform::DisplayObject>& w, const std::string& told) {
    black_back_->set_alpha(0);
    // The dimmer goes in before the window, so it covers the tab but not the window itself.
    back_->add_child(black_back_);
    // Flat until its tween starts, so the window does not show during the delay of one second.
    w->set_scale_y(0);
    back_->add_child(w);
    clock().tween(black_back_, 0.5)->fade_to(0.7).delay(0.5);
    // told is captured by value, because the caller's string may be gone when the tween ends 1.4
    // seconds later.
    clock().tween(w, 0.4, "easeOut")->animate("scaleY", 1).delay(1).on_complete(guarded(alive_, [this, told] {
        release();
        S_d::add_trace(told);
    }));
}

void Battling::unfinished_notice(const std::string& message) {
    // Nothing under the notice takes taps until it stands (as the tutorial's offer holds the screen).
    S_d::set_exe(true);
    auto w = window_at(500, 400, "unfinished");
    // Listed like the windows built with the scene, so find() still reaches it once it has left
    // the layer.
    window_A.push_back(w);
    const double mid = w->frame()->width() / 2;
    const bool english = S_d::english();
    // Light type: the window's face is dark.
    auto text =
        std::make_shared<kit::New_textfield>(kit::New_textformat(english ? "apple_font" : "yasashisa", 16,
                                                                 english ? 2 : 4, platform::HAlign::left, 0xFFF4DC),
                                             message, true, 330, 180);
    text->set_name("unfinished_text");
    // Half of the field's width of 330 to the left of the middle, which centres it.
    text->set_position(mid - 165, 34);
    text->set_touchable(false);
    w->add_child(text);
    auto ok = std::make_shared<kit::New_button>("w_ryokai");
    ok->set_name("unfinished_ok");
    ok->set_scale(0.8);
    ok->set_position(mid, w->frame()->height() - 58);
    w->add_child(ok);
    button_A.push_back(ok);
    listen(ok);
    open_at_build(w, "an unfinished online battle told");
}

void Battling::rating_prompt() {
    // The desktop has no rating prompt: it counts as handled at once.
    if (!platform::rating_prompt_available()) {
        save_archive(9, 1);
        release();
        return;
    }
    // Entry 9 is saved only when the two seconds have passed. If the screen goes away earlier, the
    // call is cancelled with it and the entry stays as it was, so the prompt is due again next
    // time.
    after(2, [this] {
        save_archive(9, 1);
        release();
    });
}

}  // namespace shell
