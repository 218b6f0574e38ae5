/*
 * Looks up texts in the configuration table on each call and keeps no copy of them.
 */
#include "shell/server_keys.hpp"

#include "app/S_d.hpp"

namespace shell {

namespace {
// The game server's config reads the same two rows, so both sides must change together.
constexpr std::size_t k_key_row = 7;
constexpr std::size_t k_marker_row = 13;
}  // namespace

std::string config_text(std::size_t row) {
    const app::Table& t = app::S_d::crypt_data();
    return row < t.size() ? t[row].s(1) : std::string();
}

std::string scrambler_key() {
    return config_text(k_key_row);
}

std::string scrambler_marker() {
    return config_text(k_marker_row);
}

}  // namespace shell
