// The flow's entry points until their parts are built: each leaves a trace line, so a run that
// reaches one shows where the flow stops. after_use_ability already runs the continuation.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"

#include <string>

namespace battle {

namespace {

void not_built(const char* what) { app::S_d::add_trace(std::string("Battle: ") + what + " is not built yet"); }

}  // namespace

void Battle::after_use_ability() {
    if (auto next = B_d::next_function()) {
        B_d::set_next_function(nullptr);
        next();
        return;
    }
    not_built("the turn flow after an engine chain");
}

void Battle::effect_select(const TargetArray&, const ArgsPtr&, bool) { not_built("effect_select"); }
void Battle::card_select() { not_built("card_select"); }
void Battle::ai_select() { not_built("ai_select"); }
void Battle::execute_message() { not_built("execute_message"); }
void Battle::next_replay() { not_built("next_replay"); }
void Battle::game_end(int) { not_built("game_end"); }
void Battle::game_end_remove() { not_built("game_end_remove"); }
bool Battle::hand_touch_release() { return false; }
void Battle::use_card_2(bool) { not_built("use_card_2"); }
void Battle::listen_piece(const FieldPtr&, bool, bool) {}
void Battle::listen_card(const CardPtr&, bool, bool) {}
void Battle::turn_start() { not_built("turn_start"); }
void Battle::network_message(bool start) {
    if (start) title.execution(true);
    else not_built("network_message");
}
void Battle::marigan_draw_card() { not_built("marigan_draw_card"); }
void Battle::marigan_draw_card_replay() { not_built("marigan_draw_card_replay"); }
void Battle::attach_turn_end_handler() {}
void Battle::attach_marigan_decide_handler() {}
void Battle::attach_deck_handler() {}
void Battle::attach_action_handler(const std::shared_ptr<platform::DisplayObject>&) {}

}  // namespace battle
