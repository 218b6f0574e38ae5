/*
 * Password hashing and checking with a bounded load. Both functions make sure libsodium has
 * started, then take a Slot, which counts the caller in and blocks until the shared semaphore has
 * a free place. The slot's destructor gives the place back however the function returns.
 */
#include "standin/game_server/passwords.hpp"

#include <sodium.h>

#include <atomic>
#include <semaphore>

namespace standin {
namespace {

bool sodium_ready() {
    // sodium_init gives 1 when the library was started earlier, so only a negative result is a
    // failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::counting_semaphore<kHashingAtOnce>& hashing_slots() {
    static std::counting_semaphore<kHashingAtOnce> slots(kHashingAtOnce);
    return slots;
}

// Hashing or waiting to.
std::atomic<int>& in_line() {
    static std::atomic<int> n{0};
    return n;
}

// A place among those hashing, or none when too many are in line already.
class Slot {
public:
    Slot() {
        // The caller counts itself first: with 4 hashing and 4 waiting, a ninth sees 9 > 8, takes
        // itself off again and leaves with held_ false instead of blocking.
        if (++in_line() > kHashingAtOnce + kHashingWaiting) {
            --in_line();
            return;
        }
        hashing_slots().acquire();
        held_ = true;
    }
    ~Slot() {
        if (!held_) return;
        hashing_slots().release();
        --in_line();
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    explicit operator bool() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace

std::optional<std::string> hash_password(const std::string& password) {
    if (!sodium_ready()) return std::nullopt;
    Slot slot;
    if (!slot) return std::nullopt;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return std::string(out);
}

std::optional<bool> check_password(const std::string& hash, const std::string& password) {
    // STRBYTES includes the closing zero, so a text of that size or more is no hash; a shorter one
    // stays terminated in the zero-filled buffer.
    if (!sodium_ready() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    hash.copy(stored, hash.size());
    Slot slot;
    if (!slot) return std::nullopt;
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}

}  // namespace standin
