#pragma once
// The system holder: build and platform settings, the current battle's kind, the input locks, the online
// connection, the service objects, the worker channels, the shared generator and the parsed tables.
// Every field is a private static behind a getter of its plain name and a setter set_<name>; the holders
// are never instantiated.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/codecs.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "platform/geometry.hpp"

namespace platform {
class Channel;
class Image;
class StoreBilling;
class RewardedVideo;
}  // namespace platform

namespace collection {
class Kakin;
}  // namespace collection

namespace app {

class Sfmt;
class SoundManagerS;
class Notice;
class Google_analytics;

// A shared field: `_name` with its getter and a setter that, in debug builds, refuses other threads.
// Types containing a comma need an alias first.
#define APP_SHARED_FIELD(Type, name, ...)     \
private:                                      \
    inline static Type _##name = __VA_ARGS__; \
                                              \
public:                                       \
    static const Type& name() {               \
        return _##name;                       \
    }                                         \
    static void set_##name(Type v) {          \
        ::app::S_d::assert_display_thread();  \
        _##name = std::move(v);               \
    }

// A build constant: getter only.
#define APP_SHARED_CONSTANT(Type, name, ...)        \
private:                                            \
    inline static const Type _##name = __VA_ARGS__; \
                                                    \
public:                                             \
    static const Type& name() {                     \
        return _##name;                             \
    }

class S_d {
public:
    S_d() = delete;

    // Only the display thread may touch the holders; the worker gets copies by value. The start sequence
    // binds the display thread; until then, and in release builds, nothing is checked.
    static void bind_display_thread() { _display_thread.store(std::this_thread::get_id(), std::memory_order_relaxed); }
    static void unbind_display_thread() { _display_thread.store(std::thread::id(), std::memory_order_relaxed); }
    static void assert_display_thread() {
#ifndef NDEBUG
        std::thread::id bound = _display_thread.load(std::memory_order_relaxed);
        if (bound != std::thread::id() && bound != std::this_thread::get_id()) report_foreign_thread();
#endif
    }

    // Build and platform settings.
    APP_SHARED_FIELD(bool, english, false)
    APP_SHARED_FIELD(std::string, plathome, "desktop")
    APP_SHARED_FIELD(std::string, device, "iphone")
    APP_SHARED_FIELD(double, version, 1)
    APP_SHARED_CONSTANT(double, match_ver, 1.055)
    // The game server's base address; the settings fill it in, request paths are appended to it.
    APP_SHARED_FIELD(std::string, domain, "")
    // No save lives under this name: the shell picks the real store at start.
    APP_SHARED_FIELD(std::string, save_place, "1003")
    APP_SHARED_FIELD(int, default_height, 800)
    APP_SHARED_FIELD(bool, skip_frame, true)
    APP_SHARED_FIELD(bool, start_top, true)
    APP_SHARED_FIELD(bool, loading_short_cut, true)
    APP_SHARED_CONSTANT(bool, touroku, true)
    APP_SHARED_FIELD(bool, none_save, false)
    APP_SHARED_FIELD(bool, remove_quorrin, false)

    // Developer settings; a release keeps these values.
    APP_SHARED_FIELD(bool, debug, false)
    APP_SHARED_FIELD(int, debug_type, 6)
    APP_SHARED_FIELD(bool, debug_online, false)
    APP_SHARED_FIELD(bool, ai_debug, false)
    APP_SHARED_FIELD(int, enemy_num, 1)
    APP_SHARED_FIELD(int, enemy_level, 2)

    // The current battle's kind.
    APP_SHARED_FIELD(bool, ai, true)
    APP_SHARED_FIELD(bool, marigan, true)
    APP_SHARED_FIELD(bool, replay, false)
    APP_SHARED_FIELD(nlohmann::json, replay_A, nlohmann::json::array())
    APP_SHARED_FIELD(bool, tutorial, false)
    APP_SHARED_FIELD(bool, tumemasu, false)
    APP_SHARED_FIELD(std::string, cpu_string, "")

    // Input locks.
    APP_SHARED_FIELD(bool, exe, false)
    APP_SHARED_FIELD(bool, option_exe, false)
    APP_SHARED_FIELD(platform::Point, touch_point, platform::Point{0, 0})

    // Online connection.
    APP_SHARED_FIELD(std::string, battling_battle_mode, "online")
    APP_SHARED_FIELD(std::string, connect_type, "rate")
    // -2 battle over, -1 idle, 0 searching, 1 subscribed, 2-3 maker's handshake, 11-13 joiner's, 20 playing.
    APP_SHARED_FIELD(int, battle_mode, -1)
    APP_SHARED_FIELD(double, connect_time, 0)
    APP_SHARED_FIELD(bool, host, false)
    APP_SHARED_FIELD(std::string, room_id, "")
    APP_SHARED_FIELD(nlohmann::json, send_object, nlohmann::json::object())
    APP_SHARED_FIELD(std::string, battle_password, "")
    APP_SHARED_FIELD(std::string, friend_room, "")
    APP_SHARED_FIELD(std::string, before_opponent, "")
    APP_SHARED_FIELD(double, random_make, 0)
    APP_SHARED_FIELD(std::string, realtime_api, "")
    APP_SHARED_FIELD(std::string, realtime_secret, "")

    // Service objects, made once by the shell.
    APP_SHARED_FIELD(std::shared_ptr<SoundManagerS>, sound_managers, nullptr)
    APP_SHARED_FIELD(std::shared_ptr<collection::Kakin>, kakin, nullptr)
    APP_SHARED_FIELD(std::shared_ptr<Notice>, notice, nullptr)
    APP_SHARED_FIELD(std::shared_ptr<Google_analytics>, analytics, nullptr)
    // The hosted backend's user service; no feature uses it on the desktop, see backend_ini.
    APP_SHARED_FIELD(std::shared_ptr<void>, userService, nullptr)
    APP_SHARED_FIELD(bool, video_ads, false)
    // The platform's store billing and rewarded video (the desktop's stand-ins unless a test sets its own).
    APP_SHARED_FIELD(std::shared_ptr<platform::StoreBilling>, store_billing, nullptr)
    APP_SHARED_FIELD(std::shared_ptr<platform::RewardedVideo>, rewarded_video, nullptr)
    // The rewarded-video service's publisher id (a setting).
    APP_SHARED_FIELD(std::string, video_publisher_id, "vexmoor-local-video")
    APP_SHARED_FIELD(bool, facebook, false)

    // Worker channels: display thread to worker, worker to display thread.
    APP_SHARED_FIELD(std::shared_ptr<platform::Channel>, toChild, nullptr)
    APP_SHARED_FIELD(std::shared_ptr<platform::Channel>, toMain, nullptr)

    // The shared generator; every rule decision that needs chance draws from it.
    APP_SHARED_FIELD(std::shared_ptr<Sfmt>, random, nullptr)

    // Parsed tables, filled once at start and read-only afterwards.
    APP_SHARED_FIELD(Table, card_data, {})
    APP_SHARED_FIELD(Table, skill_data, {})
    APP_SHARED_FIELD(Table, tutorial_data, {})
    APP_SHARED_FIELD(Table, gem_data, {})
    APP_SHARED_FIELD(Table, word_data, {})
    APP_SHARED_FIELD(Table, big_word_data, {})
    APP_SHARED_FIELD(Table, battle_message_data, {})
    APP_SHARED_FIELD(Table, text_data, {})
    APP_SHARED_FIELD(Table, face_data, {})
    APP_SHARED_FIELD(Table, crypt_data, {})
    APP_SHARED_FIELD(Table, battle_data, {})
    APP_SHARED_FIELD(Table, cpu_data, {})
    APP_SHARED_FIELD(Table, yougosyu_data, {})
    // The card rows in catalogue order and the card number at each catalogue position (built by the menu hub).
    APP_SHARED_FIELD(Table, card_data_sort, {})
    APP_SHARED_FIELD(std::vector<int>, card_data_number, {})

    // Shop prices by rarity 0, 1, 2 (crystals); the new-card price in gold is ten times new_card_price.
    APP_SHARED_CONSTANT(std::vector<int>, card_price, std::vector<int>{5, 10, 25})
    APP_SHARED_FIELD(std::vector<int>, new_card_price, std::vector<int>{3, 6, 15})
    APP_SHARED_FIELD(std::vector<int>, new_card, {})

    // Player IDs and replay ids draw from these 50 characters; the look-alikes 0, I, O, c, l, o, s, v-z
    // are left out so that an ID can be read back from a screen.
    APP_SHARED_CONSTANT(std::string, random_str, "123456789QWERTYUPASDFGHJKLZXCVBNMqertuipadfghjkbnm")

    // One queued sound effect that the menu hub plays on its next turn.
    APP_SHARED_FIELD(std::string, sound_stock, "")

    // Diagnostics: the last trace_lines lines of the trace.
    APP_SHARED_FIELD(std::deque<std::string>, for_trace, {})

public:
    static constexpr size_t trace_lines = 15;

    // The mark of set_time, in milliseconds; set_time is the only writer, so there is no plain setter.
    static std::int64_t time() {
        return _time;
    }

    // Stores all thirteen parsed tables at once (the start sequence).
    static void set_tables(Tables tables);

    // Made once the atlases are loaded: the first generator, the zoom text fields, the card art regions.
    static void prepare();
    // Swaps an image's texture for one from the G_d asset manager named manager_name, keeping its centring;
    // scale_x -1 keeps the image's scale (give both scales or neither).
    static void image_change(const std::shared_ptr<platform::Image>& image, std::string_view manager_name,
                             std::string_view texture_name, double scale_x = -1, double scale_y = -1);

    // A deep copy: the result shares nothing with its source.
    static nlohmann::json clone(const nlohmann::json& value);
    static void add_trace(std::string_view text);
    // Timing of loading and of the CPU's answers: diagnostics only, never rules.
    static void set_time();
    // Writes the milliseconds since the last mark to the trace and marks again.
    static void get_time();
    static void backend_ini();

    // The save store (save_store.hpp). No caller uses them before a save exists (none_save, all_data_1).
    static void save_data(const SavePairs& pairs);
    // nullopt stands for a key that its slot does not hold.
    static std::optional<nlohmann::json> load_data(std::string_view key);
    static void change_money(std::int32_t delta);
    static void change_apple(std::int32_t delta);
    static void change_rate(std::int32_t delta);
    // What change_money/change_apple would write, for a save that must carry it with other keys.
    static std::int32_t money_after(std::int32_t delta);
    static std::int32_t apple_after(std::int32_t delta);

    // The codecs (codecs.hpp).
    static ReplyTable network_data(const ReplyVariables& reply, std::string_view name);
    static std::optional<std::int64_t> time_make(std::string_view text);
    static std::optional<std::int64_t> time_make_t(std::string_view text);
    static std::optional<std::int64_t> time_make_for_reward(std::string_view text);
    static std::string deck_to_string(const std::vector<int>& counts);
    // At most one count per card row, whatever the peer's markers claim.
    static std::vector<int> string_to_deck(std::string_view text);

private:
    [[noreturn]] static void report_foreign_thread();
    inline static std::int64_t _time = 0;
    inline static std::atomic<std::thread::id> _display_thread{};
};

}  // namespace app
