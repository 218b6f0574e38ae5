// Every battle's set-up and teardown in the hub: the cover, the battle to start as the menus chose it
// (a CPU battle, the tutorial's and the puzzle's first stage, or a replay), the hand-over to the battle
// scene, and the way back to the set-up or options screen.
#include "shell/Title.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "battle/Battle.hpp"
#include "battle/Emotion.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/cpu_setup.hpp"
#include "battle/replay_record.hpp"
#include "battle/start.hpp"
#include "battle/view.hpp"
#include "engine/battle_engine.hpp"
#include "kit/Card.hpp"
#include "platform/application.hpp"
#include "platform/tween.hpp"
#include "shell/Empty_scene.hpp"
#include "shell/Title_online.hpp"
#include "shell/Top.hpp"
#include "shell/reply_values.hpp"
#include "shell/saved_seat.hpp"

namespace shell {

using app::S_d;
using battle::IntList;
using nlohmann::json;

namespace {

// Shared by the fades to black and back, so leaving a screen and revealing the next take equally
// long.
constexpr double k_cover = 0.3;

// The lookup may give null. Callers test "menu" for that but use "back" directly, so "back" must
// exist whenever a scene is swapped. battle_end_2 looks "menu" up again after battle_start_2 has
// taken it off its parent.
std::shared_ptr<platform::Container> layer(Title& t, const char* name) {
    return t.sprite_A.find<platform::Container>(name);
}

}  // namespace

void Title::battle_reset() {
    battle::reset_state();
    S_d::set_exe(false);
}

battle::Start Title::cpu_start() {
    // The drawn start already fixes which seat is the local one; the two seats are then filled
    // around it. With local_seat 0 the saved player goes into seats[0] and the CPU level into
    // seats[1]; with local_seat 1 it is the other way round.
    battle::Start start = battle::drawn_start();
    const int player = start.local_seat;
    start.seats[std::size_t(player)] = saved_own_seat();
    // The CPU seat: the level's deck and perks.
    start.seats[std::size_t(1 - player)].cpu = battle::read_cpu_level(battle::view::cpu(), battle::view::cpu_level());
    return start;
}

bool Title::replay_set_up() {
    const json& list = S_d::replay_A();
    std::string why = "no stored battle";
    // Only the newest entry, the last of the list, is played. The empty test must come before
    // back(), which is undefined on an empty array; in that case the reason stays "no stored
    // battle".
    const auto record = list.is_array() && !list.empty()
                            ? battle::read_replay_record(list.back(), S_d::card_data().size(), &why)
                            : std::nullopt;
    if (!record) {
        S_d::add_trace("replay refused: " + why);
        return false;
    }
    battle::start_replay(*record, saved_text("id"));
    return true;
}

void Title::battle_start() {
    if (auto sm = S_d::sound_managers()) sm->tweenVolume("menu", 0, 1);
    // A fade still running from an earlier switch would pull the alpha the other way and, at its
    // end, take the cover off again.
    app_.clock().remove_tweens(black_screen.get());
    black_screen->set_alpha(0);
    add_child(black_screen);
    app_.clock().tween(black_screen, k_cover)->fade_to(1).on_complete(guarded([this] { battle_start_1(); }));
}

void Title::battle_start_1() {
    black_screen->set_alpha(1);
    // The cover is already opaque here; the short delay keeps the scene swap out of the call that
    // ends the fade.
    app_.clock().delayed_call(0.05, guarded([this] { battle_start_2(); }), this);
}

void Title::battle_start_2() {
    black_screen->set_alpha(1);
    destroy_before();
    if (auto menu = layer(*this, "menu")) menu->remove_from_parent();
    S_d::set_exe(false);
    if (S_d::replay()) {
        if (!replay_set_up()) {
            // A stored battle that cannot be played: back to where it was chosen.
            battle_end_2();
            return;
        }
    } else {
        battle::start(cpu_start());
    }
    const auto& make = top.options().make_engine;
    // The battle's state has to be set before this, by replay_set_up or battle::start. An engine
    // factory given in the options takes precedence over the standard one.
    auto scene = std::make_shared<battle::Battle>(*this, make ? make : battle::EngineFactory(engine::make_engine));
    layer(*this, "back")->add_child_at(scene, 0);
    show(scene);
}

// battle_start_2 leaves the cover up, and the fade here reveals the battle. load_ready_2 follows
// only once the cover is gone, and only if the shown scene is still a Battle.
void Title::load_ready() {
    after_frames(load_hook_, count, 1, [this] {
        add_child(black_screen);
        black_screen->set_alpha(1);
        app_.clock().tween(black_screen, k_cover, "easeOut")->fade_to(0).on_complete(guarded([this] {
            black_screen->remove_from_parent();
            if (!mode_A.empty())
                if (auto b = std::dynamic_pointer_cast<battle::Battle>(mode_A[0])) b->load_ready_2();
        }));
    });
}

void Title::battle_end() {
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

// Reached from battle_end's fade and directly from a refused replay, so it must also work when no
// battle was started.
void Title::battle_end_2() {
    battle::take_down_board();
    S_d::set_tutorial(false);
    S_d::set_tumemasu(false);
    destroy_before();
    // The replay flag is cleared only on the way back to the options; any other mode returns to
    // the "battle" screen with the flag as it was.
    if (mode == "option") S_d::set_replay(false);
    auto scene = make_scene(mode == "option" ? "option" : "battle");
    layer(*this, "back")->add_child_at(scene, 0);
    show(scene);
    if (auto menu = layer(*this, "menu")) add_child(menu);
    // Added after the menu so that the cover lies over it until battle_end_3 fades it out.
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
    // A list too short for the index, or a value that is no integer, counts as 0.
    const int rated = archive.size() > 9 ? int_value(archive[9]).value_or(0) : 0;
    const int first_cpu = !win_cpu.empty() ? int_value(win_cpu[0]).value_or(0) : 0;
    // The flag just cleared is set again in one case only: archive[9] is 0, win_cpu[0] is 5 and
    // the shown scene is not an Empty_scene. With archive[9] at 3 it stays false. mode_A must hold
    // a scene by now, which battle_end_2 has shown.
    if (rated == 0 && first_cpu == 5 && !dynamic_cast<Empty_scene*>(mode_A[0].get())) S_d::set_exe(true);
}

// Gives null, after leaving a trace that names the call, when there is no online half; the callers
// then do nothing.
Title_online* Title::online_for(const char* what) {
    if (!online_) S_d::add_trace(std::string("hub: ") + what + " asked outside an online battle");
    return online_.get();
}

void Title::ready() {
    if (auto* online = online_for("ready")) online->ready();
}

void Title::send_marigan(const IntList& list) {
    if (auto* online = online_for("mulligan list")) online->send_marigan(list);
}

void Title::send_surrender() {
    if (auto* online = online_for("surrender")) online->send_surrender();
}

void Title::send_records(const battle::Log& log, std::size_t end) {
    if (auto* online = online_for("records")) online->send_records(log, end);
}

void Title::send_emotion(int num) {
    // Tested directly instead of through online_for, so an emotion outside online play is dropped
    // without a trace.
    if (online_) online_->send_emotion(num);
}

}  // namespace shell
