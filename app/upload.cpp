/*
 * Mutes the sound and marks the battle inactive when the application loses focus, undoes both when
 * it returns, and on the way out may send a condensed copy of the save to the game server. An
 * upload runs as a chain: the saved values are checked and joined, that text and the ID are
 * scrambled, a token is added and the form is posted. A gap at one of the checked steps leaves a
 * line in the trace and ends the attempt. Queue, randomness and HTTP client share one static
 * holder, filled by start() and emptied by stop(), so posts are possible only in between.
 */
#include "app/upload.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "app/account_token.hpp"
#include "app/base645.hpp"
#include "app/save_store.hpp"

namespace app {
namespace {

using nlohmann::json;

// Configuration table rows by role: the scrambler's key and its marker, both in column 1.
constexpr std::size_t kKeyRow = 7;
constexpr std::size_t kMarkerRow = 13;

// The options are stored because start() makes no client; client() needs them later, when it
// builds one.
struct Service {
    platform::MainQueue* queue = nullptr;
    std::unique_ptr<platform::RandomSource> random;
    platform::HttpOptions options;
    std::unique_ptr<platform::HttpClient> http;
};

Service& service() {
    static Service s;
    return s;
}

// Kept apart from Service, so stopping or restarting the upload leaves the installed sink in
// place.
std::function<void(bool)>& battle_active_sink() {
    static std::function<void(bool)> sink;
    return sink;
}

// A row past the end gives the same empty text as a missing column does in Row, so callers need
// only one test for "not configured".
std::string config_text(std::size_t row) {
    const Table& table = S_d::crypt_data();
    return row < table.size() ? table[row].s(1) : std::string();
}

// Calling an empty std::function throws, hence the test before the call.
void set_battle_active(bool active) {
    if (battle_active_sink()) battle_active_sink()(active);
}

// A count as the server reads it: a decimal integer, never "1500.0".
std::optional<std::string> integer_text(const json& v) {
    if (v.is_number_integer()) return v.dump();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The cast below is undefined for NaN, infinities and values of 2^63 or more, so these are
        // refused first. What passes is cut toward zero: 1500.0 gives "1500" and -2.7 gives "-2".
        if (!std::isfinite(d) || std::fabs(d) >= 9223372036854775808.0) return std::nullopt;
        return std::to_string(static_cast<std::int64_t>(std::trunc(d)));
    }
    return std::nullopt;
}

// Only lists of numbers: a text inside could carry a blank and shift every later value of the summary.
std::optional<std::string> number_list_text(json v) {
    // An empty list is accepted and becomes "[]"; a nested list is refused, since its elements are
    // not numbers. The parameter is a copy, so normalising it leaves the caller's value alone.
    if (!v.is_array()) return std::nullopt;
    for (const json& e : v) {
        if (!e.is_number()) return std::nullopt;
    }
    normalise_numbers(v);
    return v.dump();
}

}  // namespace

std::optional<std::string> scrambled_field(std::string_view text, platform::RandomSource& random, std::string* why) {
    const std::string key = config_text(kKeyRow), marker = config_text(kMarkerRow);
    // When both are missing, only the key is reported.
    if (key.empty() || marker.empty()) {
        if (why)
            *why = key.empty() ? "the configuration table has no scrambler key (row 7)"
                               : "the configuration table has no scrambler marker (row 13)";
        return std::nullopt;
    }
    return Base645::encrypts(text, key, marker, random);
}

SaveSummary save_summary() {
    enum class Kind { number, list };
    // The order is part of the format: the joined text carries no names, so position alone tells
    // the values apart. A rate of 1500, cards [1,2] and money 30 begin it as "1500 [1,2] 30".
    static const std::pair<const char*, Kind> parts[] = {
        {"rate", Kind::number},      {"card", Kind::list},          {"money", Kind::number},
        {"apple", Kind::number},     {"win_cpu", Kind::list},       {"battle_rate", Kind::list},
        {"battle_free", Kind::list}, {"battle_friend", Kind::list}, {"present_id", Kind::number},
        {"archive", Kind::list},
    };
    // A summary with a value missing or malformed would replace the server's good copy with a bad one,
    // and a data transfer would then carry the damage to the next device: no summary instead.
    SaveSummary summary;
    for (const auto& [key, kind] : parts) {
        const std::optional<json> value = save_store::load_data(key);
        if (!value) {
            // Assigning the whole struct also discards the parts joined so far, which keeps the
            // text empty whenever an error is set.
            summary = {"", std::string("the save has no ") + key};
            return summary;
        }
        const std::optional<std::string> text = kind == Kind::number ? integer_text(*value) : number_list_text(*value);
        if (!text) {
            summary = {"", std::string("the saved ") + key +
                               (kind == Kind::number ? " is not a number" : " is not a list of numbers")};
            return summary;
        }
        if (!summary.text.empty()) summary.text += ' ';
        summary.text += *text;
    }
    return summary;
}

// Checked by onDeactivate() only; upload_my_data() does not ask again, so another caller has to do
// so itself.
bool upload_due() {
    return save_store::has_save() && S_d::battle_mode() <= 0 && !S_d::debug();
}

void upload_my_data() {
    Service& s = service();
    if (S_d::domain().empty()) {
        S_d::add_trace("upload skipped: no game server address");
        return;
    }
    // A client exists only after start(), which sets the random source too; this check is
    // therefore also what allows s.random to be dereferenced below.
    platform::HttpClient* http = UploadService::client();
    if (!http) {
        S_d::add_trace("upload skipped: no HTTP service");
        return;
    }
    const SaveSummary summary = save_summary();
    if (!summary.ok()) {
        S_d::add_trace("upload skipped: " + summary.error);
        return;
    }
    const std::optional<json> id = save_store::load_data("id");
    // The type is tested before the read because get<std::string>() throws on a value of another
    // kind.
    if (!id || !id->is_string() || id->get<std::string>().empty()) {
        S_d::add_trace("upload skipped: the save has no id");
        return;
    }
    const std::optional<json> name = save_store::load_data("player_name");

    std::string why;
    const auto all = scrambled_field(summary.text, *s.random, &why);
    const auto scrambled_id = scrambled_field(id->get<std::string>(), *s.random, &why);
    if (!all || !scrambled_id) {
        S_d::add_trace("upload skipped: " + why);
        return;
    }
    // Only the summary and the ID are required. A missing or non-text name is sent as an empty
    // field and does not stop the upload.
    platform::FormFields fields = {
        {"all", *all},
        {"id", *scrambled_id},
        {"name", name && name->is_string() ? name->get<std::string>() : std::string()},
    };
    add_token(fields);
    http->post_form("upload.php", std::move(fields), [](platform::HttpReply reply) {
        if (!reply.ok) S_d::add_trace("upload failed: " + reply.error);
    });
}

void onDeactivate() {
    // 1.
    if (const auto& sound = S_d::sound_managers()) {
        sound->muteAll(true);
        sound->setGlobalVolume(0);
    }
    // 2.
    set_battle_active(false);
    // 3.
    if (upload_due()) upload_my_data();
    // 4. A desktop program keeps running in the background without asking.
}

void onActivate() {
    if (const auto& sound = S_d::sound_managers()) {
        sound->muteAll(false);
        // Full volume is set outright, not restored from an earlier value, so a different global
        // volume would be lost by switching away and back.
        sound->setGlobalVolume(1);
    }
    set_battle_active(true);
    // The desktop's frame loop never stopped, so there is no request to withdraw and nothing to restart:
    // the next frame renders as usual.
}

void UploadService::start(platform::MainQueue& queue, std::unique_ptr<platform::RandomSource> random,
                          platform::HttpOptions options) {
    // Ends an earlier run first, waiting up to the default grace, so that no client stays bound to
    // the previous queue.
    stop();
    Service& s = service();
    s.queue = &queue;
    s.random = random ? std::move(random) : std::make_unique<platform::SystemRandomSource>();
    s.options = options;
}

void UploadService::stop(std::chrono::milliseconds grace) {
    Service& s = service();
    // The wait needs a living client, and the client was built on the queue, so it goes before the
    // queue pointer is cleared. Without a client there is nothing to wait for, so a call before
    // start() or a second one does no harm.
    if (s.http) s.http->wait_idle(grace);
    s.http.reset();
    s.queue = nullptr;
    s.random.reset();
}

platform::HttpClient* UploadService::client() {
    Service& s = service();
    if (!s.queue) return nullptr;
    // A changed domain replaces the client, which invalidates pointers returned earlier; fetch it
    // anew for each use.
    if (!s.http || s.http->base_url() != S_d::domain())
        s.http = std::make_unique<platform::HttpClient>(S_d::domain(), *s.queue, s.options);
    return s.http.get();
}

void set_battle_active_sink(std::function<void(bool)> sink) {
    battle_active_sink() = std::move(sink);
}

}  // namespace app
