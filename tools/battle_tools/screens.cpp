/*
 * Takes the battle scene through a fixed series of situations and saves a picture of each. The
 * lambdas open_cpu, shoot and leave share the one scene pointer: a scene is built on freshly
 * written S_d and B_d state, stepped a set number of frames, drawn, and ended. The plain CPU
 * battles come first, then the rated one, then the tutorial, and each block changes the static
 * flags the one before it left. Waits are counted in application steps.
 */
#include "tools/battle_tools/screens.hpp"

#include "tools/battle_tools/cpu_battle.hpp"
#include "tools/battle_tools/world.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "battle/Battle.hpp"
#include "battle/start.hpp"
#include "engine/battle_engine.hpp"
#include "platform/touch.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace battle_tools {

using app::S_d;
using battle::B_d;

namespace {

void steps(platform::Application& app, int n) {
    for (int i = 0; i < n; ++i) app.step();
}

// The condition is asked before each step and once more at the end, so one that already holds
// costs no step and one met on the last step still counts.
bool step_until(platform::Application& app, const std::function<bool()>& done, int n) {
    for (int i = 0; i < n && !done(); ++i) app.step();
    return done();
}

// Sends a press and a release at one unmoved point straight to the named button. If the scene has
// no such button, nothing is sent and the caller goes on.
void tap(battle::Battle& scene, const std::string& name) {
    auto button = scene.s_button<platform::DisplayObject>(name);
    if (!button) return;
    for (auto phase : {platform::TouchPhase::began, platform::TouchPhase::ended}) {
        platform::TouchEvent e;
        e.phase = phase;
        e.global = e.previous_global = {100, 100};
        e.target = e.current_target = button.get();
        button->dispatch_touch(e);
    }
}

}  // namespace

std::vector<std::string> shoot_battle_screens(platform::Application& app, const std::string& out_dir,
                                              std::string* why) {
    std::vector<std::string> written;
    std::filesystem::create_directories(out_dir);
    const std::string lang = S_d::english() ? "en" : "ja";
    const std::string cpu_name = S_d::cpu_data().size() > 1 ? S_d::cpu_data()[1].s(S_d::english() ? 2 : 0) : "CPU";
    ToolShell shell(app);
    std::shared_ptr<battle::Battle> scene;
    // Draws at once, so the picture shows the state after the last step. A failed save leaves its
    // path out of the result and its error in why, and the remaining pictures are still tried.
    auto shoot = [&](const std::string& name) {
        const std::string path = out_dir + "/" + name + "_" + lang + ".png";
        app.render_now();
        std::string error;
        if (app.save_screenshot(path, &error))
            written.push_back(path);
        else if (why)
            *why = error;
    };
    auto leave = [&] { end_scene(scene); };
    // A CPU battle opened into the local player's first turn.
    auto open_cpu = [&] {
        set_up_cpu_battle(plain_monsters(1), "Alice", cpu_name);
        battle::choose_cpu(1, 1);
        scene = std::make_shared<battle::Battle>(shell, engine::make_engine);
        // An empty handler: what the scene asks of the CPU through it is dropped.
        scene->cpu_request = [](bool) {};
        app.stage().add_child(scene);
        scene->load_ready_2();
        // The result of this wait is not used; whether the opening worked is decided by the wait
        // for the local turn below.
        step_until(
            app, [] { return B_d::marigan_rest() > 0 && !S_d::exe(); }, 600);
        scene->marigan_decide();
        return step_until(app, local_turn_open, 600);
    };

    if (!open_cpu()) {
        if (why) *why = "the CPU battle did not reach its first turn";
        // The scene exists even when its first turn was not reached, so it has to be ended here
        // too.
        leave();
        return written;
    }
    shoot("bar_cpu");
    tap(*scene, "option");
    steps(app, 20);
    shoot("option");
    tap(*scene, "sound");
    steps(app, 30);
    shoot("sound");
    leave();

    // The three results, each from its own battle.
    const struct {
        const char* name;
        int loser;
        int frames;
    } results[] = {{"result_win", 1, 240}, {"result_loss", 0, 320}, {"result_draw", -1, 240}};
    for (const auto& r : results) {
        // Written before each battle, so that all three results start from the same saved values.
        app::save_store::save_data({{"first_win", true}, {"win_cpu", nlohmann::json(std::vector<int>(12, 0))}});
        if (!open_cpu()) break;
        // Ends the battle through the engine without a turn being played. The local player is seat
        // 0, so loser 1 gives the win picture, 0 the loss and -1 the draw.
        scene->ability->finish(r.loser);
        steps(app, r.frames);
        shoot(r.name);
        leave();
    }

    // A rated online battle's versus card and bar, with both ratings.
    S_d::set_ai(false);
    S_d::set_connect_type("rate");
    B_d::reset();
    B_d::set_player(0);
    B_d::set_seed(42);
    B_d::set_name({"Alice", "Bob"});
    B_d::set_rate({1523, 1498});
    B_d::set_character({0, 2});
    B_d::set_gem({0, 2});
    B_d::set_moto_deck({battle::IntList(S_d::card_data().size(), 1), battle::IntList(S_d::card_data().size(), 1)});
    scene = std::make_shared<battle::Battle>(shell, engine::make_engine);
    app.stage().add_child(scene);
    if (shell.is_ready) scene->game_start();
    // One battle serves both pictures: the first after 60 steps, the second after 260 in all.
    steps(app, 60);
    shoot("versus");
    steps(app, 200);
    shoot("bar_rate");
    leave();

    // The tutorial's first step.
    S_d::set_tutorial(true);
    S_d::set_ai(true);
    B_d::reset();
    battle::choose_cpu(1, 1);
    scene = std::make_shared<battle::Battle>(shell, engine::make_engine);
    app.stage().add_child(scene);
    scene->load_ready_2();
    steps(app, 300);
    shoot("tutorial");
    leave();
    // The flag is static and would otherwise outlast this call.
    S_d::set_tutorial(false);
    return written;
}

}  // namespace battle_tools
