#pragma once
// The save as the account step keeps it: the first save of a new player, the defaults that older saves
// get for keys they lack, and the padding of card lists to the card table's length.
#include <cstddef>
#include <string>
#include <vector>

namespace shell {

// Two copies each of the twelve starter cards and one of card 29 (25 cards); one count per card row.
std::vector<int> starter_collection(std::size_t card_count);

// Writes all three slots at once: every key of the first save, with this ID and name, and the account's
// device token when the registration's reply had one.
void write_first_save(const std::string& id, const std::string& player_name, bool english,
                      const std::string& token = "");

// Keys that saves made before them lack: tumemasu [], tumemasu_id 0, show_all true, league [], before_ver
// the running version, now_ver (the given value), update_cancel false. Only absent keys are written.
void apply_missing_defaults(double version, double now_ver);

// Pads the saved `card` and every deck slot's counts with zeros to the card table's length and saves
// both when anything was added. Entries that are not lists of numbers are left for their readers.
void card_maisu_set(std::size_t card_count);

}  // namespace shell
