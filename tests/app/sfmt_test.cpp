/*
 * Pins the generator's number streams word by word, so that a change in seeding, block recursion
 * or scaling shows up as a different value. The recursion is checked apart from the seeding by
 * loading a state built here with the published seeding, while the class's own seeding has its own
 * expected streams. Many tests run a twin with the same seed and compute the expected result from
 * the twin's raw words. Both must then use up the same number of words, or they drift apart.
 */
#include "app/sfmt.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace app {
namespace {

// Advances g by n words. The cast turns negative signed words into the unsigned form in which the
// expected streams are written.
std::vector<std::uint32_t> draw_words(Sfmt& g, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint32_t>(g.nextMt()));
    return out;
}

// The published seeding (exact 32-bit recurrence plus period certification), used
// to check the block recursion on its own against the published reference stream.
Sfmt::State published_seeding(std::uint32_t seed) {
    Sfmt::State st{};
    std::uint32_t prev = seed;
    st[0] = static_cast<std::int32_t>(prev);
    for (std::uint32_t i = 1; i < Sfmt::k_words; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which the recurrence relies on. From seed 0 it
        // gives 1, then 1812433253 * 1 + 2 = 1812433255.
        prev = 1812433253U * (prev ^ (prev >> 30)) + i;
        st[i] = static_cast<std::int32_t>(prev);
    }
    constexpr std::uint32_t parity[4] = {0x00000001U, 0x00000000U, 0x00000000U, 0x13c9e684U};
    std::uint32_t inner = 0;
    for (int i = 0; i < 4; ++i) inner ^= static_cast<std::uint32_t>(st[i]) & parity[i];
    // Folds the 32 masked bits by halves until bit 0 holds the XOR of them all. If that is 0,
    // flipping bit 0 of word 0, which the mask includes, makes the parity odd.
    for (int s = 16; s > 0; s >>= 1) inner ^= inner >> s;
    if ((inner & 1U) == 0) st[0] ^= 1;
    return st;
}

// Word 3 shows the rounding: the product is about 3.3e18, where neighbouring doubles lie 512
// apart, so the low 32 bits land on 1900727296, a multiple of 512.
TEST(Sfmt, SeedingRoundsInDoublesAndSkipsCertification) {
    const Sfmt g(0);
    EXPECT_EQ(g.word(0), 0);
    EXPECT_EQ(g.word(1), 1);
    EXPECT_EQ(g.word(2), 1812433255);
    // The exact integer recurrence would give 1900727105 here.
    EXPECT_EQ(g.word(3), 1900727296);
    // Every word of the block counts as used, so the first draw regenerates before it returns
    // anything.
    EXPECT_EQ(g.index(), 624);
}

struct StreamCase {
    std::int32_t seed;
    std::vector<std::uint32_t> first;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StreamCase.
void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << "seed " << c.seed;
}

class SfmtStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(SfmtStream, FirstOutputsMatchThePeersStream) {
    Sfmt g(GetParam().seed);
    EXPECT_EQ(draw_words(g, static_cast<int>(GetParam().first.size())), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, SfmtStream,
    ::testing::Values(StreamCase{0, {948154953U, 1752544127U, 1393124189U, 2132553192U, 3325858914U}},
                      StreamCase{1234, {2853730769U, 441030491U, 3383344038U, 2114183388U, 1347213598U}}));

TEST(Sfmt, RecursionAloneGivesThePublishedReferenceStream) {
    // from_state bypasses the class's own seeding. The same seed 1234 gives another stream in the
    // vectors above.
    Sfmt g = Sfmt::from_state(published_seeding(1234));
    EXPECT_EQ(draw_words(g, 5),
              (std::vector<std::uint32_t>{3440181298U, 1564997079U, 1510669302U, 2930277156U, 1452439940U}));
}

TEST(Sfmt, NextIntSequenceForSeedZero) {
    Sfmt g(0);
    std::vector<int> got;
    for (int i = 0; i < 10; ++i) got.push_back(g.nextInt(25));
    // Each value is the word scaled by 25 / 2^32: the first word, 948154953, gives 5.52 and so 5.
    EXPECT_EQ(got, (std::vector<int>{5, 10, 8, 12, 19, 10, 14, 24, 13, 6}));
}

TEST(Sfmt, RegeneratesOnFirstDrawAndAfterEvery624) {
    Sfmt g(77);
    g.nextMt();
    EXPECT_EQ(g.index(), 1);
    for (int i = 2; i <= 624; ++i) g.nextMt();
    EXPECT_EQ(g.index(), 624);  // draws 2 to 624 did not regenerate

    // A copy has its own state, so regenerating the twin leaves g at the end of its block.
    Sfmt twin = g;
    twin.genRandAll();
    EXPECT_EQ(g.nextMt(), twin.word(0));  // draw 625 is word 0 of a fresh regeneration
    EXPECT_EQ(g.index(), 1);
}

TEST(Sfmt, NegativeWordIsUsedUnsignedByNextInt) {
    Sfmt a(0), b(0);
    for (int i = 0; i < 4; ++i) a.nextMt(), b.nextMt();
    EXPECT_LT(a.nextMt(), 0);  // 3325858914 as a signed word
    // 3325858914 * 25 / 2^32 is 19.36. Read as the signed word -969108382 it would give a negative
    // number.
    EXPECT_EQ(b.nextInt(25), 19);
}

TEST(Sfmt, NextIntOfZeroAndOneConsumeOneWordEach) {
    Sfmt g(5), twin(5);
    EXPECT_EQ(g.nextInt(0), 0);
    EXPECT_EQ(g.nextInt(1), 0);
    // The two skipped words stand for the two nextInt calls, which draw even though their result
    // is fixed.
    twin.nextMt();
    twin.nextMt();
    EXPECT_EQ(g.nextMt(), twin.nextMt());
}

TEST(Sfmt, NextIntIsTheIntegerScaleForSmallBounds) {
    // Up to 2^21 the product with a 32-bit word stays below 2^53, so a double holds it exactly and
    // agrees with the integer form.
    for (std::int32_t n : {1, 2, 3, 7, 25, 40, 1000, 1 << 21}) {
        Sfmt g(n), twin(n);
        for (int i = 0; i < 2000; ++i) {
            const auto u = static_cast<std::uint64_t>(static_cast<std::uint32_t>(twin.nextMt()));
            const auto expected = static_cast<std::int32_t>((static_cast<std::uint64_t>(n) * u) >> 32);
            ASSERT_EQ(g.nextInt(n), expected) << "n=" << n << " draw " << i;
        }
    }
}

TEST(Sfmt, NextUnifTakesTheSecondWordAsHighBits) {
    Sfmt g(42), twin(42);
    for (int i = 0; i < 700; ++i) {  // crosses a regeneration
        const auto lo = static_cast<std::uint32_t>(twin.nextMt()) >> 11;
        const auto hi = static_cast<std::uint32_t>(twin.nextMt());
        // The first word gives the low 21 bits and the second the high 32, together 53 bits over
        // 2^53. The largest result is therefore just below 1. Two words go into each number, so
        // 700 numbers use 1400 words.
        const double expected = (static_cast<double>(hi) * 2097152.0 + lo) / 9007199254740992.0;
        const double got = g.nextUnif();
        ASSERT_EQ(got, expected);
        ASSERT_GE(got, 0.0);
        ASSERT_LT(got, 1.0);
    }
}

TEST(Sfmt, InitMtRestartsTheStream) {
    Sfmt g(9);
    const auto first = draw_words(g, 3);
    g.initMt(9);
    EXPECT_EQ(draw_words(g, 3), first);
}

}  // namespace
}  // namespace app
