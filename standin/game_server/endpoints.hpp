#pragma once
// The game server's endpoints as plain functions of a form: each reads and checks its fields, talks to
// Storage, and returns the URL-encoded variables the game reads. Nothing here knows HTTP.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http.hpp"
#include "standin/game_server/fields.hpp"
#include "standin/game_server/seed.hpp"
#include "standin/game_server/storage.hpp"
#include "standin/game_server/throttle.hpp"

namespace standin {

// The game's request scrambler with the deployment's key and marker (configuration rows 7 and 13).
struct Scrambler {
    std::string key;
    std::string marker;
    // The plain text of a scrambled field; nullopt when its markers are not there (garbage, another key).
    std::optional<std::string> read(std::string_view field) const;
    // The data transfer's reply: the cipher and Base64 without prefix, as the game's decrypt undoes it.
    std::string encrypt(std::string_view text) const;
};

struct Reply {
    int status = 200;
    platform::FormFields vars;
};

// Who sent a request, as the HTTP front saw it.
struct Caller {
    std::string address;
};

// What one client may ask of the costly or guessable endpoints.
struct EndpointLimits {
    // New accounts per address and hour, in bursts of as many; 0: no limit.
    int registrations_per_hour = 30;
    // Wrong passwords at the data transfer before each further one makes the caller wait (first_wait,
    // doubling up to longest_wait): per account, and per address over every account it tries.
    int account_free_failures = 3;
    int address_free_failures = 10;
    std::chrono::seconds first_wait{2};
    std::chrono::seconds longest_wait{900};
    // replay.php per address: a burst, then so many a second; a burst of 0: no limit.
    int replay_burst = 20;
    double replays_per_second = 2;
};

// Limits of the replies.
inline constexpr std::size_t kRankingRows = 15;  // the ranking board's rows
inline constexpr std::size_t kReplayRows = 10;   // stored battles of one name handed back
// How long a player's realtime credential from a login holds: the game logs in once a start, and a week
// outlasts any sitting, while a credential that leaked stops working by then.
inline constexpr std::chrono::seconds kRealtimeLifetime{7 * 24 * 3600};

class Endpoints {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    Endpoints(Storage& storage, Seed seed, Scrambler scrambler, Clock clock = std::chrono::system_clock::now,
              EndpointLimits limits = {});

    // The endpoint of a request path ("/login.php"); nullopt for a path the server does not answer.
    std::optional<Reply> handle(std::string_view path, const Form& form, const Caller& caller = {});

    Reply login(const Form& form, const Caller& caller);
    Reply data_move(const Form& form, const Caller& caller);
    Reply upload(const Form& form, const Caller& caller);
    Reply battle(const Form& form, const Caller& caller);
    Reply set_ranking(const Form& form, const Caller& caller);
    Reply ranking(const Form& form, const Caller& caller);
    Reply replay(const Form& form, const Caller& caller);
    Reply purchase(const Form& form, const Caller& caller);

    const Seed& seed() const { return seed_; }

private:
    // "YYYY-MM-DDTHH:MM:SS" and "YYYY-MM-DD" of the server's local time now.
    std::string times() const;
    std::string today() const;
    void add_login_lists(Reply& reply, const std::string& id, std::int64_t news_id, std::int64_t present_id) const;
    // The seed's version row as player `id` gets it: the realtime key and secret made for it alone.
    ReplyRow version_row(const std::string& id) const;

    Storage& storage_;
    Seed seed_;
    Scrambler scrambler_;
    Clock clock_;
    RateLimit registrations_;
    Backoff account_failures_, address_failures_;
    RateLimit replays_;
};

// The reply's text: variables URL-encoded, as the game's reply reader takes them.
std::string encode_reply(const Reply& reply);

}  // namespace standin
