// A CPU battle in a real window, for a test that plays it with real mouse input. The local seat 0
// opens; the mulligan is closed without exchanges; once the first local turn offers moves the
// program prints, on one line,
//   READY <from_x> <from_y> <to_x> <to_y> <cell> <card id>
// (the centre of a hand monster it can pay for, where to let go over an empty own cell, and the
// card's instance id), and
// then waits for the summon record that the drag makes, and prints what the stage saw of the
// touch up to then (the moves, and where it ended) and the record:
//   DRAG <moves> <end_x> <end_y>
//   RECORD <kind> <seat> <a> <b> <c>   exit 0
// Anything else (the time limit, the battle ending, another record) exits 1 with the reason and the
// last trace lines on stderr. The window is 480x800, the design screen's size, so design
// coordinates are window pixels.
//
// With --surrender the program plays the option menu's surrender instead (MenuWatcher below), with --zoom a
// card's zoom and the stamp opener (ZoomWatcher below).
//
//   battle_window [--asset-dir DIR] [--limit SECONDS] [--surrender | --zoom]
#include "tests/window/program/drag_plan.hpp"
#include "tests/window/program/window_world.hpp"
#include "tools/battle_tools/cpu_battle.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Emotion.hpp"
#include "engine/battle_engine.hpp"
#include "kit/Card.hpp"
#include "kit/card_face.hpp"
#include "platform/application.hpp"
#include "platform/random_source.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using app::S_d;
using battle::B_d;
using battle_tools::clear_board;
using battle_tools::local_turn_open;
using battle_tools::plain_monsters;
using battle_tools::set_up_cpu_battle;
using window_test::DragPlan;

// What the program waits for, in order.
enum class Step { mulligan, turn, drag };

// What every watcher here shares: the program it fails, its time limit and whether it is done.
class WatcherBase {
public:
    bool done() const { return done_; }

protected:
    WatcherBase(platform::Application& app, double limit_seconds)
        : app_(app),
          deadline_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(limit_seconds))) {}
    bool out_of_time() const { return std::chrono::steady_clock::now() > deadline_; }
    void fail(const std::string& why) { window_test::fail_program(app_, "battle_window", why); }

    platform::Application& app_;
    bool done_ = false;

private:
    std::chrono::steady_clock::time_point deadline_;
};

class Watcher : public WatcherBase {
public:
    Watcher(platform::Application& app, double limit_seconds) : WatcherBase(app, limit_seconds) {}

    void frame(battle::Battle& scene) {
        if (out_of_time()) return fail("time limit reached " + waiting_for());
        if (B_d::end()) return fail("the battle ended");
        switch (step_) {
            case Step::mulligan:
                // The mulligan opens its exchanges after the first hands are dealt; it is then
                // closed at once, as a player pressing the decide button would.
                if (B_d::now_phase() < 2 && B_d::marigan_rest() > 0 && !S_d::exe()) {
                    scene.marigan_decide();
                    step_ = Step::turn;
                }
                return;
            case Step::turn:
                return look_for_plan();
            case Step::drag:
                return look_for_record();
        }
    }

private:
    // The hand is laid out with tweens: the plan stands once it has not changed for half a second.
    void look_for_plan() {
        if (!local_turn_open()) {
            stable_frames_ = 0;
            return;
        }
        auto plan = window_test::plan_drag(app_.stage(), B_d::player(), &last_reason_);
        if (!plan) {
            stable_frames_ = 0;
            return;
        }
        const bool same = plan_ && plan_->card_id == plan->card_id && plan_->from_x == plan->from_x &&
                          plan_->from_y == plan->from_y && plan_->cell == plan->cell;
        stable_frames_ = same ? stable_frames_ + 1 : 0;
        plan_ = plan;
        if (stable_frames_ < 25) return;
        log_mark_ = B_d::phase().size();
        // Every touch bubbles up to the stage: what the mouse made of the drag is seen there.
        app_.stage().add_touch_listener([this](platform::TouchEvent& e) {
            if (e.phase == platform::TouchPhase::moved) ++moves_;
            if (e.phase == platform::TouchPhase::ended) ended_at_ = e.global;
        });
        std::printf("READY %d %d %d %d %d %d\n", plan->from_x, plan->from_y, plan->to_x, plan->to_y, plan->cell,
                    plan->card_id);
        std::fflush(stdout);
        std::fprintf(stderr, "battle_window: dragging card %d (card number %d) to cell %d\n", plan->card_id,
                     plan->card_number, plan->cell);
        step_ = Step::drag;
    }

    void look_for_record() {
        const auto& log = B_d::phase();
        for (std::size_t i = std::max<std::size_t>(log_mark_, 2); i < log.size(); ++i) {
            const auto& entry = log[i];
            if (!entry || entry->empty()) continue;
            if ((*entry)[0] != battle::RecordKind::summon || entry->size() != 5)
                return fail("a record of kind " + std::to_string((*entry)[0]) + " came first");
            const auto& r = *entry;
            std::printf("DRAG %d %ld %ld\n", moves_, ended_at_ ? std::lround(ended_at_->x) : -1L,
                        ended_at_ ? std::lround(ended_at_->y) : -1L);
            std::printf("RECORD %d %d %d %d %d\n", r[0], r[1], r[2], r[3], r[4]);
            std::fflush(stdout);
            done_ = true;
            app_.quit(0);
            return;
        }
    }

    std::string waiting_for() const {
        switch (step_) {
            case Step::mulligan:
                return "while waiting for the mulligan to open";
            case Step::turn:
                return "while waiting for the first local turn" +
                       (last_reason_.empty() ? std::string() : " (last: " + last_reason_ + ")");
            case Step::drag:
                return "while waiting for the drag's summon record";
        }
        return {};
    }

    Step step_ = Step::mulligan;
    std::optional<DragPlan> plan_;
    int stable_frames_ = 0;
    std::size_t log_mark_ = 0;
    std::string last_reason_;
    int moves_ = 0;
    std::optional<platform::Point> ended_at_;
};

// The surrender through the option menu: once the first local turn is open the program names, one
// at a time, a button to click (its centre in window pixels) and waits for what the click does:
//   CLICK option <x> <y>        the option window opens
//   CLICK surrender <x> <y>     the battle ends and the result panel opens
//   CLICK close_game <x> <y>    the battle is left
//   END <losing seat> <sent>    exit 0 (sent: what the battle asked of the network)
class MenuWatcher : public WatcherBase {
public:
    MenuWatcher(platform::Application& app, window_test::WindowShell& shell, double limit_seconds)
        : WatcherBase(app, limit_seconds), shell_(shell) {}

    void frame(battle::Battle& scene) {
        if (out_of_time()) return fail("time limit reached at step " + std::to_string(step_));
        shell_.on_battle_end = [this, &scene] {
            if (step_ != 3) return fail("the battle was left before its OK button was clicked");
            std::printf("END %d %d\n", scene.losing_seat(), shell_.sent);
            std::fflush(stdout);
            done_ = true;
            app_.quit(0);
        };
        switch (step_) {
            case 0:
                if (B_d::now_phase() < 2 && B_d::marigan_rest() > 0 && !S_d::exe()) scene.marigan_decide();
                // The first turn is open (surrender is offered from it on) and the bar uncovered.
                if (B_d::surrender_enable() && local_turn_open() && ++stable_ > 25) click(scene, "option");
                return;
            case 1:
                if (scene.gamen_state == 0 && !S_d::option_exe()) click(scene, "surrender");
                return;
            case 2:
                if (!B_d::end()) return;
                if (auto panel = scene.result_panel(); panel && panel->parent() && panel->scale_y() >= 1) {
                    if (++stable_ > 10) click(scene, "close_game");
                }
                return;
            default:
                return;
        }
    }

private:
    void click(battle::Battle& scene, const char* name) {
        auto button = scene.s_button<platform::DisplayObject>(name);
        if (!button || !button->stage())
            return fail(std::string("no button ") + name + " on the stage (" + (button ? "registered" : "unknown") +
                        (button && button->parent() ? ", in " + button->parent()->name() : ", nowhere") +
                        ", surrender " + (B_d::surrender_enable() ? "enabled" : "not enabled") + ")");
        const auto r = button->bounds_in(button->stage());
        std::printf("CLICK %s %ld %ld\n", name, std::lround(r.x + r.width / 2), std::lround(r.y + r.height / 2));
        std::fflush(stdout);
        ++step_;
        stable_ = 0;
    }
    window_test::WindowShell& shell_;
    int step_ = 0;
    int stable_ = 0;
};

// A hand card held still and let go, its zoom, and the stamp opener in the screen's corner: once the first
// local turn is open the program names, one at a time, what to press and reports what it did:
//   HOLD <x> <y>                      a hand card's centre: press, hold 0.8 s, release
//   ZOOM <left> <top> <right> <bottom> the zoom opened and stays after the release (its bounds)
//   CLICK samune <x> <y>              the zoom's centre: a click closes it
//   PRESS button_laugh <x> <y>        the stamp opener: held, the palette opens beside it
//   PALETTE <buttons on the layer>    exit 0
class ZoomWatcher : public WatcherBase {
public:
    ZoomWatcher(platform::Application& app, double limit_seconds) : WatcherBase(app, limit_seconds) {}

    void frame(battle::Battle& scene) {
        if (out_of_time()) return fail("time limit reached at step " + std::to_string(step_));
        switch (step_) {
            case 0: {
                if (B_d::now_phase() < 2 && B_d::marigan_rest() > 0 && !S_d::exe()) scene.marigan_decide();
                const auto& hand = B_d::hand_A[std::size_t(B_d::player())];
                if (!local_turn_open() || hand.empty() || ++stable_ <= 25) return;
                const auto r = hand[0]->bounds_in(hand[0]->stage());
                say("HOLD " + std::to_string(std::lround(r.x + r.width / 2)) + " " +
                    std::to_string(std::lround(r.y + r.height / 2)));
                return;
            }
            case 1: {
                auto* zoom = find_named(scene, "samune");
                // Opened, and still there once the finger is off the card.
                if (!zoom || B_d::pick() != 0 || ++stable_ <= 20) return;
                // What shows is the face (the card's glow around it is transparent).
                const auto* card = dynamic_cast<kit::Card*>(zoom);
                const auto& face = card && card->face() ? *card->face() : *zoom;
                const auto r = face.bounds_in(zoom->stage());
                say("ZOOM " + std::to_string(std::lround(r.x)) + " " + std::to_string(std::lround(r.y)) + " " +
                    std::to_string(std::lround(r.right())) + " " + std::to_string(std::lround(r.bottom())));
                say("CLICK samune " + std::to_string(std::lround(r.x + r.width / 2)) + " " +
                    std::to_string(std::lround(r.y + r.height / 2)));
                return;
            }
            case 3: {
                if (find_named(scene, "samune") || ++stable_ <= 10) return;
                const auto& opener = B_d::emotion_button_A[0];
                const auto r = opener->bounds_in(opener->stage());
                // The opener's face lies up and left of its place in the corner.
                say("PRESS button_laugh " + std::to_string(std::lround(r.x + r.width * 0.45)) + " " +
                    std::to_string(std::lround(r.y + r.height * 0.45)));
                return;
            }
            case 4: {
                int shown = 0;
                for (std::size_t i = 1; i < 4; ++i) shown += B_d::emotion_button_A[i]->parent() != nullptr;
                if (shown == 0 || ++stable_ <= 10) return;
                say("PALETTE " + std::to_string(shown));
                done_ = true;
                app_.quit(0);
                return;
            }
            default:
                return;
        }
    }

private:
    static platform::DisplayObject* find_named(platform::DisplayObject& root, const std::string& name) {
        if (root.name() == name) return &root;
        if (auto c = dynamic_cast<platform::Container*>(&root))
            for (const auto& child : c->children())
                if (auto hit = find_named(*child, name)) return hit;
        return nullptr;
    }
    void say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        ++step_;
        stable_ = 0;
    }
    int step_ = 0;
    int stable_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    window_test::WindowOptions options;
    options.limit_seconds = 45;
    if (!window_test::parse_window_options(argc, argv, options, false)) {
        std::fprintf(stderr, "usage: battle_window [--asset-dir DIR] [--limit SECONDS] [--surrender | --zoom]\n");
        return 2;
    }

    platform::AppConfig config;
    config.title = "battle_window";
    config.screen_width = 480;
    config.screen_height = 800;
    config.mode = platform::RenderMode::window;  // SDL's accelerated window renderer, as the game uses
    platform::Application application(config);
    if (!window_test::open_window(application, window_test::asset_dir_for(options.asset_dir, argv[0]), "battle_window"))
        return 1;

    const auto cards = plain_monsters(1);
    if (cards.empty()) {
        std::fprintf(stderr, "battle_window: the card table has no plain monster of cost 1 or less\n");
        window_test::close_world();
        return 1;
    }
    set_up_cpu_battle(cards);

    window_test::WindowShell shell(application);
    auto scene = std::make_shared<battle::Battle>(shell, engine::make_engine);
    // The test ends within the local first turn: the CPU is never asked.
    scene->cpu_request = [](bool) {};
    application.stage().add_child(scene);
    // The hub uncovers a built scene two frames after it reports ready, then starts it.
    application.clock().delayed_call(2 * platform::k_frame_seconds, [&scene] { scene->load_ready_2(); });

    Watcher watcher(application, options.limit_seconds);
    MenuWatcher menu(application, shell, options.limit_seconds);
    ZoomWatcher zoom(application, options.limit_seconds);
    const auto handler = application.clock().add_frame_handler([&] {
        if (options.surrender)
            menu.frame(*scene);
        else if (options.zoom)
            zoom.frame(*scene);
        else
            watcher.frame(*scene);
    });
    int rc = application.run();
    const bool finished = options.surrender ? menu.done() : options.zoom ? zoom.done() : watcher.done();
    if (rc == 0 && !finished) {
        std::fprintf(stderr, "battle_window: the window was closed before the end\n");
        rc = 1;
    }

    application.clock().remove_frame_handler(handler);
    scene->dispose();
    scene->remove_from_parent();
    scene.reset();
    clear_board();
    window_test::close_world();
    return rc;
}
