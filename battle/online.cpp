/*
 * Applies the events of a network battle to B_d and its log: seating, connection changes, the
 * peer's records and its surrender. take_seat must come before set_up_seats, which reads back the
 * local seat and the seed; the peer is then 1 - B_d::player(). Surrender and incoming records also
 * update this state when no scene is shown.
 */
#include "battle/online.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "battle/Battle.hpp"
#include "battle/prompt_ids.hpp"
#include "platform/random_source.hpp"

namespace battle::online {

using app::S_d;

double seat_draw() {
    return B_d::general_random().next_double();
}

void take_seat(int local_seat, int seed) {
    B_d::set_player(local_seat);
    B_d::set_seed(seed);
}

namespace {

// The log opens with the two seats' mulligan lists; records follow them.
constexpr std::size_t k_mulligan_lists = 2;
// The time each side spends is counted over the battle's first turns only.
constexpr int k_timed_turns = 6;

void seat(int s, const Seat& p) {
    IntList deck = p.deck;
    // Fits the deck to the card table: missing counts become 0 and entries beyond the table are
    // cut.
    deck.resize(S_d::card_data().size(), 0);
    B_d::set_moto_deck(s, std::move(deck));
    B_d::set_character(s, p.character);
    B_d::set_gem(s, p.gem);
    B_d::set_moto_gem(s, p.gem);
    B_d::set_name(s, p.name);
    B_d::set_rate(s, p.rate);
    B_d::set_player_id(s, p.player_id);
    B_d::set_battle_times(s, p.battle_times);
    B_d::set_device(s, p.device);
}

}  // namespace

void set_up_seats(const Seat& own, const Seat& peer) {
    // Seeded from the stored seed, so programs that took the same seed start from the same random
    // sequence.
    S_d::set_random(std::make_shared<app::Sfmt>(B_d::seed()));
    seat(B_d::player(), own);
    seat(1 - B_d::player(), peer);
}

void connection_lost() {
    B_d::set_net_disconnect(true);
    B_d::disconnect(false);
}

void connection_back() {
    B_d::set_net_disconnect(false);
    B_d::reconnect(false);
}

// Only sets the flag; show_peer_away displays it, provided the battle still runs and the board
// exists.
void peer_left() {
    B_d::set_net_disconnect_enemy(true);
}

void show_peer_away() {
    if (!B_d::end() && B_d::total_sprite && B_d::net_disconnect_enemy()) B_d::disconnect(true);
}

void peer_back() {
    B_d::set_net_disconnect_enemy(false);
    B_d::reconnect(true);
}

void peer_heard() {
    B_d::reconnect(true);
}

void peer_surrendered(Battle* shown) {
    if (B_d::end()) return;
    B_d::set_surrender(1 - B_d::player(), true);
    if (shown) shown->ability->surrender();
    B_d::set_finish_type("surrender");
}

// Appends three values to the newest record: the given length, the own log's length and the own
// waiting flag. Record [5, 1] with length 12, an own log of 11 and waiting on gives [5, 1, 12, 11,
// 1].
void note_peer_records(const Record& newest, int length, int peer_time_use) {
    IntList caught = newest;
    caught.push_back(length);
    caught.push_back(int(B_d::phase().size()));
    caught.push_back(B_d::taiki() ? 1 : 0);
    B_d::set_network_catch(std::move(caught));
    B_d::set_time_use(1 - B_d::player(), peer_time_use);
}

bool append_peer_records(const Log& records, Battle* shown) {
    auto& log = B_d::mut_phase();
    // Before both mulligan lists are in the log nothing is appended, as records must follow them;
    // false tells the caller so.
    if (log.size() < k_mulligan_lists) return false;
    for (const auto& r : records) log.push_back(r);
    // Runs after the whole batch is in the log, and only if the battle was waiting for records.
    if (B_d::taiki() && shown) shown->execute_message();
    return true;
}

bool waits_for_peer(const Battle* shown) {
    if (B_d::turn_owner() != B_d::player()) return true;
    // Even on the own turn the battle waits if an open choice belongs to a seat that is not
    // available here.
    const auto open = shown ? shown->ability->open_choice() : std::nullopt;
    return open && !B_d::available(open->seat);
}

namespace {

// Whether the record before end is a turn end (the time used goes with it).
bool ends_in_turn_end(const Log& log, std::size_t end) {
    if (end < k_mulligan_lists || end > log.size()) return false;
    const LogEntry& last = log[end - 1];
    return last && !last->empty() && (*last)[0] == turn_end;
}

}  // namespace

// Adds the time used to the own total on every call that passes the test, but returns it only when
// the record before end is a turn end. With a default of 90 and 60 left, 30 is added.
int spend_turn_time(const Log& log, std::size_t end) {
    if (B_d::now_turn() >= k_timed_turns || end < k_mulligan_lists) return 0;
    const int own = B_d::player();
    const int used = B_d::rest_time_default() - B_d::rest_time();
    B_d::set_time_use(own, B_d::time_use(own) + used);
    return ends_in_turn_end(log, end) ? used : 0;
}

void end_by_broken_message(Battle& scene, const std::string& why) {
    // Traced before the end test, so a broken message after the end leaves a line but changes
    // nothing else.
    S_d::add_trace("online: the opponent's message breaks the battle, it ends: " + why);
    if (B_d::end()) return;
    const int peer = 1 - B_d::player();
    B_d::mut_phase().push_back(disconnect_loss_record(peer));
    B_d::message_change(prompt::replay_timed_out);
    scene.game_end_remove();
    scene.ability->finish(peer);
}

}  // namespace battle::online
