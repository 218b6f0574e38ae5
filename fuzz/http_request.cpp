// Request heads as they come off the wire, read by the game server's strict head reader: everything up to
// the first blank line is the head (a blank line is added when the input has none). Whatever the bytes, a
// head that is accepted is one that no other reader could frame differently: no transfer coding, at most one
// length and within the limit, a target that is a plain origin path, a method that is a token.
#include "standin/game_server/http_request.hpp"
#include "fuzz/support/check.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kMaxBody = 4096;

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t end = text.find("\r\n\r\n");
    text = end == std::string::npos ? text + "\r\n\r\n" : text.substr(0, end + 4);
    const standin::HeadResult r = standin::read_request_head(text, kMaxBody);
    if (!r.head) {
        FUZZ_CHECK(r.status >= 400 && r.status < 600, "status %d", r.status);
        FUZZ_CHECK(!r.why.empty());
        return 0;
    }
    const standin::RequestHead& h = *r.head;
    FUZZ_CHECK(!h.method.empty() && h.method.find_first_of(" \t\r\n:") == std::string::npos);
    FUZZ_CHECK(!h.path.empty() && h.path[0] == '/');
    for (char c : h.path) FUZZ_CHECK(c > 0x20 && c < 0x7F, "path byte %d", c);
    FUZZ_CHECK(h.content_length <= kMaxBody);
    const std::string lower = lowered(text);
    FUZZ_CHECK(lower.find("\ntransfer-encoding:") == std::string::npos);
    FUZZ_CHECK(lower.find("\n ") == std::string::npos && lower.find("\n\t") == std::string::npos, "a folded line");
    // No header line holds a CR or an LF of its own: every line ends in CR LF and nowhere else.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
        if (text[i] == '\n') FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
    }
    const std::string reply = standin::response_head(200, "text/plain", h.content_length, !h.keep_alive);
    FUZZ_CHECK(reply.size() > 4 && reply.substr(reply.size() - 4) == "\r\n\r\n");
    return 0;
}
