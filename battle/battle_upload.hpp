#pragma once
// The finished battle as the game server keeps it: the log that ran, the "battle.php" record (the
// same fields a replay is later started from) and the "set_ranking.php" post, and the posts
// themselves through the platform's form-post service.
#include "battle/action_record.hpp"
#include "battle/results.hpp"
#include "platform/http.hpp"

#include <functional>
#include <optional>
#include <string>

namespace platform {
class RandomSource;
}

namespace battle::upload {

// The log as it ran live: both mulligan lists (an empty list for one that never came, so that a
// replay reads it as no exchange), the action records the executor took, and the ending record the
// battle closed with. A record that arrived but never ran is left out, so a replay follows the battle.
Log ran_log();

// The fields of the "battle.php" post, from the battle state and the settled ratings.
platform::FormFields battle_fields(const results::Settlement& settlement, const Log& log, int winner);
// The fields of the "set_ranking.php" post; nullopt (traced) when the configuration lacks the
// scrambler's key or marker. With only_seat, both places name that seat: its own row alone.
std::optional<platform::FormFields> ranking_fields(const results::Settlement& settlement,
                                                   platform::RandomSource& random,
                                                   std::optional<int> only_seat = std::nullopt);

// Posts to domain + path. The callback gets true when the server took the post; a failed post is
// traced and never repeated. Without a game server address or HTTP service it fails at once.
void post(const std::string& path, platform::FormFields fields, std::function<void(bool ok)> done);

}  // namespace battle::upload
