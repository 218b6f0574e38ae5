#pragma once
// What online play does to the battle, named once: the seats and seed the hand-shake settles, both
// players as it describes them, either side's connection lost and back, the peer's surrender and
// records, this side's turn time that goes with its own records, and the endings the connection
// decides. The shell's online half changes the battle only through these (and the scene's own entry
// points) and reads it through battle::view. Display thread only.
#include <cstddef>
#include <string>

#include "battle/action_record.hpp"
#include "battle/start.hpp"

namespace battle {

class Battle;

namespace online {

// ---------------------------------------------------------------- the hand-shake
// A number in [0, 1) from the general generator: the joiner's draw of seats and seed.
double seat_draw();
// The seat this client plays and the battle's seed, as drawn or as the peer's draw gives them.
void take_seat(int local_seat, int seed);

// One player as the hand-shake describes it: a seat as every battle knows it (never a CPU level
// here), and what an online battle adds.
struct Seat : SeatStart {
    int rate = 0;
    std::string player_id;
    int battle_times = 0;  // online battles of this kind played before
    std::string device;
};
// Both players in their seats (each deck as long as the card table), and the shared generator
// seeded with the agreed seed.
void set_up_seats(const Seat& own, const Seat& peer);

// ---------------------------------------------------------------- the connection
// This side's connection is lost: the battle marks it and shows it.
void connection_lost();
// This side is back in the room.
void connection_back();
// The peer left the room: its absence counts from now; the mark shows later (show_peer_away).
void peer_left();
// The peer's absence mark, when the peer is still away and the battle still runs.
void show_peer_away();
// The peer said it is back.
void peer_back();
// The peer was heard from in battle: its absence mark goes.
void peer_heard();

// ---------------------------------------------------------------- the peer's battle messages
// The peer gave the battle up (shown: the scene, when it is the shown scene). Once.
void peer_surrendered(Battle* shown);
// What the peer's last records message said, kept for the upload: its newest record, its log
// length, with this side's log length and waiting flag then; and the peer's time used now.
void note_peer_records(const Record& newest, int length, int peer_time_use);
// The peer's records join the log, and a side that waits for them runs the next one; false when the
// log is not ready for them (the mulligan lists not in place yet), and nothing changed.
bool append_peer_records(const Log& records, Battle* shown);
// Whether this side waits for a record of the peer's: the peer's turn, or the peer's choice open in
// this side's turn.
bool waits_for_peer(const Battle* shown);

// ---------------------------------------------------------------- this side's records
// The own turn time spent so far joins the seat's total (the first six turns only) as the log's
// records before end go out; the time the message carries: that time when they end the turn, else 0.
int spend_turn_time(const Log& log, std::size_t end);

// ---------------------------------------------------------------- endings
// The opponent's message failed its check: the battle ends as a broken connection would, the
// opponent losing; its ending closes the log before the battle ends. Nothing of the message entered
// the log.
void end_by_broken_message(Battle& scene, const std::string& why);

}  // namespace online
}  // namespace battle
