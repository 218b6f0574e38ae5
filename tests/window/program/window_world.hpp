#pragma once
// The menu hub of a battle in a real window (the world it stands on: tools/battle_tools/world.hpp).
// There is no sound: nothing here listens.
#include "battle/Shell.hpp"
#include "platform/application.hpp"

#include <functional>
#include <string>

namespace window_test {

// The menu hub as far as a battle started from this program needs one.
class WindowShell final : public battle::Shell {
public:
    explicit WindowShell(platform::Application& app) : app_(app) {}

    void load_ready() override {}
    void execution(bool, const std::optional<battle::IntList>&, bool) override;
    void battle_end() override;
    void send_emotion(int) override {}
    void close_connection() override { ++sent; }
    platform::MainQueue& main_queue() override { return app_.main_queue(); }

    // What the battle sent or asked of the network (a CPU battle asks nothing).
    int sent = 0;
    // Leaving the battle: unset, leaving is a failure of the program (exit 1).
    std::function<void()> on_battle_end;

private:
    platform::Application& app_;
};

}  // namespace window_test
