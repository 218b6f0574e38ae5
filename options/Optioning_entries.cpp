// The simple entries of the options screen: the sound switches, the glossary, the avatar, the name and
// the links of the other window.
#include "options/Optioning.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "app/banned_words.hpp"
#include "kit/fonts.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "options/layout.hpp"
#include "platform/tween.hpp"

namespace options {

using app::S_d;
using nlohmann::json;

namespace {

platform::TextInputPtr make_field(int limit, double size, double width, double height) {
    platform::TextFormat format;
    format.font = "yasashisa";
    format.size = size;
    format.color = platform::Color::rgb(0x1a1028);
    format.valign = platform::VAlign::center;
    auto field = platform::TextInput::make(kit::kit_fonts(), width, height, format);
    field->set_max_chars(limit);
    field->set_background(kit::find_texture(k_menu, "name_back"));
    field->set_padding(8);
    return field;
}

// The button names the state a tap leads to, the picture the present one, so their endings are
// opposite: while on, t_ari stands beside w_change_nasi.
const char* switch_label(bool on) {
    return on ? "w_change_nasi" : "w_change_ari";
}

const char* state_picture(bool on) {
    return on ? "t_ari" : "t_nasi";
}

}  // namespace

// ---------------------------------------------------------------- sound

void Optioning::make_sound_window() {
    auto w = make_named_window("sound", 450, 450);
    add_title(*w, "b_sound");
    const double mid = w->frame()->width() / 2;
    for (auto [key, row, y] : {std::tuple{"bgm", "t_now_bgm", 125.0}, {"se", "t_now_se", 205.0}}) {
        add_picture(*w, row, 88, y, k_text_scale);
        auto state = add_picture(*w, "t_ari", 200, y, k_text_scale);
        // Both rows use the same picture, and add_picture names an image by its key. Without new
        // names, "bgm_state" and "se_state", the two could not be told apart.
        state->set_name(std::string(key) + "_state");
        // The label "on" is only a start value; open_sound sets label and picture from the saved
        // flags before the window slides in.
        add_button(*w, key, switch_label(true), 292, y, 0.55);
    }
    add_button(*w, "close_sound", "w_close", mid, 292, 0.6);
}

void Optioning::open_sound() {
    for (const char* key : {"bgm", "se"}) {
        const bool on = saved_bool(std::string(key) + "_on", true);
        S_d::image_change(s_image(std::string(key) + "_state"), k_menu, state_picture(on));
        s_button(key)->change(switch_label(on));
    }
    slide(Slide::forward, "sound");
}

// A flag never saved counts as on, so the first tap saves false. The flag is stored before the
// sound manager is called, and the lock is held for 0.4 s, as long as the two halves of pulse.
void Optioning::sound_switch(const std::string& which) {
    const std::string key = which + "_on";
    const bool on = !saved_bool(key, true);
    S_d::save_data({{key, on}});
    S_d::image_change(s_image(which + "_state"), k_menu, state_picture(on));
    s_button(which)->change(switch_label(on));
    if (auto sound = S_d::sound_managers()) sound->setGlobalVolume(1);
    release_later(0.4);
}

// ---------------------------------------------------------------- glossary

void Optioning::make_glossary_window() {
    auto w = make_named_window("yougosyu", k_list_width, k_list_height);
    add_title(*w, "b_yougosyu");
    const double mid = w->frame()->width() / 2;
    add_picture(*w, "t_kensaku", mid, 82, k_text_scale);
    text_input = make_field(10, 18, 300, 40);
    text_input->set_name("search");
    text_input->set_position(mid - 150, 100);
    // The handler is attached before scroll_text is made further down, which is why search returns
    // early while that is null.
    text_input->on_change = [this] { search(); };
    w->add_child(text_input);
    auto area = std::make_shared<kit::New_window>(500, 500, k_menu, false, "scroll_back_");
    area->set_name("glossary_area");
    area->set_position(mid, 150 + area->frame()->height() / 2);
    area->set_touchable(true);
    w->add_child(area);
    sprite_A.push_back(area);
    platform::TextFormat format;
    format.font = S_d::english() ? "apple_font" : "yasashisa";
    format.size = 20;
    format.leading = 3;
    format.color = platform::Color::rgb(0x2a1c10);
    // 28 is the 14 margin taken on both sides. The text is not added to the area here:
    // open_glossary does that, and close_window and destroy take it off again.
    scroll_text = std::make_shared<Scroll_text>(area->frame()->width() - 28, area->frame()->height() - 28, format,
                                                &kit::juggler());
    scroll_text->set_name("scroll_text");
    scroll_text->set_position(14, 14);
    // A search that finds nothing says so, in the middle of the area.
    auto none =
        add_picture(*area, "t_yougosyu_none", area->frame()->width() / 2, area->frame()->height() / 2, k_text_scale);
    none->set_name("yougosyu_none");
    none->set_alpha(0);
    add_button(*w, "close_yougosyu", "w_close", mid, k_close_y, 0.6);
}

// Runs the search before the slide, so the area already holds the text for whatever is in the
// field. The text fades in over 1 s on its own, apart from the window's slide.
void Optioning::open_glossary() {
    auto area = s_sprite<platform::Container>("glossary_area");
    area->add_child(scroll_text);
    search();
    auto& clock = kit::juggler();
    clock.remove_tweens(scroll_text.get());
    scroll_text->set_alpha(0);
    clock.tween(scroll_text, 1)->fade_to(1);
    slide(Slide::forward, "yougosyu");
}

void Optioning::search() {
    if (!scroll_text) return;
    const std::string found = glossary_text(S_d::yougosyu_data(), text_input->text(), S_d::english());
    scroll_text->set_text(found);
    // The picture needs both an empty result and a non-empty query; an empty field alone does not
    // count as a failed search.
    if (auto none = s_image("yougosyu_none")) none->set_alpha(found.empty() && !text_input->text().empty() ? 1 : 0);
}

// ---------------------------------------------------------------- avatar

void Optioning::make_avatar_window() {
    auto w = make_named_window("chara", k_list_width, 700);
    add_title(*w, "b_chara");
    const double mid = w->frame()->width() / 2;
    const int saved = int(saved_int("chara"));
    // A saved avatar that is not open by the win list is shown as number 0; the saved value itself
    // is left as it is.
    auto now = std::make_shared<Chara_button>(Chara_button::is_open(saved, saved_list("win_cpu")) ? saved : 0);
    now->set_name("chara_now");
    // It must not take touches: its name starts with "chara_", and branch would read "now" as
    // number 0.
    now->set_touchable(false);
    kit::setting(*now, mid - 80, 120);
    w->add_child(now);
    chara_button_A.push_back(now);
    add_picture(*w, "w_chara_1", mid + 50, 120, 0.45);
    add_picture(*w, "t_chara_1", mid, 186, k_text_scale);
    const json win_cpu = saved_list("win_cpu");
    for (int n = 0; n < 13; ++n) {
        auto b = std::make_shared<Chara_button>(n);
        // Five to a row, with the last three moved one column in so that they stand centred. n = 7
        // gives row 1, column 2, at (mid, 336); n = 10 gives row 2, column 1, at (mid - 78, 416).
        const int row = n / 5, column = row == 2 ? n % 5 + 1 : n % 5;
        kit::setting(*b, mid + (column - 2) * 78, 256 + row * 80, 0.95, 0.95);
        b->set_locked(!Chara_button::is_open(n, win_cpu));
        w->add_child(b);
        chara_button_A.push_back(b);
        listen(b);
    }
    add_button(*w, "close_chara", "w_close", mid, 492, 0.6);
}

void Optioning::choose_avatar(int n) {
    // Choosing the current avatar saves nothing, and the lock is released at once.
    if (n == int(saved_int("chara"))) {
        release_lock();
        return;
    }
    s_chara_button("chara_now")->change(n);
    S_d::save_data({{"chara", n}});
    release_later(0.4);
}

// ---------------------------------------------------------------- name

void Optioning::make_name_window() {
    auto w = make_named_window("name", 450, 400);
    add_title(*w, "b_name");
    const double mid = w->frame()->width() / 2;
    add_picture(*w, "t_name_1", mid, 82, k_text_scale);
    add_picture(*w, "t_no_kanji", mid, 108, k_text_scale);
    text_input_name = make_field(k_name_limit, 18, 260, 40);
    text_input_name->set_name("name_field");
    text_input_name->set_position(mid - 130, 128);
    w->add_child(text_input_name);
    // An eighth character is taken and then cut when the name is saved: the window says so while it
    // stands in the field.
    auto cut = add_picture(*w, "t_name_2", mid, 184, k_text_scale);
    cut->set_name("name_cut");
    cut->set_alpha(0);
    text_input_name->on_change = [this] { show_name_cut(); };
    auto out = add_picture(*w, "t_t7", mid, 208, k_text_scale);
    out->set_name("name_out");
    add_button(*w, "name_kettei", "w_kettei", mid - 70, 248, 0.6);
    add_button(*w, "close_name", "w_cancel", mid + 70, 248, 0.6);
}

void Optioning::open_name() {
    // Hidden again at each opening, since a blink may have been cut off while the picture was
    // visible.
    s_image("name_out")->set_alpha(0);
    text_input_name->set_text(saved_text("player_name"));
    // Called directly so that the notice matches the new text without relying on set_text to fire
    // on_change.
    show_name_cut();
    slide(Slide::forward, "name");
}

void Optioning::show_name_cut() {
    if (auto cut = s_image("name_cut"))
        cut->set_alpha(cut_name(text_input_name->text()) != text_input_name->text() ? 1 : 0);
}

void Optioning::name_ok() {
    const std::string text = text_input_name->text();
    // 1. The whole field is tested, before any cut.
    if (app::has_banned_word(text, S_d::face_data())) {
        // The window stays open with mode still "name". No slide follows that would release the
        // lock, so it is released here while the picture goes on blinking.
        blink(s_image("name_out"), 0.4, "easeOut");
        release_lock();
        return;
    }
    // 2.
    S_d::set_sound_stock("save");
    // An empty or unchanged name closes the window without saving. The header is refreshed after
    // save_data because it reads the saved name.
    if (!text.empty() && text != saved_text("player_name")) {
        S_d::save_data({{"player_name", cut_name(text)}});
        refresh_header();
    }
    // 3.
    mode = "top";
    slide(Slide::back, "top");
}

// ---------------------------------------------------------------- the other window

void Optioning::make_other_window() {
    auto w = make_named_window("other", 300, 550);
    const double mid = w->frame()->width() / 2;
    // entry is what the button is built from, control the name branch acts on: the button built
    // from "close" is renamed "close_other" and so reaches close_window.
    struct Link {
        const char* entry;
        const char* control;
    };
    std::vector<Link> links = {{"rule", "other_rule"}, {"update", "update"}};
    if (!S_d::english()) links.push_back({"league", "other_league"});
    links.push_back({"close", "close_other"});
    // The buttons stand at 70, 160, 250 and, with the league link, 340. The failure message takes
    // the next place less 20: 320 for three buttons, 410 for four.
    const double top = 70, step = 90;
    for (std::size_t i = 0; i < links.size(); ++i) {
        auto b = std::make_shared<Option_button>(links[i].entry);
        b->set_name(links[i].control);
        kit::setting(*b, mid, top + double(i) * step);
        w->add_child(b);
        o_button_A.push_back(b);
        listen(b);
    }
    if (!saved_bool("update_cancel", false)) s_o_button("update")->light_or_dark(true);
    // A link that cannot be opened (no browser, no page) says so under the buttons.
    auto failed = add_picture(*w, "t_link_failed", mid, top + double(links.size()) * step - 20, k_text_scale);
    failed->set_name("link_failed");
    failed->set_alpha(0);
}

void Optioning::open_link(const std::string& name) {
    const OptionLinks& links = title.option_links();
    std::string url;
    if (name == "other_rule") url = S_d::english() ? links.rules_english : links.rules_japanese;
    if (name == "other_league") url = links.league;
    if (name == "update") {
        const bool android = S_d::plathome() == "android";
        const std::size_t row = S_d::english() ? (android ? 16 : 22) : (android ? 6 : 5);
        // A table too short for the row leaves the address empty, which ends in the same failure
        // message as a browser that could not be opened.
        if (row < S_d::crypt_data().size()) url = S_d::crypt_data()[row].s(1);
    }
    if (url.empty() || !title.open_url(url)) {
        S_d::add_trace("options: the link " + name + " could not be opened");
        blink(s_image("link_failed"), 0.3, "linear");
    }
    // Released on success and failure alike, without waiting for the blink; another failed tap
    // during it simply starts the blink afresh.
    release_lock();
}

}  // namespace options
