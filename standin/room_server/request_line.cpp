/*
 * Strips the CR, turns away lines that cheap byte checks can refuse, and only then parses.
 */
#include "standin/room_server/request_line.hpp"

namespace standin::room {

std::optional<nlohmann::json> read_request_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return std::nullopt;
    // A text that ends in a brace and parses whole can only be an object, so no type check follows
    // the parse.
    if (line.find('\0') != std::string_view::npos || line.back() != '}') return nlohmann::json(nullptr);
    nlohmann::json m = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
    if (m.is_discarded()) return nlohmann::json(nullptr);
    return m;
}

}  // namespace standin::room
