#include "standin/game_server/passwords.hpp"

#include <sodium.h>

#include <semaphore>

namespace standin {
namespace {

constexpr int kAtOnce = 4;

bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::counting_semaphore<kAtOnce>& hashing_slots() {
    static std::counting_semaphore<kAtOnce> slots(kAtOnce);
    return slots;
}

struct Slot {
    Slot() { hashing_slots().acquire(); }
    ~Slot() { hashing_slots().release(); }
};

}  // namespace

std::optional<std::string> hash_password(const std::string& password) {
    if (!sodium_ready()) return std::nullopt;
    char out[crypto_pwhash_STRBYTES];
    Slot slot;
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return std::string(out);
}

bool verify_password(const std::string& hash, const std::string& password) {
    if (!sodium_ready() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    hash.copy(stored, hash.size());
    Slot slot;
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}

}  // namespace standin
