#pragma once
// The tables as the game ships them, read from data/ through the real parser, and the engine facts that the
// content must fit. The facts are restated here on purpose: a table that drifts from the engine fails CI.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables.hpp"

namespace data_test {

// Raw bytes of data/<stem>.csv ("" when the file is missing).
std::string read_data_file(std::string_view stem);

// All thirteen tables, parsed once per test program.
const app::Tables& shipped();

// Code points of a UTF-8 text (names are limited in characters, not bytes).
size_t utf8_length(std::string_view text);

// A text field without the CR that the parser leaves on a line's last field.
std::string_view without_cr(std::string_view text);

// "" for a deck that the deck editor's rules allow with that jewel, else what is wrong with it: 25 cards, at most
// two copies, no unsold card, at most two colours besides grey, soul cards only of grey or the jewel's colour.
std::string deck_fault(const std::vector<int>& deck, int jewel);

// Whether the CPU opponent's model knows what the card does when it plays it.
bool cpu_models(const app::Row& card);

// ---- engine facts

// Ability ids with a case in the catalogue: monsters 20-313 and spells 400-448 but the absent ones (and 26,
// whose case reads the English text column as numbers).
bool ability_has_case(int ability);
const std::set<int>& forbidden_abilities();
// Abilities that ask the acting seat for a target or a hand card.
const std::set<int>& choosing_abilities();
// Abilities that open with the death light and read the dead piece's place.
const std::set<int>& death_abilities();
// Abilities run inside the recomputation (timing 4 or 5).
const std::set<int>& aura_abilities();
// Abilities whose result depends on the shared generator.
const std::set<int>& random_abilities();
// Skills the engine recognises by their number.
const std::vector<int>& keyed_skills();
// Timings on which only the turn owner's pieces fire.
bool turn_owner_timing(int timing);

// Monster abilities (Shouts and resonances) and spell cards whose effect the CPU opponent's model knows.
const std::set<int>& cpu_modelled_shouts();
const std::set<int>& cpu_modelled_spells();

}  // namespace data_test
