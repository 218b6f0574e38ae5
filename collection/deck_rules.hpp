#pragma once
// The deck slot as the save holds it, and the deck rules: what a deck may hold, which card may still be
// added to it, its colours, the editor's colour and cost filter, and the usable-deck test of the battle
// set-up. Plain data and free functions over card rows; nothing here draws or touches the save.
//
// Card columns read: 1 colour ("yellow", "blue", "red", "green", "purple", "grey"), 2 type, 3 cost,
// 5 soul (not 0: a soul card), 15 rarity (below 0: hidden, never listed by the editor). Grey is
// colourless: it is never one of a deck's colours and never falls under a colour test.
#include "app/tables.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace collection {

inline constexpr int deck_maisu_limit = 25;  // cards in a deck
inline constexpr int same_card_limit = 2;    // copies of one card in a deck
inline constexpr int deck_slot_count = 8;
inline constexpr int name_length_limit = 10;  // characters of a deck name
inline constexpr int no_gem = -1;
inline constexpr int gem_count = 5;  // topaz, sapphire, ruby, emerald, amethyst

// One of the eight saved decks: [jewel, counts, name] in the save key `deck`.
struct DeckSlot {
    int jewel = no_gem;       // -1, or the jewel table's row 0-4
    std::vector<int> counts;  // copies per card, as long as the card table
    std::string name;         // "" for an unnamed slot
    bool operator==(const DeckSlot&) const = default;
};

// Reading the save. A damaged entry never throws: a jewel that is no jewel becomes -1, a count that is
// no whole number or is negative becomes 0, a list shorter than the table is padded with 0 (empty
// slots are saved as []), a longer one is cut, a name that is no text becomes "". `damaged`, when
// given, is set when anything had to be mended (a count list longer than the table with cards beyond
// it included); it is left alone otherwise.
DeckSlot read_deck_slot(const nlohmann::json& value, std::size_t card_count, bool* damaged = nullptr);
// Always eight slots; missing ones are empty.
std::vector<DeckSlot> read_decks(const nlohmann::json& value, std::size_t card_count, bool* damaged = nullptr);
// The save key `card` (owned copies per card), mended the same way.
std::vector<int> read_counts(const nlohmann::json& value, std::size_t card_count, bool* damaged = nullptr);
nlohmann::json to_json(const DeckSlot& slot);
nlohmann::json to_json(const std::vector<DeckSlot>& decks);

int deck_total(const std::vector<int>& counts);
// A jewel is set and the counts add up to exactly 25.
bool is_complete(const DeckSlot& slot);

bool is_grey(const app::Row& card);
bool is_soul_card(const app::Row& card);
bool is_hidden(const app::Row& card);
// The jewel's colour (column 2 of its row of the jewel table), or "" for no jewel.
std::string jewel_colour(int jewel, const app::Table& gem_data);

// The colour list of a deck: its non-grey colours in the order met while walking the counts, with the
// soul colour first. counts[i] is the count of rows[i] (the editor walks the catalogue order, the battle
// set-up the card-number order). A colour becomes the soul colour when the card that brings it into the
// list is a soul card, and the walk stops when such a card brings in the second colour.
std::vector<std::string> color_count(const std::vector<int>& counts, const app::Table& rows);
// The colour of the first non-grey soul card in walking order, or "".
std::string soul_reference(const std::vector<int>& counts, const app::Table& rows);

// Why a card may not be added to a deck, in the order the editor tests it.
enum class AddBlock {
    none,
    deck_full,     // the deck holds 25 cards
    copy_limit,    // it holds 2 copies of this card
    none_left,     // no owned copy is left outside the deck (also every unowned card)
    third_colour,  // a non-grey card of a colour the deck lacks while it holds two colours
    soul_colour,   // a non-grey soul card not of the jewel's colour (without a jewel: of the deck's soul cards')
};

// What the add test reads of the deck.
struct DeckFacts {
    int total = 0;                     // cards in the deck
    std::vector<std::string> colours;  // color_count of the deck
    std::string jewel_colour;          // "" without a jewel
    std::string soul_reference;        // soul_reference of the deck
};

// in_deck: copies of the card in the deck; outside: owned copies not in it (-1 for a hidden card).
AddBlock add_block(const app::Row& card, int in_deck, int outside, const DeckFacts& deck);

// The editor's filter: 14 toggles, true = shown. 0-5 the colours yellow, blue, red, green, purple,
// grey; 6 cost 1 or less; 7-12 cost 2 to 7; 13 cost 8 or more.
using Filter = std::array<bool, 14>;
inline constexpr Filter all_shown = {true, true, true, true, true, true, true,
                                     true, true, true, true, true, true, true};
// The toggle of a colour (0-5; an unknown colour counts as yellow) and of a cost (6-13).
int colour_toggle(const std::string& colour);
int cost_toggle(int cost);
// The card passes unless the toggle of its colour or of its cost band is off.
bool check_limited(const app::Row& card, const Filter& limit);

// Why a saved deck cannot be fielded in a battle: the full deck rules on a saved slot.
enum class DeckFault {
    none,
    no_jewel,
    not_25_cards,
    copy_limit,     // more than 2 copies of a card
    not_owned,      // more copies than owned
    hidden_card,    // a card the editor never lists
    three_colours,  // more than two non-grey colours
    soul_colour,    // a non-grey soul card not of the jewel's colour
};

// The first rule the slot breaks. counts and owned are by card number, rows is the card table.
DeckFault deck_fault(const DeckSlot& slot, const std::vector<int>& owned, const app::Table& card_data,
                     const app::Table& gem_data);

// The usable-deck test of the battle set-up: a complete deck that passes the full deck rules. Takes
// the saved slot (an entry of `deck`) and the saved `card` as they stand; a damaged entry (wrong kinds,
// negative counts) is never usable. Reads the card and jewel tables of S_d.
bool deck_usable(const nlohmann::json& slot, const nlohmann::json& owned);

}  // namespace collection
