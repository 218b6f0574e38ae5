/*
 * Reads the head of an HTTP/1.x request into its fields, or into a refusal with a status and a
 * short reason, and builds the head of a reply. read_request_head splits the text into lines,
 * checks the request line, then each header, and finally the rules that span several headers, such
 * as those for the host and the body's length. The first rule broken decides the answer. Nothing
 * is kept between calls, so any thread may use these functions.
 */
#include "standin/game_server/http_request.hpp"

#include <charconv>
#include <vector>

namespace standin {
namespace {

constexpr std::size_t kMaxTarget = 2048;

// Compares ranges directly because isalnum depends on the locale and is undefined for negative
// char values.
bool is_tchar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    for (char t : std::string_view("!#$%&'*+-.^_`|~"))
        if (c == t) return true;
    return false;
}

// An empty name fails, and so does one with a blank before the colon, as in "Host : a", since a
// blank is no token character.
bool is_token(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!is_tchar(c)) return false;
    return true;
}

// A header value's characters: visible ASCII, blanks, tabs and bytes above ASCII; no other control.
bool is_field_value(std::string_view s) {
    for (char c : s) {
        // Where char is signed, bytes above ASCII are negative and would be taken for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7F) return false;
    }
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Ignores case for ASCII letters only, whatever the locale; header names and the option words are
// matched this way.
bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Leaves the result's head empty, which is how the caller tells a refusal from a head that was
// read.
HeadResult refuse(int status, std::string why) {
    HeadResult r;
    r.status = status;
    r.why = std::move(why);
    return r;
}

}  // namespace

HeadResult read_request_head(std::string_view text, std::size_t max_body) {
    if (text.size() < 4 || text.substr(text.size() - 4) != "\r\n\r\n") return refuse(400, "head");
    text.remove_suffix(2);  // every line, the last included, now ends in CR LF

    // 1. The lines: CR only before LF, LF only after CR.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Cannot miss, because the text left over always ends in CR LF. "GET / HTTP/1.1" with its
        // blank line is 18 bytes, 16 after the cut; the mark is found at 14 and start moves to 16,
        // the end.
        const std::size_t end = text.find("\r\n", start);
        const std::string_view line = text.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string_view::npos) return refuse(400, "line_end");
        lines.push_back(line);
        start = end + 2;
    }
    // The extra one is the request line, which does not count as a header.
    if (lines.empty() || lines.size() > kMaxHeaderLines + 1) return refuse(lines.empty() ? 400 : 431, "header_lines");

    // 2. The request line: METHOD SP origin-form target SP HTTP/1.x, single blanks.
    RequestHead head;
    const std::string_view request_line = lines[0];
    const std::size_t sp1 = request_line.find(' ');
    // Without a first blank the second counts as missing too, so one test covers both. "GET  /
    // HTTP/1.1", with two blanks after the method, has a third blank and is refused.
    const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : request_line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || request_line.find(' ', sp2 + 1) != std::string_view::npos)
        return refuse(400, "request_line");
    const std::string_view method = request_line.substr(0, sp1);
    const std::string_view target = request_line.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = request_line.substr(sp2 + 1);
    if (!is_token(method) || method.size() > 16) return refuse(400, "method");
    if (target.empty() || target.front() != '/' || target.size() > kMaxTarget) return refuse(400, "target");
    // Bytes above ASCII fail on either kind of char: they are negative and below 0x20 if it is
    // signed, above 0x7F if not.
    for (char c : target)
        if (c <= 0x20 || c >= 0x7F) return refuse(400, "target");
    bool http10 = false;
    if (version == "HTTP/1.0") {
        http10 = true;
    } else if (version != "HTTP/1.1") {
        // A version such as "HTTP/2.0" gets 505; a word that does not begin with "HTTP/" is a
        // malformed request and gets 400.
        return refuse(version.rfind("HTTP/", 0) == 0 ? 505 : 400, "version");
    }
    head.method = method;
    // "/a?b=1" becomes "/a". Without a "?" find returns npos, and substr then takes the whole
    // target.
    head.path = target.substr(0, target.find('?'));
    head.keep_alive = !http10;

    // 3. The header lines: name, colon, value; no folding, no blank before the colon.
    std::optional<std::size_t> length;
    bool transfer_encoding = false, chunked_only = true, has_type = false;
    int hosts = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return refuse(400, "header");
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trim(line.substr(colon + 1));
        if (!is_token(name)) return refuse(400, "header");
        if (!is_field_value(value)) return refuse(400, "header_value");
        if (same_word(name, "content-length")) {
            std::size_t n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops quietly at the first character that is no digit, so "12a" would
            // read as 12; this test refuses it, along with an empty or signed value.
            const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
            if (!digits) return refuse(400, "content_length");
            // All digits but more than a size holds: surely over any limit.
            if (ec == std::errc::result_out_of_range)
                n = static_cast<std::size_t>(-1);
            else if (ec != std::errc() || end != value.data() + value.size())
                return refuse(400, "content_length");
            // Repeated headers are accepted if they agree as numbers, so "5" and "05" pass
            // together, while 5 and 6 do not.
            if (length && *length != n) return refuse(400, "content_lengths");
            length = n;
        } else if (same_word(name, "transfer-encoding")) {
            // Only the one coding spelled plainly counts as chunked; anything else is a coding we cannot frame.
            if (transfer_encoding || !same_word(value, "chunked")) chunked_only = false;
            transfer_encoding = true;
        } else if (same_word(name, "host")) {
            ++hosts;
        } else if (same_word(name, "connection")) {
            std::string_view rest = value;
            while (!rest.empty()) {
                const std::size_t comma = rest.find(',');
                const std::string_view option = trim(rest.substr(0, comma));
                if (same_word(option, "close")) head.keep_alive = false;
                // HTTP/1.1 keeps connections open by default, so the word changes nothing there
                // and "close, keep-alive" still closes.
                if (same_word(option, "keep-alive") && http10) head.keep_alive = true;
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
        } else if (same_word(name, "expect")) {
            if (!same_word(value, "100-continue")) return refuse(417, "expect");
            head.expect_continue = true;
        } else if (same_word(name, "content-type")) {
            if (has_type) return refuse(400, "content_type");
            has_type = true;
            head.content_type = value;
        }
    }
    // HTTP/1.1 needs exactly one Host line; for HTTP/1.0 the count is not checked.
    if (!http10 && hosts != 1) return refuse(400, "host");
    if (transfer_encoding) {
        // With a length as well, two readers could frame the body two ways: never served.
        if (length || !chunked_only) return refuse(400, "transfer_encoding");
        // A plain chunked body is recognised but not read; the client is asked to send a length
        // instead.
        return refuse(411, "length_required");
    }
    // No length means no body. A body of exactly max_body bytes still passes, and a larger one is
    // refused from the head alone, before it is read.
    head.content_length = length.value_or(0);
    if (head.content_length > max_body) return refuse(413, "too_large");
    // With no body to come there is nothing for the client to hold back, so no interim reply is
    // due.
    if (head.content_length == 0) head.expect_continue = false;
    HeadResult r;
    r.head = std::move(head);
    return r;
}

std::string_view status_reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 415:
            return "Unsupported Media Type";
        case 417:
            return "Expectation Failed";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        // A status not listed still gives a complete status line; clients go by the number, not
        // the words.
        default:
            return "Unknown";
    }
}

// The length has to be the exact byte count of the body sent after it, or the client misreads
// where the next reply starts. content_type is written as it stands and must contain no line
// break.
std::string response_head(int status, std::string_view content_type, std::size_t length, bool close) {
    std::string out = "HTTP/1.1 ";
    out += std::to_string(status);
    out += ' ';
    out += status_reason(status);
    out += "\r\nContent-Type: ";
    out += content_type;
    out += "\r\nContent-Length: ";
    out += std::to_string(length);
    out += close ? "\r\nConnection: close\r\n\r\n" : "\r\n\r\n";
    return out;
}

}  // namespace standin
