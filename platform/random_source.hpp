#pragma once
// The platform's general random numbers: only for what stays on one client (seat
// and seed choice, scrambler signs, cosmetic offsets). Rules never draw from here.
#include <cstdint>
#include <random>

namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double next_double() = 0;
};

// Differently seeded on every run.
class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource();
    double next_double() override;

private:
    std::mt19937_64 engine_;
};

// Repeats its sequence for a given seed; for tests and tools.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : engine_(seed) {}
    double next_double() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
