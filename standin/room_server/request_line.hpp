#pragma once
// One line of a client's, read the one way the server and its fuzz target both read it.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace standin::room {

// A line without its LF (a CR before the LF goes first): nothing for an empty line; else the request, null
// when the line is not exactly one JSON object. A NUL byte anywhere refuses it (the parser would take it
// for the end of the text and never look at what follows), and so does any byte after the closing brace.
std::optional<nlohmann::json> read_request_line(std::string_view line);

}  // namespace standin::room
