/*
 * Each read is forwarded to B_d and nothing is cached here, so two calls may disagree if the
 * battle advances between them.
 */
#include "battle/view.hpp"

#include "battle/B_d.hpp"

namespace battle::view {

int local_seat() {
    return B_d::player();
}
int seed() {
    return B_d::seed();
}
bool ended() {
    return B_d::end();
}
const Log& log() {
    return B_d::phase();
}
// Counts the same list log() returns, so a non-empty log's last record is at log_length() - 1.
std::size_t log_length() {
    return B_d::phase().size();
}
int turn() {
    return B_d::now_turn();
}
int turn_owner() {
    return B_d::turn_owner();
}
// Hands out a reference, not a copy; copy the string to keep it.
const std::string& name(int seat) {
    return B_d::name(seat);
}
const std::string& player_id(int seat) {
    return B_d::player_id(seat);
}
int rate(int seat) {
    return B_d::rate(seat);
}
bool surrendered(int seat) {
    return B_d::surrender(seat);
}
int cpu() {
    return B_d::now_cpu();
}
int cpu_level() {
    return B_d::now_lv();
}

bool foreground() {
    return B_d::active();
}
bool connection_lost() {
    return B_d::net_disconnect();
}
int disconnect_count() {
    return B_d::net_disconnect_count();
}
int time_used(int seat) {
    return B_d::time_use(seat);
}

}  // namespace battle::view
