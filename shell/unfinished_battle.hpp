#pragma once
// An online battle that the run did not see to its end (the game was killed, or its window closed, in
// the middle of it). The save keeps a note of the battle from its start, once the stake is paid, to its
// end; a note found at the next start is an ending the player never saw: the battle went on without
// them and counts as lost (the opponent wins it by the disconnection counter). The set-up screen says
// so once, with the rating as it stands, and forgets the note.
#include <optional>
#include <string>
#include "app/save_store.hpp"

namespace shell {

struct UnfinishedBattle {
    std::string type;      // "rate", "free" or "friend"
    std::string opponent;  // the opponent's name
    std::string room;      // the realtime room it was played in
    int seed = 0;
    int rate_before = 0;  // the own rating before the stake
    int stake = 0;        // paid at the start (rated matches only)
};

// Written in one save with the other keys of the battle's start (the played count), before the stake
// is paid.
void note_battle_started(const UnfinishedBattle& battle, app::SavePairs with = {});
// The battle played in that room has ended, however it came: its note goes (a note of another battle,
// not yet told, stays).
void note_battle_ended(const std::string& room);
// The note, if a battle was left unfinished; it is removed as it is read. A damaged note is dropped
// with a trace.
std::optional<UnfinishedBattle> take_unfinished_battle();
// What the player is told: the opponent, that it counts as a loss, and for a rated match the rating
// from before the battle to now.
std::string unfinished_battle_text(const UnfinishedBattle& battle, int rate_now, bool english);

}  // namespace shell
