#pragma once
// The game-logic generator: SFMT-19937 regeneration behind a seeding of its own.
// Stored replays and the peer's client reproduce its exact stream, so every
// operation here is bit-exact, including the seeding's double-precision rounding.
#include <array>
#include <cstdint>

namespace app {

class Sfmt {
public:
    static constexpr int k_words = 624;
    using State = std::array<std::int32_t, k_words>;

    explicit Sfmt(std::int32_t seed);

    // A generator whose state is given word by word (index at 624, so the first
    // draw regenerates). Lets a caller run the block recursion from any seeding.
    static Sfmt from_state(const State& words);

    void initMt(std::int32_t seed);
    void genRandAll();

    std::int32_t nextMt();
    // 0 to n - 1 for n >= 1, 0 for n == 0; always consumes exactly one word.
    std::int32_t nextInt(std::int32_t n);
    // [0, 1) from two words, the second forming the high bits.
    double nextUnif();

    std::int32_t word(int i) const { return static_cast<std::int32_t>(x_[static_cast<std::size_t>(i)]); }
    std::int32_t index() const { return index_; }

private:
    Sfmt() = default;

    // Kept as unsigned bit patterns: the recursion needs logical shifts.
    std::array<std::uint32_t, k_words> x_{};
    std::int32_t index_ = k_words;
};

}  // namespace app
