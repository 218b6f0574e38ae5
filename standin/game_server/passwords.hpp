#pragma once
// Account passwords are kept only as libsodium's salted, memory-hard hash (Argon2id at its interactive
// cost). Hashing is deliberately slow and takes 64 MiB, so only a few run at once and a few more may wait
// their turn; beyond that a request is turned away at once instead of holding a request thread in a queue.
#include <optional>
#include <string>

namespace standin {

inline constexpr int kHashingAtOnce = 4;
inline constexpr int kHashingWaiting = 4;

// Nullopt when the hashing queue is full, libsodium cannot start or the memory is not there.
std::optional<std::string> hash_password(const std::string& password);
// Whether the password is the hash's; nullopt when the hashing queue is full.
std::optional<bool> check_password(const std::string& hash, const std::string& password);

}  // namespace standin
