/*
 * Resets the shared battle state and fills it from a description of the battle. In start the order
 * matters: the reset comes first because it would wipe values set before it, and the local seat is
 * set before fill_seat, which compares against it. The remaining entries are thin calls into B_d
 * or the replay set-up.
 */
#include "battle/start.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "battle/B_d.hpp"
#include "battle/replay_record.hpp"
#include "platform/random_source.hpp"

#include <algorithm>

namespace battle {

using app::S_d;

namespace {

int drawn_below(int n) {
    // The clamp keeps a product that reaches n inside the range 0 to n - 1.
    return std::clamp(int(B_d::general_random().next_double() * n), 0, n - 1);
}

void fill_seat(const SeatStart& seat, int s) {
    if (!seat.cpu) {
        B_d::set_moto_deck(s, seat.deck);
        B_d::set_character(s, seat.character);
        B_d::set_gem(s, seat.gem);
        B_d::set_name(s, seat.name);
        return;
    }
    const CpuLevel& level = *seat.cpu;
    B_d::set_moto_deck(s, level.deck);
    B_d::set_character(s, level.character);
    B_d::set_gem(s, level.gem);
    B_d::set_name(s, level.name);
    // The bonus is added to the current maximum, so this relies on a fresh reset; filling the seat
    // twice would add it twice.
    B_d::set_mana_max(s, B_d::mana_max(s) + level.mana_bonus);
    // Only the seat facing the local one goes on, so with CPU levels in both seats just one names
    // the battle and adds its perks.
    if (s != 1 - B_d::player()) return;
    S_d::set_cpu_string("cpu_" + std::to_string(level.opponent) + "_" + std::to_string(level.level));
    auto& skills = B_d::mut_add_skill();
    skills.insert(skills.end(), level.perk_skills.begin(), level.perk_skills.end());
}

}  // namespace

Start drawn_start() {
    Start out;
    out.local_seat = drawn_below(2);
    out.seed = drawn_below(10000);
    return out;
}

void start(const Start& battle) {
    reset_state();
    S_d::set_debug(false);
    S_d::set_ai(true);
    S_d::set_ai_debug(false);
    S_d::set_marigan(true);
    B_d::set_no_draw(true);
    S_d::set_connect_type("cpu");
    B_d::set_player(battle.local_seat);
    B_d::set_seed(battle.seed);
    S_d::set_random(std::make_shared<app::Sfmt>(battle.seed));
    for (int s = 0; s < 2; ++s) fill_seat(battle.seats[std::size_t(s)], s);
}

void start_replay(const ReplayRecord& record, const std::string& own_id) {
    reset_state();
    set_up_replay(record, own_id);
}

void reset_state() {
    B_d::reset();
    // Not part of the state's reset: a value left by the previous battle would open this one's mulligan
    // early.
    B_d::set_marigan_rest(0);
}

void take_down_board() {
    B_d::dispose_board_and_pieces();
}

void drop_battle() {
    B_d::drop_battle();
}

void choose_cpu(int opponent, int level) {
    B_d::set_now_cpu(opponent);
    B_d::set_now_lv(level);
}

}  // namespace battle
