/*
 * Makes device tokens, hashes them for keeping and checks one presented later against the kept
 * hash. Making and hashing both start libsodium first through ready, which may run any number of
 * times.
 */
#include "standin/game_server/tokens.hpp"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace standin {
namespace {

constexpr std::size_t kTokenBytes = 32;

std::string hex(const unsigned char* bytes, std::size_t n) {
    std::string out(n * 2, '0');
    // sodium_bin2hex also writes a closing NUL, so it is told of one byte more than size(); that
    // byte is the string's own terminator.
    sodium_bin2hex(out.data(), out.size() + 1, bytes, n);
    return out;
}

void ready() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

std::string new_token() {
    ready();
    std::array<unsigned char, kTokenBytes> bytes;
    randombytes_buf(bytes.data(), bytes.size());
    return hex(bytes.data(), bytes.size());
}

std::string token_hash(std::string_view token) {
    ready();
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest;
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return hex(digest.data(), digest.size());
}

bool is_token(std::string_view s) {
    if (s.size() != kTokenBytes * 2) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool token_matches(std::string_view kept_hash, std::string_view token) {
    if (!is_token(token)) return false;
    const std::string presented = token_hash(token);
    // The lengths are compared first because sodium_memcmp reads presented.size() bytes from both
    // sides.
    return kept_hash.size() == presented.size() &&
           sodium_memcmp(kept_hash.data(), presented.data(), presented.size()) == 0;
}

}  // namespace standin
