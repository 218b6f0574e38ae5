#include "app/base645.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace app {
namespace {

// Codes are bytes and the cipher wraps modulo 256. For the ASCII texts and keys the
// system scrambles no sum passes 254, so this matches the server's code arithmetic;
// for other bytes it still round-trips instead of producing codes Base64 cannot carry.
enum class Direction { add, subtract };

std::string apply_key(std::string_view text, std::string_view key, Direction dir) {
    std::string out(text);
    const std::size_t len = key.size();
    if (len == 0) return out;  // no key, no cipher (and no division by zero)
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Position 0 pairs with the key's last character, position i with (i + L - 1) mod L.
        const auto k = static_cast<unsigned char>(key[(i + len - 1) % len]);
        const auto c = static_cast<unsigned char>(out[i]);
        out[i] = static_cast<char>(dir == Direction::add ? c + k : c - k);
    }
    return out;
}

constexpr std::array<int, 256> make_sign_values() {
    std::array<int, 256> v{};
    for (auto& e : v) e = -1;
    for (std::size_t i = 0; i < Base645::alphabet.size(); ++i)
        v[static_cast<unsigned char>(Base645::alphabet[i])] = static_cast<int>(i);
    return v;
}
constexpr std::array<int, 256> k_sign_value = make_sign_values();
constexpr int k_pad = 64;

// The one Base64 decoder, in two modes. Lenient, for replies (outside input): a sign outside the
// alphabet reads as 0 and a short last group as if padded, so nothing here reads past the text and
// nothing is refused. Strict, for what we wrote ourselves: exactly what encode writes or nothing,
// that is whole groups of four, only the 64 signs but "=" as the last one or two, and no bits set
// below the last byte before them.
std::optional<std::string> decode_signs(std::string_view text, bool strict) {
    if (strict && text.size() % 4 != 0) return std::nullopt;
    auto sign = [&](std::size_t i) -> int {
        return i < text.size() ? k_sign_value[static_cast<unsigned char>(text[i])] : k_pad;
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int s[4] = {sign(i), sign(i + 1), sign(i + 2), sign(i + 3)};
        if (strict) {
            const int pads = (s[3] == k_pad) + (s[3] == k_pad && s[2] == k_pad);
            if (pads > 0 && i + 4 != text.size()) return std::nullopt;
            for (int k = 0; k < 4 - pads; ++k)
                if (s[k] < 0 || s[k] == k_pad) return std::nullopt;
            if ((pads == 2 && (s[1] & 15) != 0) || (pads == 1 && (s[2] & 3) != 0)) return std::nullopt;
        } else {
            for (int& v : s) v = std::max(v, 0);
        }
        out += static_cast<char>(((s[0] << 2) | (s[1] >> 4)) & 255);
        if (s[2] != k_pad) out += static_cast<char>((((s[1] & 15) << 4) | (s[2] >> 2)) & 255);
        if (s[3] != k_pad) out += static_cast<char>((((s[2] & 3) << 6) | s[3]) & 255);
    }
    return out;
}

char random_sign(platform::RandomSource& random) {
    const double r = random.next_double() * static_cast<double>(Base645::alphabet.size());
    auto i = static_cast<std::size_t>(r);
    if (i >= Base645::alphabet.size()) i = Base645::alphabet.size() - 1;  // a source that returns 1.0
    return Base645::alphabet[i];
}

}  // namespace

std::string Base645::encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const auto c1 = static_cast<unsigned char>(bytes[i]);
        const auto c2 = left > 1 ? static_cast<unsigned char>(bytes[i + 1]) : 0U;
        const auto c3 = left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0U;
        out += alphabet[c1 >> 2];
        out += alphabet[((c1 & 3U) << 4) | (c2 >> 4)];
        out += left > 1 ? alphabet[((c2 & 15U) << 2) | (c3 >> 6)] : '=';
        out += left > 2 ? alphabet[c3 & 63U] : '=';
    }
    return out;
}

std::string Base645::decode(std::string_view text) {
    return *decode_signs(text, false);
}

std::optional<std::string> Base645::decode_strict(std::string_view text) {
    return decode_signs(text, true);
}

std::string Base645::encrypt(std::string_view text, std::string_view key) {
    return encode(apply_key(text, key, Direction::add));
}

std::string Base645::decrypt(std::string_view text, std::string_view key) {
    return apply_key(decode(text), key, Direction::subtract);
}

std::string Base645::encrypts(std::string_view text, std::string_view key, std::string_view marker,
                              platform::RandomSource& random) {
    std::string inner;
    inner.reserve(2 + marker.size() + text.size());
    inner += random_sign(random);
    inner += random_sign(random);
    inner += marker;
    inner += text;
    const std::string body = encrypt(inner, key);

    std::string out;
    out.reserve(2 + marker.size() + body.size());
    out += random_sign(random);
    out += random_sign(random);
    out += marker;
    out += body;
    return out;
}

std::optional<std::string> read_scrambled(std::string_view field, std::string_view key, std::string_view marker) {
    const std::size_t head = 2 + marker.size();
    if (field.size() < head || field.substr(2, marker.size()) != marker) return std::nullopt;
    std::string inner = Base645::decrypt(field.substr(head), key);
    if (inner.size() < head || std::string_view(inner).substr(2, marker.size()) != marker) return std::nullopt;
    return inner.substr(head);
}

}  // namespace app
