// Every battle's set-up and teardown in the hub: the cover, B_d's start values, the seats of a CPU
// battle (the tutorial's and the puzzle's first stage) and of a replay, the hand-over to the battle
// scene, and the way back to the set-up or options screen.
#include "shell/Title.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Emotion.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/cpu_setup.hpp"
#include "battle/replay_record.hpp"
#include "engine/battle_engine.hpp"
#include "kit/Card.hpp"
#include "platform/application.hpp"
#include "platform/tween.hpp"
#include "shell/Empty_scene.hpp"
#include "shell/Title_online.hpp"
#include "shell/Top.hpp"
#include "shell/reply_values.hpp"

#include <set>

namespace shell {

using app::S_d;
using battle::B_d;
using battle::IntList;
using nlohmann::json;

namespace {

constexpr double k_cover = 0.3;

std::shared_ptr<platform::Container> layer(Title& t, const char* name) {
    return t.sprite_A.find<platform::Container>(name);
}

// A saved count list as long as the card table: wrong entries read 0.
IntList counts_of(const json& v) {
    IntList out(S_d::card_data().size(), 0);
    if (!v.is_array()) return out;
    for (std::size_t i = 0; i < v.size() && i < out.size(); ++i) out[i] = std::max(0, int_value(v[i]).value_or(0));
    return out;
}

}  // namespace

void Title::battle_reset() {
    B_d::reset();
    B_d::set_marigan_rest(0);
    S_d::set_exe(false);
}

void Title::cpu_set_up() {
    // Seat and seed from the platform's random numbers, never from the shared generator.
    const int player = std::clamp(int(B_d::general_random().next_double() * 2), 0, 1);
    const int seed = std::clamp(int(B_d::general_random().next_double() * 10000), 0, 9999);
    battle::set_up_cpu_battle(player, seed);
    // The own seat: the deck in use.
    const json decks = saved_list("deck");
    const int slot = saved_int("deck_number", 0);
    const json deck = slot >= 0 && std::size_t(slot) < decks.size() ? decks[std::size_t(slot)] : json::array();
    B_d::set_moto_deck(player, counts_of(deck.is_array() && deck.size() > 1 ? deck[1] : json()));
    B_d::set_character(player, saved_int("chara", 0));
    B_d::set_gem(player, deck.is_array() && !deck.empty() ? int_value(deck[0]).value_or(-1) : -1);
    B_d::set_name(player, saved_text("player_name"));
    // The CPU seat: the level's deck and perks.
    battle::set_up_cpu_seat(battle::read_cpu_level(B_d::now_cpu(), B_d::now_lv()), 1 - player);
}

bool Title::replay_set_up() {
    const json& list = S_d::replay_A();
    std::string why = "no stored battle";
    const auto record = list.is_array() && !list.empty()
                            ? battle::read_replay_record(list.back(), S_d::card_data().size(), &why)
                            : std::nullopt;
    if (!record) {
        S_d::add_trace("replay refused: " + why);
        return false;
    }
    battle::set_up_replay(*record, saved_text("id"));
    return true;
}

void Title::battle_start() {
    // 1.
    if (auto sm = S_d::sound_managers()) sm->tweenVolume("menu", 0, 1);
    app_.clock().remove_tweens(black_screen.get());
    black_screen->set_alpha(0);
    add_child(black_screen);
    app_.clock().tween(black_screen, k_cover)->fade_to(1).on_complete(guarded([this] { battle_start_1(); }));
}

void Title::battle_start_1() {
    black_screen->set_alpha(1);
    app_.clock().delayed_call(0.05, guarded([this] { battle_start_2(); }), this);
}

void Title::battle_start_2() {
    black_screen->set_alpha(1);
    destroy_before();
    if (auto menu = layer(*this, "menu")) menu->remove_from_parent();
    battle_reset();
    if (S_d::replay()) {
        if (!replay_set_up()) {
            // A stored battle that cannot be played: back to where it was chosen.
            battle_end_2();
            return;
        }
    } else {
        cpu_set_up();
    }
    const auto& make = top.options().make_engine;
    auto scene = std::make_shared<battle::Battle>(*this, make ? make : battle::EngineFactory(engine::make_engine));
    layer(*this, "back")->add_child_at(scene, 0);
    show(scene);
}

void Title::load_ready() {
    // 1-2.
    after_frames(load_hook_, count, 1, [this] {
        add_child(black_screen);
        black_screen->set_alpha(1);
        app_.clock().tween(black_screen, k_cover, "easeOut")->fade_to(0).on_complete(guarded([this] {
            // 3.
            black_screen->remove_from_parent();
            if (!mode_A.empty())
                if (auto b = std::dynamic_pointer_cast<battle::Battle>(mode_A[0])) b->load_ready_2();
        }));
    });
}

void Title::battle_end() {
    // 1.
    if (auto sm = S_d::sound_managers()) {
        sm->stopSound("battle");
        sm->tweenVolume("win", 0, 0.5);
        sm->tweenVolume("lose", 0, 0.5);
    }
    app_.clock().remove_tweens(black_screen.get());
    black_screen->set_alpha(0);
    add_child(black_screen);
    app_.clock().tween(black_screen, k_cover)->fade_to(1).on_complete(guarded([this] { battle_end_2(); }));
}

void Title::battle_end_2() {
    // 2.3-2.4: every piece, card and stamp of the board, each disposed once (dispose is idempotent, and a
    // card held twice in flight is taken once).
    std::set<platform::DisplayObject*> seen;
    const auto drop = [&](const std::shared_ptr<platform::DisplayObject>& o) {
        if (o && seen.insert(o.get()).second) o->dispose();
    };
    for (auto& seat : B_d::field_A)
        for (auto& piece : seat) drop(piece);
    for (auto& hand : B_d::hand_A)
        for (auto& card : hand) drop(card);
    for (auto& card : B_d::temp) drop(card);
    for (auto& e : B_d::emotion_A) drop(e);
    for (auto& e : B_d::emotion_button_A) drop(e);
    // 2.1 and the lists.
    B_d::dispose_board();
    // 2.2.
    S_d::set_tutorial(false);
    S_d::set_tumemasu(false);
    // 2.5.
    destroy_before();
    // 2.6.
    if (mode == "option") S_d::set_replay(false);
    auto scene = make_scene(mode == "option" ? "option" : "battle");
    layer(*this, "back")->add_child_at(scene, 0);
    show(scene);
    // 2.7.
    if (auto menu = layer(*this, "menu")) add_child(menu);
    add_child(black_screen);
    black_screen->set_alpha(1);
    after_frames(switch_hook_, switch_count, 1, [this] { battle_end_3(); });
    if (auto sm = S_d::sound_managers()) {
        sm->try_play("menu", 0, 100);
        if (sm->soundIsPlaying("menu")) sm->tweenVolume("menu", 1, 0.5);
    }
}

void Title::battle_end_3() {
    app_.clock().tween(black_screen, k_cover)->fade_to(0).on_complete(guarded([this] { battle_end_4(); }));
}

void Title::battle_end_4() {
    black_screen->remove_from_parent();
    S_d::set_exe(false);
    const json archive = saved_list("archive"), win_cpu = saved_list("win_cpu");
    const int rated = archive.size() > 9 ? int_value(archive[9]).value_or(0) : 0;
    const int first_cpu = !win_cpu.empty() ? int_value(win_cpu[0]).value_or(0) : 0;
    if (rated == 0 && first_cpu == 5 && !dynamic_cast<Empty_scene*>(mode_A[0].get())) S_d::set_exe(true);
}

void Title::execution(bool start, const std::optional<IntList>& marigan, bool surrender) {
    if (!online_) {
        S_d::add_trace("hub: execution asked outside an online battle");
        return;
    }
    online_->execution(start, marigan, surrender);
}

void Title::send_emotion(int num) {
    if (online_) online_->send_emotion(num);
}

}  // namespace shell
