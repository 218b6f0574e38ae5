/*
 * Turns UTF-8 bytes into code points and back. One routine decodes a single code point for the
 * list, the count and the clean-up alike, so all three agree on where a character ends. It reports
 * a length of at least 1 even for bad bytes, which is what keeps their loops moving. Encoding
 * stands apart, and nothing here keeps state between calls.
 */
#include "platform/utf8.hpp"

namespace platform {

namespace {

// Decodes one code point at `i`; malformed input (stray continuation bytes, truncated or
// overlong sequences, surrogates, values past U+10FFFF) gives U+FFFD over one byte.
Utf8Char decode_one(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return {lead, i, 1};
    std::size_t len = 0;
    char32_t code = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        len = 2, code = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3, code = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return {k_replacement_char, i, 1};
    }
    // Checked before the following bytes are read: a text ending in a lone E2 gives U+FFFD over
    // that one byte.
    if (i + len > s.size()) return {k_replacement_char, i, 1};
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return {k_replacement_char, i, 1};
        code = (code << 6) | (b & 0x3F);
    }
    // min catches overlong forms: C0 80 decodes to 0, below 0x80, so it is refused and each of the
    // two bytes becomes its own U+FFFD.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {k_replacement_char, i, 1};
    return {code, i, len};
}

}  // namespace

std::vector<Utf8Char> decode_utf8(std::string_view text) {
    std::vector<Utf8Char> out;
    // Enough for the worst case, since each entry covers at least one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(decode_one(text, i));
        i += out.back().length;
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = k_replacement_char;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::size_t count_code_points(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) i += decode_one(text, i).length;
    return n;
}

std::string sanitize_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = decode_one(text, i);
        // The length tells a replaced byte from a genuine U+FFFD in the text, which takes three
        // bytes and is copied unchanged.
        if (c.code == k_replacement_char && c.length == 1)
            append_utf8(out, k_replacement_char);
        else
            out.append(text.substr(i, c.length));
        i += c.length;
    }
    return out;
}

}  // namespace platform
