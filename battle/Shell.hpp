#pragma once
// What the battle scene calls of the menu hub that made it. The hub implements it; tests use
// a hub of their own.
#include "battle/action_record.hpp"
#include "battle/board_types.hpp"

#include <cstddef>

namespace platform {
class MainQueue;
}

namespace battle {

class Shell {
public:
    virtual ~Shell() = default;

    // The scene is built (CPU, tutorial, puzzle, replay): uncover it, then call its load_ready_2.
    virtual void load_ready() = 0;
    // Online: this side's scene stands; the battle starts once the peer says it is ready too.
    virtual void ready() = 0;
    // Online: this side's mulligan list goes to the peer.
    virtual void send_marigan(const IntList& list) = 0;
    // Online: this side gives the battle up.
    virtual void send_surrender() = 0;
    // Online: the log's records before end go to the peer (the last of them, as the lockstep sends).
    virtual void send_records(const Log& log, std::size_t end) = 0;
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
