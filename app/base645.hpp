#pragma once
// The request scrambler: an additive cipher on character codes, then Base64,
// behind random signs and a marker. The game server holds the same key and marker.
#include <optional>
#include <string>
#include <string_view>

#include "platform/random_source.hpp"

namespace app {

class Base645 {
public:
    // Standard Base64 signs followed by "=" as sign 64.
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

    // Two random signs, the marker, then Base64 of the ciphered (two random signs,
    // marker, text). The signs come from `random`, never from the shared generator.
    static std::string encrypts(std::string_view text, std::string_view key, std::string_view marker,
                                platform::RandomSource& random);
    // Cipher then Base64; inverse of decrypt.
    static std::string encrypt(std::string_view text, std::string_view key);
    // Base64-decode then subtract the key; inverse of encrypt.
    static std::string decrypt(std::string_view text, std::string_view key);
    // Base64 of the bytes, padded with "=".
    static std::string encode(std::string_view bytes);
    // The inverse of encode, lenient as replies need: a sign outside the alphabet reads as 0 and a
    // short last group as if padded; it never fails.
    static std::string decode(std::string_view text);
    // The inverse of encode, strict: the bytes only when the text is exactly what encode writes for
    // them (whole groups of four, "=" only at the end, no bits set below the last byte), else nullopt.
    static std::optional<std::string> decode_strict(std::string_view text);
};

// What the receiving side does with an `encrypts` field: nullopt when the field is
// too short or either marker is missing (a wrong key shows up as a missing inner marker).
std::optional<std::string> read_scrambled(std::string_view field, std::string_view key, std::string_view marker);

}  // namespace app
