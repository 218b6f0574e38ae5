#pragma once
// The scrambler's key and marker as the configuration table (or the settings over it) holds them.
#include <string>

namespace shell {

std::string scrambler_key();
std::string scrambler_marker();
// A text value of the configuration table by row, "" when the table lacks the row.
std::string config_text(std::size_t row);

}  // namespace shell
