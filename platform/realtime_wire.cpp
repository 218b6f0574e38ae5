/*
 * Implements a challenge and response with a keyed hash, plus checks on names and texts. A nonce
 * from make_nonce is bound to a user name by connect_proof, and proof_matches computes the same
 * proof again to compare it. Everything that calls libsodium first passes through ensure_sodium,
 * directly or by way of mac.
 */
#include "platform/realtime_wire.hpp"

#include <sodium.h>

#include "platform/utf8.hpp"

#include <array>
#include <stdexcept>
#include <vector>

namespace platform::realtime {
namespace {

void ensure_sodium() {
    // Runs once, on the first call. sodium_init returns 1 when the library was started before, so
    // only a negative result is a failure, and a failure is remembered for later calls.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not start");
}

std::string to_hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char k_hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: 0x3f becomes "3", then "f".
        out += k_hex[bytes[i] >> 4];
        out += k_hex[bytes[i] & 15];
    }
    return out;
}

std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac(std::string_view secret, std::string_view nonce,
                                                            std::string_view user) {
    ensure_sodium();
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(nonce.data()), nonce.size());
    // The separator keeps the fields apart: without it nonce "ab" with user "c" would hash like
    // nonce "a" with user "bc".
    const unsigned char lf = '\n';
    crypto_auth_hmacsha256_update(&state, &lf, 1);
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(user.data()), user.size());
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> out{};
    crypto_auth_hmacsha256_final(&state, out.data());
    return out;
}

}  // namespace

long utf8_length(std::string_view text) {
    const std::vector<Utf8Char> chars = decode_utf8(text);
    // A replacement character of length 1 marks a byte that did not decode. U+FFFD really written
    // in the text takes three bytes, so it counts as an ordinary character.
    for (const Utf8Char& c : chars)
        if (c.code == k_replacement_char && c.length == 1) return -1;
    return static_cast<long>(chars.size());
}

bool valid_user_name(std::string_view name) {
    if (name.empty() || name.size() > max_user_chars) return false;
    for (char c : name) {
        const bool word =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!word) return false;
    }
    return true;
}

std::string connect_proof(std::string_view secret, std::string_view nonce, std::string_view user) {
    const auto m = mac(secret, nonce, user);
    return to_hex(m.data(), m.size());
}

bool proof_matches(std::string_view secret, std::string_view nonce, std::string_view user, std::string_view proof) {
    const std::string expected = connect_proof(secret, nonce, user);
    // sodium_memcmp reads the same number of bytes from both sides, so a shorter proof must be
    // turned away first.
    if (proof.size() != expected.size()) return false;
    return sodium_memcmp(expected.data(), proof.data(), expected.size()) == 0;
}

std::string make_nonce() {
    ensure_sodium();
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return to_hex(bytes.data(), bytes.size());
}

}  // namespace platform::realtime
