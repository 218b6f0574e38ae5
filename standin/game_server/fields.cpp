/*
 * Splits a URL-encoded body into named fields and decides whether single values have an accepted
 * form. The checks take text as it is given and keep no state between calls, so decoding has to
 * come first. List checks feed a JSON event parser that stops at the first misfit, and the save
 * summary check combines them with the integer reader. Comparing two summaries reads them more
 * loosely and relies on both having passed the full check. Refusal is a false or an empty
 * optional.
 */
#include "standin/game_server/fields.hpp"

#include <charconv>

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"

namespace standin {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works in a single pass, so decoded text is not decoded again: "%2541" becomes "%41". One broken
// escape refuses the whole component.
std::optional<std::string> decode_component(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the component: "%4" has size 2, and 0 + 2 >= 2 refuses
            // it, while "%41" gives 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hex_value(s[i + 1]), lo = hex_value(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Splits at '&' and '=' before decoding, so an encoded "%26" or "%3D" stays part of its name or
// value.
std::optional<Form> parse_form(std::string_view body, std::size_t max_fields) {
    Form form;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        // Empty pairs are skipped: an empty body gives an empty form, and "a=1&&b=2" gives two
        // fields.
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            auto name = decode_component(pair.substr(0, eq));
            // A pair without '=' is a name with an empty value; the cut is at the first '=', so
            // "a=b=c" gives the value "b=c".
            auto value = decode_component(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
            if (!name || !value || name->empty()) return std::nullopt;
            // A repeated name makes emplace report false, which refuses the whole body instead of
            // choosing between two values.
            if (form.size() >= max_fields || !form.emplace(std::move(*name), std::move(*value)).second)
                return std::nullopt;
        }
        start = end + 1;
    }
    return form;
}

bool is_player_id(std::string_view s) {
    if (s.size() != 6) return false;
    const std::string& alphabet = app::S_d::random_str();
    for (char c : s)
        if (alphabet.find(c) == std::string::npos) return false;
    return true;
}

bool is_password(std::string_view s) {
    if (s.size() < 4 || s.size() > 12) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Decodes UTF-8 by hand and counts code points, not bytes: E3 81 82 decodes to 0x3042 and counts
// as one. Empty text passes.
bool is_plain_text(std::string_view s, std::size_t max_chars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Must come before the continuation bytes are read, or a text ending in a lone E3 would be
        // read past its end.
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not text.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by sequence length and holds the smallest value that needs it: C0
        // 80 decodes to 0, below 0x80, and is refused.
        if (cp < least[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        // Control characters are refused in both ranges, line breaks and tabs included.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return false;
        if (++chars > max_chars) return false;
        i += len;
    }
    return true;
}

std::optional<std::int64_t> read_integer(std::string_view s, std::int64_t min, std::int64_t max) {
    // Twenty characters fit the longest 64-bit value, "-9223372036854775808".
    if (s.empty() || s.size() > 20) return std::nullopt;
    std::int64_t v = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(first, last, v);
    // Overflow sets ec, and ptr short of the end means trailing characters, as in "12a";
    // from_chars also takes no leading blank or plus sign.
    if (ec != std::errc() || ptr != last || v < min || v > max) return std::nullopt;
    return v;
}

namespace {

// Checks the shape of a JSON text as it is read, without building it (every request checks several lists,
// and a battle's log holds thousands): a list of at most `max_items` items, each an integer, or, with
// `records`, each null or a list of at most `max_inner` integers.
class ListShape final : public nlohmann::json_sax<nlohmann::json> {
public:
    ListShape(std::size_t max_items, bool records, std::size_t max_inner)
        : max_items_(max_items), records_(records), max_inner_(max_inner) {}
    // After a successful parse this is the outer list's length; numbers inside records are not
    // counted.
    std::size_t items() const { return items_; }

    bool null() override { return depth_ == 1 && records_ && item(); }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t) override { return number(); }
    // The parser reports non-negative integers here and negative ones above, so both must lead to
    // the same count.
    bool number_unsigned(number_unsigned_t) override { return number(); }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool string(string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return false; }
    bool key(string_t&) override { return false; }
    bool end_object() override { return false; }
    // depth_ is 0 before the outer list, 1 inside it and 2 inside a record. A third level is
    // refused, and inner_ restarts with each record.
    bool start_array(std::size_t) override {
        if (depth_ == 0) return ++depth_, true;
        if (depth_ == 1 && records_ && item()) return inner_ = 0, ++depth_, true;
        return false;
    }
    bool end_array() override { return --depth_, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool item() { return ++items_ <= max_items_; }
    // A bare number outside a list has depth 0 and fails the second test.
    bool number() {
        if (depth_ == 1) return !records_ && item();
        return depth_ == 2 && ++inner_ <= max_inner_;
    }

    std::size_t max_items_;
    bool records_;
    std::size_t max_inner_;
    int depth_ = 0;
    std::size_t items_ = 0, inner_ = 0;
};

}  // namespace

// A length of 0 accepts up to max_length integers, "[]" included; another length must match
// exactly.
bool is_integer_list(std::string_view s, std::size_t length, std::size_t max_length) {
    // Bounds the text before parsing: 24 characters per item plus the two brackets.
    if (s.size() > max_length * 24 + 2) return false;
    // Only the compact form: the summary is split at blanks, so a blank inside would shift every value.
    if (s.find(' ') != std::string_view::npos) return false;
    ListShape shape(length != 0 ? length : max_length, false, 0);
    // With length 12 a thirteenth number stops the parse, but a list of eleven parses well and is
    // caught only by this count.
    return nlohmann::json::sax_parse(s, &shape) && (length == 0 || shape.items() == length);
}

bool is_record_list(std::string_view s, std::size_t max_entries, std::size_t max_record) {
    ListShape shape(max_entries, true, max_record);
    return nlohmann::json::sax_parse(s, &shape);
}

// Adjacent blanks yield empty parts and empty text yields one, so the number of parts is the
// number of blanks plus one.
std::vector<std::string> split_blanks(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = s.find(' ', start);
        parts.emplace_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The order follows the positions that read_save_summary checks and progress picks by index, so
// these must change together.
const std::vector<std::string>& save_summary_names() {
    static const std::vector<std::string> names = {"rate",       "card",        "money",       "apple",
                                                   "win_cpu",    "battle_rate", "battle_free", "battle_friend",
                                                   "present_id", "archive"};
    return names;
}

std::optional<std::vector<std::string>> read_save_summary(std::string_view s) {
    constexpr std::int64_t kBig = 1'000'000'000'000;
    std::vector<std::string> parts = split_blanks(s);
    // The count must be settled before the parts are indexed below.
    if (parts.size() != 10) return std::nullopt;
    const bool ok = read_integer(parts[0], -kBig, kBig) && is_integer_list(parts[1], 0) &&
                    read_integer(parts[2], -kBig, kBig) && read_integer(parts[3], -kBig, kBig) &&
                    is_integer_list(parts[4], 12) && is_integer_list(parts[5], 2) && is_integer_list(parts[6], 2) &&
                    is_integer_list(parts[7], 2) && read_integer(parts[8], -kBig, kBig) &&
                    is_integer_list(parts[9], 35);
    if (!ok) return std::nullopt;
    return parts;
}

namespace {

// The counters of a summary that only ever grow while one device plays: the highest CPU level beaten per
// opponent, the online battles started and won of each kind, the highest present id taken. Read without
// checking the rest of the summary (both were checked when they came): the writer runs this for every upload.
std::optional<std::vector<std::int64_t>> progress(std::string_view summary) {
    std::vector<std::int64_t> out;
    std::size_t part = 0, start = 0;
    while (start <= summary.size()) {
        std::size_t end = summary.find(' ', start);
        if (end == std::string_view::npos) end = summary.size();
        if (part >= 4 && part <= 8) {
            std::string_view text = summary.substr(start, end - start);
            // Parts 4 to 7 are lists and lose their brackets, so "[3,0]" adds 3 and 0; part 8 is a
            // bare number.
            if (part < 8) {
                if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
                text = text.substr(1, text.size() - 2);
            }
            std::size_t at = 0;
            while (at <= text.size()) {
                std::size_t comma = text.find(',', at);
                if (comma == std::string_view::npos) comma = text.size();
                const auto n = read_integer(text.substr(at, comma - at), INT64_MIN, INT64_MAX);
                if (!n) return std::nullopt;
                out.push_back(*n);
                at = comma + 1;
            }
        }
        ++part;
        start = end + 1;
    }
    // The values are later compared by position, which relies on the list lengths 12, 2, 2 and 2
    // that read_save_summary enforces.
    if (part != 10 || out.size() != 12 + 2 + 2 + 2 + 1) return std::nullopt;
    return out;
}

}  // namespace

// True only if no counter is ahead of the other summary and at least one is behind. Equal
// summaries, unreadable ones and mixed cases, such as one more CPU level but one battle fewer,
// give false.
bool summary_is_older(std::string_view summary, std::string_view than) {
    const auto a = progress(summary), b = progress(than);
    if (!a || !b) return false;
    bool behind = false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        if ((*a)[i] > (*b)[i]) return false;
        if ((*a)[i] < (*b)[i]) behind = true;
    }
    return behind;
}

// Keeps printable ASCII and writes other bytes as hex, so a line feed becomes "\x0a" and cannot
// start a new log line. The backslash is escaped too, which keeps real escapes distinct from typed
// ones. max_chars counts input bytes, so the result can reach four times that plus the dots.
std::string log_escape(std::string_view s, std::size_t max_chars) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < max_chars; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (s.size() > max_chars) out += "...";
    return out;
}

}  // namespace standin
