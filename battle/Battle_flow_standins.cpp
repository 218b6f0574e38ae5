// The flow's entry points until their parts are built: each leaves a trace line, so a run that
// reaches one shows where the flow stops.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"

#include <string>

namespace battle {

namespace {

void not_built(const char* what) {
    app::S_d::add_trace(std::string("Battle: ") + what + " is not built yet");
}

}  // namespace

void Battle::next_replay() {
    not_built("next_replay");
}
void Battle::game_end(int) {
    not_built("game_end");
}

}  // namespace battle
