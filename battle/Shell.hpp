#pragma once
// What the battle scene calls of the menu hub that made it. The hub implements it; tests use
// a hub of their own.
#include "battle/B_d.hpp"

#include <optional>

namespace platform {
class MainQueue;
}

namespace battle {

class Shell {
public:
    virtual ~Shell() = default;

    // The scene is built (CPU, tutorial, puzzle, replay): uncover it, then call its load_ready_2.
    virtual void load_ready() = 0;
    // Online: without flags sends the log's tail to the peer; with start reports this side ready;
    // with a mulligan list sends it; with surrender sends the surrender.
    virtual void execution(bool start = false, const std::optional<IntList>& marigan = std::nullopt,
                           bool surrender = false) = 0;
    // The player leaves the battle: tear it down and go back to the menus.
    virtual void battle_end() = 0;
    virtual void send_emotion(int num) = 0;
    // Online, at the battle's end (before the result screen): the connectivity monitor stops and the
    // realtime client leaves the room, deletes it and disconnects. The scene clears the room id and
    // marks the online battle ended itself.
    virtual void close_connection() {}
    // Where channel messages (the CPU worker's replies) are delivered, between frames.
    virtual platform::MainQueue& main_queue() = 0;
};

}  // namespace battle
