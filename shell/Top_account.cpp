// Registration and login: the first-start windows, the login request and its reply, the end of the step,
// the update and unusable-account windows and the support mail.
#include "shell/Top.hpp"

#include "app/S_d.hpp"
#include "app/account_token.hpp"
#include "app/base645.hpp"
#include "app/save_store.hpp"
#include "kit/New_label.hpp"
#include "kit/fonts.hpp"
#include "kit/pictures.hpp"
#include "kit/text_helpers.hpp"
#include "kit/while_alive.hpp"
#include "platform/device.hpp"
#include "platform/rewarded_video.hpp"
#include "platform/touch.hpp"
#include "platform/tween.hpp"
#include "shell/Title.hpp"
#include "shell/account_rules.hpp"
#include "shell/login_reply.hpp"
#include "shell/motion.hpp"
#include "shell/reply_values.hpp"
#include "shell/save_setup.hpp"
#include "shell/server_keys.hpp"

namespace shell {

using app::S_d;
using nlohmann::json;

namespace {

// A new player whose ID keeps being taken gives up after this many requests.
constexpr int k_id_attempts = 20;
constexpr double k_text_scale = 0.5;
constexpr int k_video_stock_limit = 7;

// Store pages by build and platform (configuration rows).
std::size_t store_row() {
    const bool android = S_d::plathome() == "android";
    if (S_d::english()) return android ? 16 : 22;
    return android ? 6 : 5;
}

}  // namespace

platform::TextInputPtr Top::make_input(double x, double y, int limit, const std::string& restrict) {
    platform::TextFormat f;
    f.font = "yasashisa";
    f.size = 18;
    f.color = platform::Color::rgb(0x000000);
    f.valign = platform::VAlign::center;
    auto input = platform::TextInput::make(kit::kit_fonts(), 240, 45, f);
    if (auto back = kit::find_texture("asset_manager", "name1_back")) input->set_background(back);
    input->set_padding(10);
    input->set_max_chars(limit);
    if (!restrict.empty()) input->set_restrict(restrict);
    input->set_pivot(120, 22.5);
    input->set_position(x, y);
    return input;
}

void Top::make_registration_windows() {
    const bool english = S_d::english();
    // "1st": the name and the password.
    auto first = std::make_shared<New_window_top>(550, 550);
    first->set_name("1st");
    first->set_position(240, 480);
    first->set_scale(0);
    const double mid = first->content_width() / 2;
    first->add_child(text_picture("t_t1", mid, 42, 0.6));
    first->add_child(text_picture("t_t2", mid, 88, k_text_scale));
    first->add_child(text_picture("t_t3", mid, 112, k_text_scale));
    text_input1 = make_input(mid, 150, k_name_field_limit, "");
    text_input1->set_name("text_input1");
    first->add_child(text_input1);
    first->add_child(text_picture("t_t4", mid, 200, k_text_scale));
    auto password_rule = text_picture("t_t5", mid, 224, k_text_scale);
    password_rule->set_name("t_t5");
    image_A.push_back(password_rule);
    first->add_child(password_rule);
    text_input2 = make_input(mid, 262, k_password_field_limit, "0-9a-z");
    text_input2->set_name("text_input2");
    first->add_child(text_input2);
    // The messages, and why the register button is dark: one place under the password field, since
    // the button is usable whenever a message can blink.
    for (const auto& [key, y] : {std::pair{"t_t7", 310.0},
                                 {"t_t13", 300.0},
                                 {"t_t14", 322.0},
                                 {"t_t17", 310.0},
                                 {"t_t18", 310.0},
                                 {"t_t19", 310.0}}) {
        auto message = text_picture(key, mid, y, k_text_scale, true);
        message->set_name(key);
        image_A.push_back(message);
        first->add_child(message);
    }
    auto ok = std::make_shared<New_button_top>("touroku");
    ok->set_name("1st_kettei");
    ok->to_dark();
    auto read = std::make_shared<New_button_top>("read");
    read->set_name("read");
    if (english) {
        ok->set_position(mid, 375);
        read->set_visible(false);
    } else {
        ok->set_position(mid + 104, 375);
        read->set_position(mid - 104, 375);
    }
    for (const auto& b : {ok, read}) {
        button_A.push_back(b);
        first->add_child(b);
        listen(b);
    }
    text_input1->on_change = [this] { change_1st(); };
    text_input2->on_change = [this] { change_1st(); };
    // A key the password field keeps out flickers the line that says what it takes.
    text_input2->on_refuse = [this] {
        shell::blink(app_.clock(), s_image("t_t5"), 0.12, 4, "easeOut", 0, nullptr, 1, 0.25);
    };
    window_A.push_back(first);
    change_1st();

    // "2nd": registration done.
    auto second = std::make_shared<New_window_top>(450, 350);
    second->set_name("2nd");
    second->set_position(240, 450);
    second->set_scale(0);
    const double mid2 = second->content_width() / 2;
    // Room under "registration done" for the new ID (open_second_window writes it).
    second->add_child(text_picture("t_t6", mid2, english ? 80 : 45, k_text_scale));
    if (!english) {
        second->add_child(text_picture("t_t15", mid2, 120, k_text_scale));
        second->add_child(text_picture("t_t16", mid2, 148, k_text_scale));
    }
    auto done = std::make_shared<New_button_top>("w_ryokai");
    done->set_name("2nd_kettei");
    done->set_position(mid2, 215);
    button_A.push_back(done);
    second->add_child(done);
    window_A.push_back(second);
}

void Top::change_1st() {
    auto ok = s_button_sprite("1st_kettei");
    if (!ok || !text_input1 || !text_input2) return;
    const RegisterBlock block = register_block(text_input1->text(), text_input2->text());
    if (block == RegisterBlock::none)
        ok->to_normal();
    else
        ok->to_dark();
    // The dark button says why.
    const std::string_view why = register_block_text(block);
    for (const RegisterBlock b : {RegisterBlock::name_empty, RegisterBlock::name_long, RegisterBlock::password_short}) {
        const std::string key(register_block_text(b));
        if (auto line = s_image(key)) line->set_alpha(key == why ? 1 : 0);
    }
    // The messages share its place: a reason that shows puts out the one still blinking there.
    if (why.empty()) return;
    for (const char* key : {"t_t7", "t_t13", "t_t14"})
        if (auto line = s_image(key)) {
            app_.clock().remove_tweens(line.get());
            line->set_alpha(0);
        }
}

void Top::registration_touch() {
    auto ok = s_button_sprite("1st_kettei");
    if (!ok || !text_input1 || !text_input2 || !register_enabled(text_input1->text(), text_input2->text())) return;
    play("switch");
    pulse(ok);
    if (has_banned_word(text_input1->text(), S_d::face_data())) {
        blink(s_image("t_t7"), 0.4, 4, "easeOut");
        return;
    }
    app_.text_input().blur();
    app_.clock().tween(s_window_top("1st"), 0.3, "easeIn")->scale_to(0);
    now_connecting->start();
    ok->remove_touch_listeners();
    login_attempts_ = 0;
    start_network();
}

void Top::start_network() {
    std::string text;
    if (app::save_store::has_save()) {
        first_come = false;
        text = known_login_text();
    } else {
        first_come = true;
        now_id = new_player_id(*random_);
        NewLogin n;
        n.id = now_id;
        n.password = text_input2 ? text_input2->text() : "";
        n.device = desktop_device_number(*random_);
        text = login_request_text(n);
    }
    ++login_attempts_;
    platform::FormFields fields = {
        {"all", app::Base645::encrypts(text, scrambler_key(), scrambler_marker(), *random_)}};
    // A player with a save proves the account is its own with the token; the placeholder words stay.
    if (!first_come) app::add_token(fields);
    http_->post_form("login.php", std::move(fields), [this](platform::HttpReply reply) {
        if (!reply.ok) {
            login_error(reply.error.empty() ? "status " + std::to_string(reply.status) : reply.error);
            return;
        }
        login_complete(platform::parse_urlencoded(reply.body));
    });
}

std::string Top::known_login_text() {
    const std::int32_t login = saved_int("login", 0) + 1;
    S_d::save_data({{"login", login}});
    KnownLogin k;
    k.id = saved_text("id");
    k.login = login;
    k.news_id = saved_int("news_id", -5);
    k.present_id = saved_int("present_id", -5);
    k.password_word = options_.password_word;
    k.device_word = options_.device_word;
    return login_request_text(k);
}

void Top::login_again(std::function<void(bool keys)> done) {
    if (!app::save_store::has_save()) {
        done(false);
        return;
    }
    S_d::add_trace("no realtime keys: logging in again");
    const std::string field = app::Base645::encrypts(known_login_text(), scrambler_key(), scrambler_marker(), *random_);
    http_->post_form(
        "login.php", {{"all", field}},
        kit::while_alive(alive_, [this, done = std::move(done)](const platform::HttpReply& reply) {
            if (!reply.ok) {
                S_d::add_trace("the login again failed: " +
                               (reply.error.empty() ? "status " + std::to_string(reply.status) : reply.error));
                done(false);
                return;
            }
            LoginContext c;
            c.version = S_d::version();
            c.english = S_d::english();
            c.plathome = S_d::plathome();
            c.card_count = S_d::card_data().size();
            const LoginResult r = handle_login_reply(platform::parse_urlencoded(reply.body), c);
            if (r.next == LoginNext::failed || r.next == LoginNext::unusable) {
                S_d::add_trace("the login again was refused" + (r.why.empty() ? std::string() : ": " + r.why));
                done(false);
                return;
            }
            add_card = r.add_card;
            add_present_card();
            if (!S_d::realtime_secret().empty()) S_d::backend_ini();
            done(!S_d::realtime_api().empty() && !S_d::realtime_secret().empty());
        }));
}

void Top::login_complete(const app::ReplyVariables& reply) {
    LoginContext c;
    c.first_come = first_come;
    c.now_id = now_id;
    c.typed_name = text_input1 ? text_input1->text() : "";
    c.version = S_d::version();
    c.english = S_d::english();
    c.plathome = S_d::plathome();
    c.card_count = S_d::card_data().size();
    const LoginResult r = handle_login_reply(reply, c);
    add_card = r.add_card;
    switch (r.next) {
        case LoginNext::unusable:
            cant_use();
            return;
        case LoginNext::retry:
            if (login_attempts_ >= k_id_attempts) {
                login_error("no new ID was taken after " + std::to_string(login_attempts_) + " tries");
                return;
            }
            start_network();
            return;
        case LoginNext::failed:
            login_error("login reply refused: " + r.why);
            return;
        case LoginNext::update:
            update();
            return;
        case LoginNext::start_2:
            start_2();
            return;
    }
}

void Top::login_error(const std::string& why) {
    S_d::add_trace("login failed: " + why);
    if (first_come && S_d::none_save()) {
        re_login();
        return;
    }
    start_2();
}

void Top::re_login() {
    auto first = s_window_top("1st");
    if (!first) return;
    top_sprite->add_child(first);
    app_.clock().tween(first, 0.3, "easeOut")->scale_to(1).delay(0.4);
    now_connecting->stop();
    blink(s_image("t_t13"), 0.4, 4, "easeOut", 0.6);
    blink(s_image("t_t14"), 0.4, 4, "easeOut", 0.6);
    if (auto ok = s_button_sprite("1st_kettei")) {
        ok->remove_touch_listeners();
        listen(ok);
    }
}

void Top::add_present_card() {
    if (add_card < 0) return;
    json card = saved_list("card");
    if (std::size_t(add_card) < card.size() && int_value(card[std::size_t(add_card)])) {
        card[std::size_t(add_card)] = *int_value(card[std::size_t(add_card)]) + 1;
        S_d::save_data({{"card", card}});
    } else {
        S_d::add_trace("card present " + std::to_string(add_card) + " not added: the saved cards do not hold it");
    }
    add_card = -1;
}

void Top::start_2() {
    if (!S_d::realtime_secret().empty()) S_d::backend_ini();
    card_maisu_set(S_d::card_data().size());
    add_present_card();
    // 4. The service fetches now, so that the shop finds a video ready when the player gets there.
    if (!S_d::load_data("video_stock")) S_d::save_data({{"video_stock", 0}});
    if (saved_int("video_stock", 0) < k_video_stock_limit && saved_bool("reward_check", false)) {
        if (const auto& video = S_d::rewarded_video()) {
            video->start(S_d::video_publisher_id());
            video->fetch();
        } else {
            S_d::add_trace("video: no rewarded-video service to start");
        }
        S_d::set_video_ads(true);
    }
    if (S_d::none_save()) {
        S_d::set_none_save(false);
        now_connecting->stop();
        play("start");
        open_second_window();
        S_d::add_trace("registration done");
        return;
    }
    apply_missing_defaults(S_d::version(), 1);
    make_tap_prompt();
    listen_tap_area();
    S_d::add_trace("login step over");
}

void Top::open_second_window() {
    auto second = s_window_top("2nd");
    if (!second) return;
    // The ID the player must keep for a transfer, under the line that says registration is done.
    if (auto* old = second->child_by_name("new_id")) second->remove_child(old, true);
    auto id = std::make_shared<kit::New_label>(kit::id_line(S_d::english(), now_id), "yasashisa", 22);
    id->set_name("new_id");
    id->set_position((second->content_width() - id->width()) / 2, S_d::english() ? 102 : 64);
    id->set_touchable(false);
    second->add_child(id);
    top_sprite->add_child(second);
    app_.clock().tween(second, 0.3, "easeOut")->scale_to(1).delay(0.6);
    if (auto ok = s_button_sprite("2nd_kettei")) listen(ok);
}

void Top::dim_screen() {
    top_sprite->add_child(black_screen);
    app_.clock().remove_tweens(black_screen.get());
    black_screen->set_alpha(0);
    app_.clock().tween(black_screen, 0.3)->fade_to(0.5);
}

void Top::update() {
    now_connecting->stop();
    dim_screen();
    auto window = std::make_shared<New_window_top>(600, 250);
    window->set_name("update_window");
    window->set_position(240, 450);
    const double mid = window->content_width() / 2;
    window->add_child(text_picture("t_update_1", mid, 45, k_text_scale));
    window->add_child(text_picture("t_update_2", mid, 75, k_text_scale));
    auto store = std::make_shared<New_button_top>("w_store");
    store->set_name("store");
    store->set_position(mid - 110, 140);
    auto later = std::make_shared<New_button_top>("w_tutorial_2");
    later->set_name("later");
    later->set_position(mid + 110, 140);
    for (const auto& b : {store, later}) {
        window->add_child(b);
        std::weak_ptr<platform::DisplayObject> weak = b;
        b->add_touch_listener([this, weak](platform::TouchEvent& e) {
            if (auto c = weak.lock()) update_touch(c->name(), e);
        });
    }
    update_window = window;
    top_sprite->add_child(window);
}

void Top::update_touch(const std::string& button, platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::ended || !update_window) return;
    if (button == "store") {
        const std::string page = config_text(store_row());
        if (options_.open_url)
            options_.open_url(page);
        else
            platform::open_url(page);
        return;
    }
    S_d::save_data({{"update_cancel", true}});
    auto window = update_window;
    update_window = nullptr;
    window->remove_touch_listeners();
    for (const auto& child : window->children()) child->remove_touch_listeners();
    app_.clock().tween(window, 0.3, "easeOut")->animate("scaleY", 0);
    app_.clock().tween(black_screen, 0.3)->fade_to(0).delay(0.2).on_complete(guarded([this, window] {
        window->remove_from_parent(true);
        black_screen->remove_from_parent();
        start_2();
    }));
}

void Top::cant_use() {
    now_connecting->stop();
    dim_screen();
    auto window = std::make_shared<New_window_top>(600, 150);
    window->set_name("cant_use");
    window->set_position(240, 450);
    window->add_child(
        text_picture("t_no_touroku", window->content_width() / 2, window->content_height() / 2, k_text_scale));
    top_sprite->add_child(window);
    // The only way on from here: the support mail.
    auto mail = s_button_sprite("mail");
    if (!mail) {
        mail = std::make_shared<New_button_top>("w_mail", true);
        mail->set_name("mail");
        button_A.push_back(mail);
        listen(mail);
    }
    mail->set_position(104, 750);
    top_sprite->add_child(mail);
}

void Top::mail_touch() {
    if (!platform::mail_composer_available()) {
        S_d::add_trace("support mail: this device has no mail composer");
        return;
    }
    play("switch");
    // A composer takes support_mail_subject(english), options_.support_mail and
    // support_mail_body(saved id, plathome, version); its "sent" result blinks send_mail and plays "touroku".
}

}  // namespace shell
