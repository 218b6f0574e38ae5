#pragma once
// What the card-effect engine asks of the battle scene. The engine never reaches into the scene's
// own state: it hands control back (an empty stack, a choice, the battle's end) and asks for the
// touch handlers of the cards and pieces it makes, moves or removes, all through this interface.
// The battle scene answers it through BattleEngine's adapter; headless runs and tests bring a
// scene of their own.
#include "battle/B_d.hpp"
#include "battle/Engine.hpp"
#include "battle/work_record.hpp"

#include <memory>

namespace battle {
class Field_sprite;
}

namespace engine {

// The check object and the target rows are the battle's own types.
using SelectArray = battle::TargetArray;
using CheckResult = battle::CheckAnswer;

class Scene {
public:
    virtual ~Scene() = default;

    // The stack ran empty: the scene's continuation, or its own turn flow.
    virtual void after_use_ability() = 0;
    // Choices. The answer is an action record whose runner writes into positions 2 and 3 of the front
    // work record's argument list and calls next_play.
    virtual void effect_select(const SelectArray& candidates, const battle::ArgsPtr& args, bool lane) = 0;
    virtual void card_select() = 0;
    virtual void ai_select() = 0;
    // Runs the next record of the log now (a peer's answer that is already there).
    virtual void execute_message() = 0;
    virtual void next_replay() = 0;
    // The battle's end: the losing seat, -1 for a draw.
    virtual void game_end(int losing_seat) = 0;
    virtual void game_end_remove() = 0;
    // A replay's battle decided (the losing seat, -1 a draw): the viewer stays on the board.
    virtual void replay_decided(int losing_seat) { (void)losing_seat; }
    // Puts back a hand card that the local player is dragging; true when there was one.
    virtual bool hand_touch_release() = 0;
    // Lays the card in flight on the used pile.
    virtual void use_card_2(bool add) = 0;

    // Touch handlers: the zoom handler, and for the local seat's pieces the action handler, for hand
    // cards the drag handler. Each call sets exactly the handlers named (the others come off).
    virtual void listen_piece(const std::shared_ptr<battle::Field_sprite>& piece, bool zoom, bool action) = 0;
    virtual void listen_card(const battle::CardPtr& card, bool zoom, bool drag) = 0;
};

}  // namespace engine
