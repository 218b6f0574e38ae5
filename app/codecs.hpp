#pragma once
// Decoders for texts that come from outside (game-server replies, server dates,
// the peer's deck string) and the deck string's encoder. All stateless.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One game-server reply, its URL-encoded variables already split into name -> text.
using ReplyVariables = std::map<std::string, std::string>;

// The rows of one reply variable, or why it was refused. A refusal is the caller's
// cue to treat the request as failed; `rows` is then an empty list.
struct ReplyTable {
    nlohmann::json rows = nlohmann::json::array();
    std::string error;
    bool ok() const { return error.empty(); }
};

// "no_result" is no rows; otherwise a JSON list of rows whose text members are
// turned into numbers, lists and Booleans where they read as such.
ReplyTable network_data(const ReplyVariables& reply, std::string_view name);
ReplyTable network_data(std::string_view variable_text);
// The same, but the members named in `text_members` (IDs, names, free texts) keep their texts even when
// they read as numbers or Booleans ("12E4", "0012", "true"); a text of theirs that begins with "[" is
// still read as a list.
ReplyTable network_data(const ReplyVariables& reply, std::string_view name,
                        const std::vector<std::string_view>& text_members);
ReplyTable network_data(std::string_view variable_text, const std::vector<std::string_view>& text_members);

// Day number (floor of local midnight in ms / 86 400 000) of "Y-M-D" with an optional
// " time" (time_make) or "Thh:mm..." (time_make_t). nullopt when the text is not of that form.
std::optional<std::int64_t> time_make(std::string_view text);
std::optional<std::int64_t> time_make_t(std::string_view text);
// Seconds since the epoch of the local "Y-M-DThh:mm[:ss]" (seconds ignored).
std::optional<std::int64_t> time_make_for_reward(std::string_view text);

// One decimal count per card; runs of more than three zeros become "R" n "T".
std::string deck_to_string(const std::vector<int>& counts);
// The counts of a deck string from the peer. At most `card_count` entries (the card
// table's size) are produced, whatever the markers claim; the caller checks the deck.
std::vector<int> string_to_deck(std::string_view text, std::size_t card_count);

}  // namespace app
