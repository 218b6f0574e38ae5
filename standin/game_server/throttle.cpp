/*
 * Decides from a stored time stamp and the caller's now whether a key may act, with no timers:
 * balances and waits are worked out when a key is next seen. Both classes guard their table with a
 * mutex, and make_room runs under that lock just before a new key goes in. A caller of Backoff
 * asks may_try first and then reports the outcome through failed or succeeded, since may_try
 * records nothing.
 */
#include "standin/game_server/throttle.hpp"

#include <algorithm>

namespace standin {

RateLimit::RateLimit(double burst, double per_second, std::size_t max_keys)
    : burst_(burst), per_second_(per_second), max_keys_(std::max<std::size_t>(max_keys, 1)) {}

bool RateLimit::take(const std::string& key, ThrottleClock::time_point now) {
    if (burst_ <= 0) return true;
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        make_room(now);
        it = buckets_.emplace(key, Bucket{burst_, now}).first;
    }
    Bucket& b = it->second;
    // An emptied bucket at 0.5 tokens a second holds 2 after 4 seconds. A clock that steps back
    // adds nothing, and the stamp stays at the latest time seen so that no span is credited twice.
    const double seconds = std::chrono::duration<double>(now - b.at).count();
    if (seconds > 0) b.tokens = std::min(burst_, b.tokens + seconds * per_second_);
    b.at = std::max(b.at, now);
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

void RateLimit::make_room(ThrottleClock::time_point now) {
    if (buckets_.size() < max_keys_) return;
    // Full buckets say nothing a new one would not: drop them first, then anything.
    std::erase_if(buckets_, [&](const auto& kv) {
        return kv.second.tokens + std::chrono::duration<double>(now - kv.second.at).count() * per_second_ >= burst_;
    });
    while (buckets_.size() >= max_keys_) buckets_.erase(buckets_.begin());
}

Backoff::Backoff(int free_failures, std::chrono::seconds first, std::chrono::seconds longest, std::size_t max_keys)
    : free_failures_(free_failures), first_(first), longest_(longest), max_keys_(std::max<std::size_t>(max_keys, 1)) {}

bool Backoff::may_try(const std::string& key, ThrottleClock::time_point now) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    return it == entries_.end() || now >= it->second.wait_until;
}

void Backoff::failed(const std::string& key, ThrottleClock::time_point now) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        make_room(now);
        it = entries_.emplace(key, Entry{}).first;
    }
    Entry& e = it->second;
    if (now - e.last > longest_) e.failures = 0;
    e.last = now;
    ++e.failures;
    if (e.failures <= free_failures_) return;
    // With 3 free failures and a first wait of 5 seconds, the fourth failure waits 5, the fifth 10
    // and the sixth 20, until longest_ caps it.
    const int doublings = std::min(e.failures - free_failures_ - 1, 30);
    const auto wait = std::min<ThrottleClock::duration>(longest_, first_ * (std::int64_t{1} << doublings));
    e.wait_until = now + wait;
}

void Backoff::succeeded(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
}

void Backoff::make_room(ThrottleClock::time_point now) {
    if (entries_.size() < max_keys_) return;
    // A wait is at most longest_, counted from the last failure, so this pass drops no key that is
    // still waiting.
    std::erase_if(entries_, [&](const auto& kv) { return now - kv.second.last > longest_; });
    while (entries_.size() >= max_keys_) entries_.erase(entries_.begin());
}

}  // namespace standin
