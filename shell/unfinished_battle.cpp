/*
 * Keeps a note of the current online battle under a single save key. note_battle_started writes
 * it, note_battle_ended clears it, and take_unfinished_battle hands back one that is still there,
 * for unfinished_battle_text to put into words. Clearing means saving null, which
 * take_unfinished_battle treats like an absent key.
 */
#include "shell/unfinished_battle.hpp"

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"

namespace shell {

using app::S_d;
using nlohmann::json;

namespace {

constexpr const char* k_key = "online_battle";

}  // namespace

// The pairs are taken by value so that the note can be appended to the caller's own, and one
// save_data call carries them all.
void note_battle_started(const UnfinishedBattle& b, app::SavePairs with) {
    with.emplace_back(k_key, json{{"type", b.type},
                                  {"opponent", b.opponent},
                                  {"room", b.room},
                                  {"seed", b.seed},
                                  {"rate_before", b.rate_before},
                                  {"stake", b.stake}});
    S_d::save_data(with);
}

void note_battle_ended(const std::string& room) {
    const auto note = S_d::load_data(k_key);
    if (!note || !note->is_object()) return;
    const auto it = note->find("room");
    // A room that is missing or not text never equals the given one, so such a note stays until
    // take_unfinished_battle drops it.
    if (it != note->end() && *it == room) S_d::save_data({{k_key, nullptr}});
}

std::optional<UnfinishedBattle> take_unfinished_battle() {
    const auto note = S_d::load_data(k_key);
    if (!note || note->is_null()) return std::nullopt;
    // Removed before its fields are checked, so a damaged note is dropped once and not met again
    // at every start.
    S_d::save_data({{k_key, nullptr}});
    const auto text = [&](const char* name) -> std::optional<std::string> {
        const auto it = note->find(name);
        if (it == note->end() || !it->is_string() || it->get_ref<const std::string&>().size() > 64) return std::nullopt;
        return it->get<std::string>();
    };
    const auto whole = [&](const char* name) -> std::optional<int> {
        const auto it = note->find(name);
        if (it == note->end() || !it->is_number_integer()) return std::nullopt;
        const auto v = it->get<std::int64_t>();
        // Both bounds fit in a 32-bit int, so the narrowing below keeps the value.
        if (v < -1000000000 || v > 1000000000) return std::nullopt;
        return int(v);
    };
    UnfinishedBattle b;
    const auto type = note->is_object() ? text("type") : std::nullopt;
    const auto opponent = note->is_object() ? text("opponent") : std::nullopt;
    const auto room = note->is_object() ? text("room") : std::nullopt;
    const auto seed = note->is_object() ? whole("seed") : std::nullopt;
    const auto before = note->is_object() ? whole("rate_before") : std::nullopt;
    const auto stake = note->is_object() ? whole("stake") : std::nullopt;
    // One unusable field discards the whole note: a seed saved as text, for example, fails it even
    // when the rest reads well.
    if (!type || (*type != "rate" && *type != "free" && *type != "friend") || !opponent || !room || !seed || !before ||
        !stake) {
        S_d::add_trace("the note of an unfinished online battle is damaged: dropped");
        return std::nullopt;
    }
    b.type = *type;
    b.opponent = *opponent;
    b.room = *room;
    b.seed = *seed;
    b.rate_before = *before;
    b.stake = *stake;
    return b;
}

std::string unfinished_battle_text(const UnfinishedBattle& b, int rate_now, bool english) {
    std::string out;
    if (english) {
        out = "Your last online match against " + b.opponent +
              " did not finish: the game was closed during the battle. It counts as a loss.";
        // With 1500 before and 1484 now, this adds "Rating: 1500 -> 1484" on a line of its own.
        if (b.type == "rate") out += "\nRating: " + std::to_string(b.rate_before) + " -> " + std::to_string(rate_now);
    } else {
        out = b.opponent +
              "さんとの前回の対人戦は、バトル中にゲームが終了したため最後まで行われませんでした。敗北となります。";
        if (b.type == "rate") out += "\nレート：" + std::to_string(b.rate_before) + " → " + std::to_string(rate_now);
    }
    return out;
}

}  // namespace shell
