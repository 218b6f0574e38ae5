#include "app/S_d.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>

// prepare and image_change live in S_d_prepare.cpp, beside the display code they need.

namespace app {

namespace {

std::int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void S_d::set_tables(Tables t) {
    set_card_data(std::move(t.card_data));
    set_skill_data(std::move(t.skill_data));
    set_tutorial_data(std::move(t.tutorial_data));
    set_gem_data(std::move(t.gem_data));
    set_word_data(std::move(t.word_data));
    set_big_word_data(std::move(t.big_word_data));
    set_battle_message_data(std::move(t.battle_message_data));
    set_text_data(std::move(t.text_data));
    set_face_data(std::move(t.face_data));
    set_crypt_data(std::move(t.crypt_data));
    set_battle_data(std::move(t.battle_data));
    set_cpu_data(std::move(t.cpu_data));
    set_yougosyu_data(std::move(t.yougosyu_data));
}

nlohmann::json S_d::clone(const nlohmann::json& value) {
    // A json value owns its whole tree, so copying it is already deep.
    return value;
}

void S_d::add_trace(std::string_view text) {
    assert_display_thread();
    // Read per line: trace lines are few, and a test may switch the echo on at any time.
    if (std::getenv("VEXMOOR_TRACE") != nullptr) std::cerr << "[trace] " << text << '\n';
    _for_trace.emplace_back(text);
    while (_for_trace.size() > trace_lines) _for_trace.pop_front();
}

void S_d::set_time() {
    assert_display_thread();
    _time = now_ms();
}

void S_d::get_time() {
    std::int64_t now = now_ms();
    add_trace(std::to_string(now - _time));
    _time = now;
}

void S_d::backend_ini() {
    // Deliberately empty: the hosted backend's client exists only on the phones, and no feature of the game
    // uses its user service. realtime_api and realtime_secret already hold the key and secret from the login
    // reply, which is all that the desktop keeps; userService stays empty.
}

void S_d::save_data(const SavePairs& pairs) {
    save_store::save_data(pairs);
}
std::optional<nlohmann::json> S_d::load_data(std::string_view key) {
    return save_store::load_data(key);
}
void S_d::change_money(std::int32_t delta) {
    save_store::change_money(delta);
}
void S_d::change_apple(std::int32_t delta) {
    save_store::change_apple(delta);
}
void S_d::change_rate(std::int32_t delta) {
    save_store::change_rate(delta);
}
std::int32_t S_d::money_after(std::int32_t delta) {
    return save_store::currency_after("money", delta);
}
std::int32_t S_d::apple_after(std::int32_t delta) {
    return save_store::currency_after("apple", delta);
}

ReplyTable S_d::network_data(const ReplyVariables& reply, std::string_view name) {
    return app::network_data(reply, name);
}
std::optional<std::int64_t> S_d::time_make(std::string_view text) {
    return app::time_make(text);
}
std::optional<std::int64_t> S_d::time_make_t(std::string_view text) {
    return app::time_make_t(text);
}
std::optional<std::int64_t> S_d::time_make_for_reward(std::string_view text) {
    return app::time_make_for_reward(text);
}
std::string S_d::deck_to_string(const std::vector<int>& counts) {
    return app::deck_to_string(counts);
}
std::vector<int> S_d::string_to_deck(std::string_view text) {
    return app::string_to_deck(text, card_data().size());
}

void S_d::report_foreign_thread() {
    std::cerr << "S_d/G_d/B_d touched outside the display thread; only the display thread may change the "
                 "shared holders (the worker gets copies by value)\n";
    std::abort();
}

}  // namespace app
