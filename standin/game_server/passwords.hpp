#pragma once
// Account passwords are kept only as libsodium's salted, memory-hard hash (Argon2id at its interactive
// cost). Hashing is deliberately slow and takes 64 MiB, so only a few run at once; the rest wait their turn.
#include <optional>
#include <string>

namespace standin {

// Nullopt when libsodium cannot start or the memory is not there.
std::optional<std::string> hash_password(const std::string& password);
bool verify_password(const std::string& hash, const std::string& password);

}  // namespace standin
