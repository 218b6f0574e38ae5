#pragma once
// The banned words of player names: column 2 of every row of the face table. The table is split on line
// feeds, so each word still carries the carriage return of its line end; the reader takes line ends off
// (and only those), so that a last line without one keeps every letter, and an empty word bans nothing.
#include "app/tables.hpp"

#include <string>
#include <string_view>

namespace app {

// The banned word of one row; empty when the row holds none.
std::string banned_word(const Row& face_row);
// The name holds one of the banned words (exact comparison).
bool has_banned_word(std::string_view name, const Table& face_data);

}  // namespace app
