/*
 * Makes and parses realtime credentials, and brings in the shared secret through a command-line
 * option and a file. The expiry goes out twice, in clear in the key and inside the signed text, so
 * a checker can take it from the key with realtime_key_expiry, make the secret again and compare.
 * No function here compares an expiry with the clock; that is left to the caller.
 */
#include "standin/support/realtime_credential.hpp"

#include <sodium.h>

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace standin::support {

RealtimeCredential player_realtime_credential(std::string_view api, std::string_view shared_secret,
                                              std::string_view player, std::int64_t expiry) {
    // sodium_init returns 1 when the library is already started, so only a negative result is a
    // failure and calling this for each credential is fine.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    const std::string text = "realtime\n" + std::string(player) + "\n" + std::to_string(expiry);
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(shared_secret.data()),
                                shared_secret.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    crypto_auth_hmacsha256_final(&state, mac.data());
    // sodium_bin2hex also writes a closing NUL: 32 bytes need 65 characters, and pop_back then
    // leaves 64.
    std::string hex(mac.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), mac.data(), mac.size());
    hex.pop_back();
    return {std::string(api) + "." + std::to_string(expiry), hex};
}

std::optional<std::int64_t> realtime_key_expiry(std::string_view key, std::string_view api) {
    // The length test comes first: it makes key[api.size()] a valid index and leaves at least one
    // digit.
    if (key.size() <= api.size() + 1 || key.substr(0, api.size()) != api || key[api.size()] != '.') return std::nullopt;
    const std::string_view digits = key.substr(api.size() + 1);
    // Eighteen digits stay below the int64 limit of about 9.2e18, so from_chars cannot overflow
    // and its result needs no check.
    if (digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::int64_t expiry = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), expiry);
    return expiry;
}

void realtime_secret_option(CommandLine& line, std::filesystem::path& file) {
    line.text("--realtime-secret-file", "PATH", "a file",
              "the secret the players' realtime credentials are made with, shared by the game\n"
              "server and the room server (default the seed's version row \"secret\")",
              [&file](const std::string& v) { file = v; });
}

bool read_realtime_secret_file(const std::filesystem::path& file, std::string& secret, const LogLine& log) {
    if (file.empty()) return true;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // The iterators read the buffer directly, so reaching the end does not put the stream in a
    // failed state; an empty file is still told apart from an unreadable one below.
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!in || text.empty()) {
        log(in ? "the realtime secret file " + file.string() + " is empty"
               : "cannot read the realtime secret file " + file.string());
        return false;
    }
    secret = std::move(text);
    return true;
}

}  // namespace standin::support
