#include "app/sfmt.hpp"

namespace app {
namespace {

constexpr int k_blocks = Sfmt::k_words / 4;
constexpr int k_pos1 = 122;
constexpr int k_sl1 = 18;
constexpr int k_sr1 = 11;
constexpr std::uint32_t k_mask[4] = {0xdfffffefU, 0xddfecb7fU, 0xbffaffffU, 0xbffffff6U};

// r = a ^ (a << 8 bits as 128) ^ ((b >> SR1) & mask) ^ (c >> 8 bits as 128) ^ (d << SL1).
// a and r are the same block, so every word of a is read before any is written.
inline void do_recursion(std::uint32_t* a, const std::uint32_t* b, const std::uint32_t* c, const std::uint32_t* d) {
    const std::uint32_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
    const std::uint32_t c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3];
    a[3] = a3 ^ ((a3 << 8) | (a2 >> 24)) ^ ((b[3] >> k_sr1) & k_mask[3]) ^ (c3 >> 8) ^ (d[3] << k_sl1);
    a[2] = a2 ^ ((a2 << 8) | (a1 >> 24)) ^ ((b[2] >> k_sr1) & k_mask[2]) ^ ((c2 >> 8) | (c3 << 24)) ^ (d[2] << k_sl1);
    a[1] = a1 ^ ((a1 << 8) | (a0 >> 24)) ^ ((b[1] >> k_sr1) & k_mask[1]) ^ ((c1 >> 8) | (c2 << 24)) ^ (d[1] << k_sl1);
    a[0] = a0 ^ (a0 << 8) ^ ((b[0] >> k_sr1) & k_mask[0]) ^ ((c0 >> 8) | (c1 << 24)) ^ (d[0] << k_sl1);
}

}  // namespace

Sfmt::Sfmt(std::int32_t seed) {
    initMt(seed);
}

Sfmt Sfmt::from_state(const State& words) {
    Sfmt g;
    for (int i = 0; i < k_words; ++i)
        g.x_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(words[static_cast<std::size_t>(i)]);
    g.index_ = k_words;
    return g;
}

void Sfmt::initMt(std::int32_t seed) {
    // The multiplication runs in doubles, not in 32-bit integers: once the product
    // passes 2^53 low bits are rounded away, and the stream depends on exactly that.
    // No period certification follows; the words are used as seeded.
    std::int32_t s = seed;
    for (int i = 0; i < k_words; ++i) {
        const std::int32_t v = s ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(s) >> 30);
        const double p = 1812433253.0 * static_cast<double>(v);
        const double q = p + static_cast<double>(i);
        // |q| < 2^62, so the conversion is exact; the low 32 bits are the word.
        s = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(q)));
        x_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(s);
    }
    index_ = k_words;
}

void Sfmt::genRandAll() {
    std::uint32_t* w = x_.data();
    const std::uint32_t* c = w + 4 * (k_blocks - 2);
    const std::uint32_t* d = w + 4 * (k_blocks - 1);
    int k = 0;
    for (; k < k_blocks - k_pos1; ++k) {
        do_recursion(w + 4 * k, w + 4 * (k + k_pos1), c, d);
        c = d;
        d = w + 4 * k;
    }
    for (; k < k_blocks; ++k) {
        do_recursion(w + 4 * k, w + 4 * (k + k_pos1 - k_blocks), c, d);
        c = d;
        d = w + 4 * k;
    }
    index_ = 0;
}

std::int32_t Sfmt::nextMt() {
    if (index_ >= k_words) genRandAll();
    return static_cast<std::int32_t>(x_[static_cast<std::size_t>(index_++)]);
}

std::int32_t Sfmt::nextInt(std::int32_t n) {
    const auto u = static_cast<std::uint32_t>(nextMt());
    // Scaled in doubles and truncated, as the peer does; for n up to 2^21 this is
    // floor(n * u / 2^32). |r| < |n|, so the conversion cannot overflow.
    const double r = (static_cast<double>(n) * 0x1p-32) * static_cast<double>(u);
    return static_cast<std::int32_t>(r);
}

double Sfmt::nextUnif() {
    const std::uint32_t a = static_cast<std::uint32_t>(nextMt()) >> 11;
    const std::uint32_t b = static_cast<std::uint32_t>(nextMt());
    return (static_cast<double>(b) * 2097152.0 + static_cast<double>(a)) * 0x1p-53;
}

}  // namespace app
