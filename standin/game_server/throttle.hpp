#pragma once
// Limits per key (a client's address, an account) on what is costly or guessable: a rate with bursts, and a
// wait after failures that doubles. Both keep a bounded table, so that a client making up keys cannot grow
// the server's memory; every call is safe from many threads.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace standin {

using ThrottleClock = std::chrono::system_clock;

// A token bucket per key: `burst` at once, then `per_second`. A burst of 0 lets everything through.
class RateLimit {
public:
    RateLimit(double burst, double per_second, std::size_t max_keys = 100000);
    // Takes one token; false (nothing taken) when the key has none left.
    bool take(const std::string& key, ThrottleClock::time_point now);

private:
    struct Bucket {
        double tokens;
        ThrottleClock::time_point at;
    };
    void make_room(ThrottleClock::time_point now);

    double burst_, per_second_;
    std::size_t max_keys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

// After `free_failures` failures in a row, each further failure makes the key wait: `first`, then twice as
// long each time, at most `longest`. A key quiet for `longest` is forgotten; a success forgets it at once.
class Backoff {
public:
    Backoff(int free_failures, std::chrono::seconds first, std::chrono::seconds longest, std::size_t max_keys = 100000);
    bool may_try(const std::string& key, ThrottleClock::time_point now);
    void failed(const std::string& key, ThrottleClock::time_point now);
    void succeeded(const std::string& key);

private:
    struct Entry {
        int failures = 0;
        ThrottleClock::time_point last{}, wait_until{};
    };
    void make_room(ThrottleClock::time_point now);

    int free_failures_;
    std::chrono::seconds first_, longest_;
    std::size_t max_keys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace standin
