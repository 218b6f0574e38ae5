#pragma once
// What the menus may read of the battle that is running, or has just ended: who sits where, how it
// stands and how far its log has come. Nothing here changes the battle; the menus change it only
// through the scene's entry points (and the set-up before it is built). Seats are 0 and 1; a seat
// out of range reads as an empty seat.
#include <cstddef>
#include <string>

#include "battle/action_record.hpp"

namespace battle::view {

// The seat this client plays.
int local_seat();
// The battle's seed, 0 to 9999; messages between the two sides carry it.
int seed();
// The battle has reached its end (a result is known).
bool ended();
// The records so far, oldest first.
const Log& log();
std::size_t log_length();
// Turns are counted from 0; the seat that owns the turn.
int turn();
int turn_owner();
const std::string& name(int seat);
const std::string& player_id(int seat);
int rate(int seat);
bool surrendered(int seat);
// The CPU opponent and its level, as the set-up screen chose them.
int cpu();
int cpu_level();

// Online play: the connection as the battle counts it.
// The app is in the foreground (the count steps by one; in the background by ten).
bool foreground();
// This side's connection is marked lost.
bool connection_lost();
// The disconnect counter: below 0 while this side is away, above 0 while the peer is.
int disconnect_count();
// A seat's turn time used so far.
int time_used(int seat);

}  // namespace battle::view
