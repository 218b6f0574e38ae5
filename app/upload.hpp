#pragma once
// Going to the background and coming back. Leaving mutes the sound, marks the battle inactive and, when a
// save exists and no online battle is being set up or played, mirrors the save to the game server, which
// keeps the copy that a data transfer to another device reads.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http.hpp"
#include "platform/main_queue.hpp"
#include "platform/random_source.hpp"

namespace app {

// Application events (registered by Main's start sequence).
void onDeactivate();
void onActivate();

// Posts the save summary and the ID, scrambled, with the player's name to domain + "upload.php".
// Nothing waits for the reply; a failure only goes to the trace and the next deactivation posts again.
void upload_my_data();

// A scrambled form field of the text, with the scrambler's key and marker of the configuration table
// (rows 7 and 13); nullopt, with the reason in `why`, when either is missing.
std::optional<std::string> scrambled_field(std::string_view text, platform::RandomSource& random,
                                           std::string* why = nullptr);

// Whether a deactivation now uploads: a save exists, no online opponent is found or being played
// (battle_mode 0 or less) and the developer battle mode is off.
bool upload_due();

// The ten values the server mirrors, joined by single blanks: rate, card, money, apple, win_cpu,
// battle_rate, battle_free, battle_friend, present_id, archive; lists as compact JSON.
struct SaveSummary {
    std::string text;
    std::string error;  // why no summary could be made; the text is then empty
    bool ok() const { return error.empty(); }
};
SaveSummary save_summary();

// The HTTP client of the upload and the platform randomness its scrambler draws from. start() must come
// before the first upload and stop() before the queue goes away. stop() gives a post under way (the one
// that closing the window has just started) up to `grace` to arrive before cutting it.
class UploadService {
public:
    UploadService() = delete;
    static void start(platform::MainQueue& queue, std::unique_ptr<platform::RandomSource> random = nullptr,
                      platform::HttpOptions options = {});
    static void stop(std::chrono::milliseconds grace = std::chrono::seconds(3));
    // Made on first use for the current domain; null before start().
    static platform::HttpClient* client();
};

// The battle's `active` flag lives with the battle state, above this layer; the battle installs the
// setter here. Unset, the flag is not kept.
void set_battle_active_sink(std::function<void(bool)> sink);

}  // namespace app
