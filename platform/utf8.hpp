#pragma once
// UTF-8 as the text parts see it: code points with their byte places. Text from outside
// (IME, saves, peers) may be malformed; every bad byte decodes to U+FFFD on its own, so a
// walk over any byte string always ends and never reads past it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr char32_t k_replacement_char = 0xFFFD;

struct Utf8Char {
    char32_t code = 0;
    std::size_t offset = 0;  // first byte in the string
    std::size_t length = 0;  // bytes (1 for a malformed byte)
};

std::vector<Utf8Char> decode_utf8(std::string_view text);
void append_utf8(std::string& out, char32_t code);
std::size_t count_code_points(std::string_view text);
// The same text with every malformed byte replaced by U+FFFD.
std::string sanitize_utf8(std::string_view text);

}  // namespace platform
