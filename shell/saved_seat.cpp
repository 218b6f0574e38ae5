/*
 * Assembles the player's battle seat from separate save keys, replacing each unusable part on its
 * own, so one bad value does not spoil the others.
 */
#include "shell/saved_seat.hpp"

#include <algorithm>

#include "app/S_d.hpp"
#include "shell/reply_values.hpp"

namespace shell {

using nlohmann::json;

namespace {

// A saved count list as long as the card table: wrong entries read 0.
battle::IntList counts_of(const json& v) {
    battle::IntList out(app::S_d::card_data().size(), 0);
    if (!v.is_array()) return out;
    // With four cards in the table, [2, "1", -3] reads as 2, 1, 0, 0; entries past the table's end
    // are ignored.
    for (std::size_t i = 0; i < v.size() && i < out.size(); ++i) out[i] = std::max(0, int_value(v[i]).value_or(0));
    return out;
}

}  // namespace

battle::SeatStart saved_own_seat() {
    const json decks = saved_list("deck");
    const int slot = saved_int("deck_number", 0);
    const json deck = slot >= 0 && std::size_t(slot) < decks.size() ? decks[std::size_t(slot)] : json::array();
    battle::SeatStart own;
    // A slot is [jewel, counts]; the null passed for a short slot makes counts_of return all
    // zeros.
    own.deck = counts_of(deck.is_array() && deck.size() > 1 ? deck[1] : json());
    own.character = saved_int("chara", 0);
    own.gem = deck.is_array() && !deck.empty() ? int_value(deck[0]).value_or(-1) : -1;
    own.name = saved_text("player_name");
    return own;
}

}  // namespace shell
