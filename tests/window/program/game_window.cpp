// The whole game in a real window, for a window test that plays it with real mouse input: the game's
// own start (settings, the game module, the root scene, the hub and its screens), with a watcher that
// reads the state between frames and prints, one line each, what the test needs to know:
//   TRACE <line>                          every new line of the game's trace
//   BATTLE <local seat>                   a battle became the hub's scene
//   MULLIGAN <x> <y>                      the mulligan waits for its decide button there
//   TURN <turn>                           the local seat's turn is open, then one of
//     PLAN <from_x> <from_y> <to_x> <to_y> <cell> <card id>   a hand monster it can pay for, and a cell
//     PLAN none <why>
//   ENDTURN <x> <y>                       where the turn-end button stands
//   OPEN <records>                        the local turn takes input again after the log grew to that size
//   TARGET <x> <y>                        an effect of the local seat waits for a target there
//   CHOOSE <x> <y>                        the local seat must give up a hand card: one of them there
//                                         (each said when the choice opens, again every 2 s while open)
//   RECORD <kind> <seat> <a> <b> <c>      every action record the battle logs
//   MENU option <x> <y>                   the local turn has stood open a moment and surrender is offered:
//                                         the option button there (once a turn)
//   MENU surrender <x> <y>                the option window is open: its surrender button there
//   END <losing seat>                     the battle is decided (-1 a draw)
//   MENU close_game <x> <y>               the result panel is open: its OK button there
// and in the tutorial, in place of the lines from MULLIGAN to CHOOSE, what the step asks of the finger:
//   NEXT <step> <x> <y>                   the next button takes a press there
//   TAP <step> <x> <y>                    the finger rests there
//   DRAG <step> <from_x> <from_y> <to_x> <to_y>   the finger travels, or the card the step names goes
//   MISSING <step> <why>                  the step needs a card ability this build lacks
//   (each once, again after 10 s if nothing came of it)
//   HUB                                   the battle has gone and a menu scene is shown
// and, each time the battle set-up screen takes taps again (its lock released):
//   CONTROL <name> <x> <y>                one line for each control shown (a pop-up's and those under it)
//   SETUP <tab> <level>                   the tab shown and the CPU pop-up's level
// and, each time the shop takes taps again:
//   SHOP <name> <x> <y>                   one line for each button shown (a pop-up's and those under it)
//   CRYSTALS <saved crystals>             after them
// and when the sandbox store's own sheet opens:
//   STORE <name> <x> <y>                  its buy and cancel buttons
// The window is 480x800, the design screen's size, so design coordinates are window pixels.
//
//   game_window <the game's options>
#include "tests/window/program/drag_plan.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Emotion.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/board.hpp"
#include "collection/Buy_button.hpp"
#include "collection/Shopping.hpp"
#include "kit/Card.hpp"
#include "platform/application.hpp"
#include "platform/store_billing.hpp"
#include "platform/store_sheet.hpp"
#include "shell/Battling.hpp"
#include "shell/Title.hpp"
#include "shell/Top.hpp"
#include "shell/game_main.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using app::S_d;
using battle::B_d;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string point(double x, double y) {
    return std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y)));
}

std::string centre_of(int seat, int place) {
    const auto& a = B_d::area_place_A[std::size_t(seat)][std::size_t(place)];
    return point(a.left + a.width / 2.0, a.top + a.height / 2.0);
}

class Watcher {
public:
    Watcher(platform::Application& app, shell::Top& top) : app_(app), top_(top) {}

    void frame() {
        trace();
        auto hub = top_.hub();
        if (!hub || hub->mode_A.empty() || !hub->mode_A[0]) return;
        auto scene = std::dynamic_pointer_cast<battle::Battle>(hub->mode_A[0]);
        if (!scene) {
            if (in_battle_) say("HUB");
            in_battle_ = false;
            if (auto setup = std::dynamic_pointer_cast<shell::Battling>(hub->mode_A[0])) watch_setup(*setup);
            if (auto shop = std::dynamic_pointer_cast<collection::Shopping>(hub->mode_A[0])) watch_shop(*shop);
            watch_store_sheet();
            return;
        }
        if (!in_battle_) {
            in_battle_ = true;
            logged_ = 2;
            said_turn_ = -1;
            said_open_ = 0;
            said_mulligan_ = false;
            said_missing_ = false;
            open_frames_ = 0;
            said_option_ = -1;
            said_surrender_ = false;
            said_close_ = false;
            said_end_ = false;
            end_frames_ = 0;
            tutorial_acted_ = -2;
            say("BATTLE " + std::to_string(B_d::player()));
        }
        records();
        watch_battle(*scene);
    }

private:
    void trace() {
        const auto& lines = S_d::for_trace();
        // The trace keeps its last lines: what is new is what follows the last line seen.
        std::size_t from = 0;
        if (!last_trace_.empty())
            for (std::size_t i = lines.size(); i-- > 0;)
                if (lines[i] == last_trace_) {
                    from = i + 1;
                    break;
                }
        for (std::size_t i = from; i < lines.size(); ++i) say("TRACE " + lines[i]);
        if (!lines.empty()) last_trace_ = lines.back();
    }

    void records() {
        const auto& log = B_d::phase();
        for (; logged_ < log.size(); ++logged_) {
            if (!log[logged_]) continue;
            std::string line = "RECORD";
            for (int v : *log[logged_]) line += " " + std::to_string(v);
            say(line);
        }
    }

    void watch_battle(battle::Battle& scene) {
        if (!said_end_ && scene.losing_seat() != -2) {
            said_end_ = true;
            say("END " + std::to_string(scene.losing_seat()));
        }
        if (B_d::end()) {
            // The OK button once the result panel has stood open a moment.
            auto panel = scene.result_panel();
            if (panel && panel->parent() && panel->scale_y() >= 1 && ++end_frames_ > 10 && !said_close_)
                said_close_ = say_button(scene, "close_game");
            return;
        }
        if (scene.gamen_state == 0 && !S_d::option_exe()) {
            if (!said_surrender_) said_surrender_ = say_button(scene, "surrender");
            return;
        }
        said_surrender_ = false;
        if (S_d::tutorial()) return watch_tutorial(scene);
        const int local = B_d::player();
        const auto& button = B_d::turn_end_place_A;
        if (B_d::now_phase() < 2) {
            if (!said_mulligan_ && B_d::marigan_rest() > 0 && !S_d::exe()) {
                said_mulligan_ = true;
                say("MULLIGAN " + point(button[0], button[1]));
            }
            return;
        }
        if (B_d::phase().size() != std::size_t(B_d::now_phase()) || B_d::turn_owner() != local) return;
        if (B_d::effect_exe()) {
            for (int seat = 0; seat < 2; ++seat)
                for (int place = 0; place < 4; ++place)
                    if (scene.e_A[std::size_t(seat)][std::size_t(place)]) {
                        say_choice("TARGET " + centre_of(seat, place));
                        return;
                    }
            return;
        }
        if (B_d::selecting_exe()) {
            const auto& hand = B_d::hand_A[std::size_t(local)];
            if (!hand.empty() && hand.front()) {
                const auto c = hand.front()->local_to_global({0, 0});
                say_choice("CHOOSE " + point(c.x, c.y));
            }
            return;
        }
        choice_frames_ = 0;
        if (S_d::exe() || B_d::next_function()) {
            open_frames_ = 0;
            return;
        }
        if (++open_frames_ > 25 && said_option_ != B_d::now_turn() && B_d::surrender_enable() && !S_d::option_exe() &&
            say_button(scene, "option"))
            said_option_ = B_d::now_turn();
        if (said_open_ != B_d::phase().size()) {
            said_open_ = B_d::phase().size();
            say("OPEN " + std::to_string(said_open_));
        }
        if (said_turn_ == B_d::now_turn()) return;
        said_turn_ = B_d::now_turn();
        say("TURN " + std::to_string(B_d::now_turn()));
        std::string why;
        if (auto plan = window_test::plan_drag(app_.stage(), local, &why))
            say("PLAN " + std::to_string(plan->from_x) + " " + std::to_string(plan->from_y) + " " +
                std::to_string(plan->to_x) + " " + std::to_string(plan->to_y) + " " + std::to_string(plan->cell) + " " +
                std::to_string(plan->card_id));
        else
            say("PLAN none " + why);
        say("ENDTURN " + point(button[0], button[1]));
    }

    // What the tutorial's step asks of the finger: the next button once it takes a press, else, once the
    // pointing finger shows and the board takes touches (the mulligan's decide button takes them locked),
    // a tap where the finger rests or a drag from where it starts (or from the card the step names) to
    // where it travels.
    void watch_tutorial(battle::Battle& scene) {
        const int step = scene.tutorial_step_shown();
        if (step == 24 && B_d::piece_at(1, 1)) return say_missing(step, "Flint Archer's Shout (ability 151)");
        if (step == 31 && B_d::piece_at(1, 0)) return say_missing(step, "Fire Bolt (ability 440)");
        if (scene.tutorial_next_ready()) {
            if (tutorial_acted_ != -1 || ++tutorial_idle_ > 600) {
                tutorial_acted_ = -1;
                tutorial_idle_ = 0;
                const auto c = B_d::emotion_button_A[0]->bounds_in(B_d::emotion_button_A[0]->stage());
                say("NEXT " + std::to_string(step) + " " + point(c.x + c.width / 2, c.y + c.height / 2));
            }
            return;
        }
        const auto& steps = S_d::tutorial_data();
        if (step < 0 || std::size_t(step) >= steps.size()) return;
        const auto& row = steps[std::size_t(step)];
        const auto& at = row.list(3);
        auto yubi = battle::board::image("yubi");
        const bool open = (!S_d::exe() || step == 7) && row.i(2) != 1;
        // Once a step, again when nothing came of it in 10 s (a press that came too early).
        if (tutorial_acted_ == step && ++tutorial_idle_ < 600) return;
        if (at.size() < 2 || !yubi || yubi->alpha() < 0.99 || !open) return;
        tutorial_acted_ = step;
        tutorial_idle_ = 0;
        const auto& to = row.list(8);
        if (to.size() < 2) {
            say("TAP " + std::to_string(step) + " " + point(at[0], at[1]));
            return;
        }
        std::string from = point(at[0], at[1]);
        const int only = row.i(9);
        if (only != 999 && only != 0) {
            const int in_hand = B_d::detect_hand_card(only, B_d::player());
            if (in_hand >= 0) {
                const auto& card = B_d::hand_A[std::size_t(B_d::player())][std::size_t(in_hand)];
                const auto r = card->bounds_in(card->stage());
                from = point(r.x + r.width / 2, r.y + r.height / 2);
            }
        }
        say("DRAG " + std::to_string(step) + " " + from + " " + point(to[0], to[1]));
    }
    void say_missing(int step, const std::string& what) {
        if (said_missing_) return;
        said_missing_ = true;
        say("MISSING " + std::to_string(step) + " " + what);
    }

    // The centre of one of the battle's menu buttons, when it stands on the stage.
    bool say_button(battle::Battle& scene, const char* name) {
        auto button = scene.s_button<platform::DisplayObject>(name);
        if (!button || !button->stage()) return false;
        const auto r = button->bounds_in(button->stage());
        say(std::string("MENU ") + name + " " + point(r.x + r.width / 2, r.y + r.height / 2));
        return true;
    }

    // One line "<prefix> <name> <x> <y>" for each shown, touchable, named control under the container
    // (a pop-up's and those under it); a control's own children are not looked into.
    template <class IsControl>
    void say_controls(const platform::Container& root, const std::string& prefix, IsControl is_control) {
        for (const auto& child : root.children()) {
            if (!child->visible() || child->alpha() <= 0) continue;
            if (is_control(child) && child->touchable() && !child->name().empty()) {
                const auto r = child->bounds_in(nullptr);
                say(prefix + " " + child->name() + " " + point(r.x + r.width / 2, r.y + r.height / 2));
            } else if (auto sub = std::dynamic_pointer_cast<platform::Container>(child)) {
                say_controls(*sub, prefix, is_control);
            }
        }
    }

    // Each time the set-up screen takes taps again: where its shown controls stand, then its state.
    void watch_setup(shell::Battling& setup) {
        if (S_d::exe()) {
            setup_said_ = false;
            return;
        }
        if (setup_said_) return;
        setup_said_ = true;
        say_controls(*setup.back(), "CONTROL", [](const platform::DisplayObjectPtr& child) {
            return std::dynamic_pointer_cast<kit::New_button>(child) ||
                   std::dynamic_pointer_cast<shell::Battle_button>(child) ||
                   std::dynamic_pointer_cast<shell::Cpu_button>(child) ||
                   std::dynamic_pointer_cast<shell::Deck_button_battling>(child);
        });
        say("SETUP " + setup.mode() + " " + std::to_string(setup.now_lv()));
    }

    // Each time the shop takes taps again: where its shown buttons stand, then the saved crystals.
    void watch_shop(collection::Shopping& shop) {
        if (S_d::exe()) {
            shop_said_ = false;
            return;
        }
        if (shop_said_) return;
        shop_said_ = true;
        say_controls(shop, "SHOP", [](const platform::DisplayObjectPtr& child) {
            return std::dynamic_pointer_cast<kit::New_button>(child) ||
                   std::dynamic_pointer_cast<collection::Buy_button>(child);
        });
        const auto apple = S_d::load_data("apple");
        say("CRYSTALS " + std::to_string(apple && apple->is_number_integer() ? apple->get<int>() : -1));
    }

    // The sandbox store's sheet: its buttons, once each time it opens.
    void watch_store_sheet() {
        auto store = std::dynamic_pointer_cast<platform::StandinStore>(S_d::store_billing());
        const auto* sheet = store && store->sheet() ? store->sheet().get() : nullptr;
        const bool open = sheet && sheet->open() && sheet->root()->stage();
        if (open && !sheet_said_)
            for (const auto& button : {sheet->buy_button(), sheet->cancel_button()}) {
                const auto r = button->bounds_in(nullptr);
                say("STORE " + button->name() + " " + point(r.x + r.width / 2, r.y + r.height / 2));
            }
        sheet_said_ = open;
    }

    // An open choice is named when it opens, and again every two seconds while it stays open (a click
    // that came too early is then made again).
    void say_choice(const std::string& line) {
        if (choice_frames_++ % 100 == 0) say(line);
    }

    platform::Application& app_;
    shell::Top& top_;
    std::string last_trace_;
    bool in_battle_ = false;
    std::size_t logged_ = 2;
    int said_turn_ = -1;
    std::size_t said_open_ = 0;
    bool said_mulligan_ = false;
    int choice_frames_ = 0;
    int open_frames_ = 0;
    int said_option_ = -1;
    bool said_surrender_ = false;
    bool said_close_ = false;
    bool said_end_ = false;
    int end_frames_ = 0;
    int tutorial_acted_ = -2;
    int tutorial_idle_ = 0;
    bool said_missing_ = false;
    bool setup_said_ = false;
    bool shop_said_ = false;
    bool sheet_said_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Watcher> watcher;
    return shell::run_game(argc, argv, [&watcher](platform::Application& app, shell::Top& top) {
        watcher = std::make_unique<Watcher>(app, top);
        app.clock().add_frame_handler([w = watcher.get()] { w->frame(); });
    });
}
