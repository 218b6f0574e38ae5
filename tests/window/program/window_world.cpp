#include "tests/window/program/window_world.hpp"

#include "app/S_d.hpp"

namespace window_test {

using app::S_d;

void WindowShell::execution(bool, const std::optional<battle::IntList>&, bool) {
    // A CPU battle sends nothing to a peer.
    ++sent;
    S_d::add_trace("window shell: execution asked in a CPU battle");
}

void WindowShell::battle_end() {
    if (on_battle_end) {
        on_battle_end();
        return;
    }
    S_d::add_trace("window shell: the battle asked to be left");
    app_.quit(1);
}

}  // namespace window_test
