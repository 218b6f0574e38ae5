#include "platform/random_source.hpp"

#include <chrono>

namespace platform {
namespace {

// The top 53 bits give every double of the form k / 2^53, so 1.0 is never reached.
double to_unit(std::uint64_t bits) {
    return static_cast<double>(bits >> 11) * 0x1p-53;
}

std::uint64_t fresh_seed() {
    std::random_device device;
    // random_device may be deterministic on some platforms; the clock keeps runs apart.
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t hi = device();
    const std::uint64_t lo = device();
    return ((hi << 32) | lo) ^ (now * 0x9e3779b97f4a7c15ULL);
}

}  // namespace

SystemRandomSource::SystemRandomSource() : engine_(fresh_seed()) {}

double SystemRandomSource::next_double() {
    return to_unit(engine_());
}

double SeededRandomSource::next_double() {
    return to_unit(engine_());
}

}  // namespace platform
