/*
 * Checks the Base64 coder, the keyed cipher on top of it and the scrambled fields built from both.
 * The tests go in that order, since a scrambled field can only be read back if the two lower
 * layers undo themselves. Random signs come from a source passed in by the test, either seeded or
 * scripted, so every run sees the same fields. Lengths and sign positions are checked as well as
 * round trips, because a matching pair of faults in writer and reader would pass a round trip
 * alone.
 */
#include "app/base645.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/random_source.hpp"

namespace app {
namespace {

// Hands out fixed values so each drawn sign is known.
class ScriptedSource final : public platform::RandomSource {
public:
    // The list must hold at least one value, since next_double takes its index modulo the size.
    explicit ScriptedSource(std::vector<double> values) : values_(std::move(values)) {}
    // Starts again from the first value once the list is used up.
    double next_double() override { return values_[next_++ % values_.size()]; }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

struct Base64Case {
    std::string plain;
    std::string encoded;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in place of
// a dump of its bytes.
void PrintTo(const Base64Case& c, std::ostream* os) {
    *os << '"' << c.encoded << '"';
}

class Base645Base64 : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base645Base64, EncodesAndDecodesAsStandardBase64) {
    EXPECT_EQ(Base645::encode(GetParam().plain), GetParam().encoded);
    EXPECT_EQ(Base645::decode(GetParam().encoded), GetParam().plain);
}

// The cases cover groups ending with no, one and two pads. The string with a NUL gives its length
// because a bare literal would stop there: ff fe 00 splits into the six-bit values 63, 63, 56, 0,
// written "//4A".
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base645Base64,
                         ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                                           Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                                           Base64Case{"foobar", "Zm9vYmFy"},
                                           Base64Case{std::string("\xff\xfe\x00", 3), "//4A"},
                                           Base64Case{"\xe3\x81\x82", "44GC"}));

// The lenient decoder gives a result for broken groups instead of refusing them. Most checks pin
// only the size or the sound beginning, so the value read from a broken group is left open.
TEST(Base645, DecodeOfMalformedTextStaysInBounds) {
    // Replies are outside input; none of these may read past the text.
    EXPECT_EQ(Base645::decode("Zg").size(), 1U);
    EXPECT_EQ(Base645::decode("Z").size(), 1U);
    EXPECT_EQ(Base645::decode("@@@@").size(), 3U);
    EXPECT_EQ(Base645::decode("Zm9vY").substr(0, 3), "foo");
}

// The strict mode takes exactly what encode writes and nothing else: every other text is refused
// instead of read as something near it.
TEST(Base645, StrictDecodeTakesOnlyWhatEncodeWrites) {
    for (const auto& [plain, encoded] :
         {std::pair{"", ""}, std::pair{"f", "Zg=="}, std::pair{"fo", "Zm8="}, std::pair{"foobar", "Zm9vYmFy"}})
        EXPECT_EQ(Base645::decode_strict(encoded), plain) << encoded;
    // The string grows by one byte a turn, from 255 down to 0, so lengths 1 to 256 meet all three
    // padding cases and every byte value passes through both directions.
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += char(255 - i);
        ASSERT_EQ(Base645::decode_strict(Base645::encode(bytes)), bytes) << i;
    }
    struct Refused {
        const char* text;
        const char* why;
    };
    // Each text breaks one rule of the strict form. In "Zh==" the sign h is 33, binary 100001, of
    // which only the top two bits belong to the byte; the low four must be zero, as in g, which is
    // 32. In "Zm9=" the 9 is 61, binary 111101, and its low two bits must be zero, as in 8, which
    // is 60.
    const Refused refused[] = {
        {"Zg", "not whole groups of four"},
        {"Zm9vY", "not whole groups of four"},
        {"Zh==", "bits set below the last byte, before two pads"},
        {"Zm9=", "bits set below the last byte, before one pad"},
        {"Zg==Zg==", "pads before the end"},
        {"Z===", "three pads"},
        {"====", "only pads"},
        {"Zg=A", "a pad followed by a sign"},
        {"=m9v", "a pad first"},
        {"Zm9v\n", "a line break"},
        {"Zm 9v", "a space"},
        {"Zm-_", "the URL-safe alphabet"},
        {"Zm9v\xc3\xa9", "a byte outside the alphabet"},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(Base645::decode_strict(r.text), std::nullopt) << r.why;
        // The lenient decoder still reads something from each of them, as replies need.
        (void)Base645::decode(r.text);
    }
}

TEST(Base645, KeyCharacterForPositionIsShiftedByOne) {
    // Key "abc": positions 0..4 use key characters 2, 0, 1, 2, 0.
    const std::string cipher = Base645::decode(Base645::encrypt("AAAAA", "abc"));
    // Stops the test here on a wrong size, because the loop below indexes five characters.
    ASSERT_EQ(cipher.size(), 5U);
    // The cipher adds the key character to the text byte: the first is 65 + 99 = 164. The cast to
    // unsigned char below matters because 164 would be negative where plain char is signed.
    const int expected[] = {'A' + 'c', 'A' + 'a', 'A' + 'b', 'A' + 'c', 'A' + 'a'};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(static_cast<unsigned char>(cipher[i]), expected[i]) << i;
}

TEST(Base645, DecryptUndoesEncrypt) {
    const std::vector<std::string> texts = {"", "a", "ABC123 0 -5 -5 pass 1234567", "[[1,2],[0,0]] 1500 {\"x\":\"y\"}",
                                            "\xe3\x83\x95\xe3\x82\xa1"};
    // The key of tildes pushes sums past one byte: the first byte of the last text is 227, and
    // with 126 added it makes 353. Encrypt and decrypt must wrap such sums the same way.
    const std::vector<std::string> keys = {"k", "key7", "Zz9~~~~~~~~~~~~~~~~~~~"};
    for (const auto& key : keys)
        for (const auto& text : texts) EXPECT_EQ(Base645::decrypt(Base645::encrypt(text, key), key), text) << key;
}

TEST(Base645, WrongKeyDoesNotReadBack) {
    // Only a different text is required, not a refusal. The first character shows why it differs:
    // position 0 uses the last key character, so 115 + 101 - 111 = 105 turns "s" into "i".
    EXPECT_NE(Base645::decrypt(Base645::encrypt("secret 42", "one"), "two"), "secret 42");
}

// An empty key has no character to add, so encrypt comes down to encode and decrypt to decode. The
// scripted test at the end relies on this to look inside a field without a key.
TEST(Base645, EmptyKeyLeavesTheTextUnciphered) {
    EXPECT_EQ(Base645::encrypt("abc", ""), Base645::encode("abc"));
    EXPECT_EQ(Base645::decrypt(Base645::encode("abc"), ""), "abc");
}

// A text length and a marker, which together settle the size of a scrambled field.
struct LengthCase {
    std::size_t text_length;
    std::string marker;
};
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.text_length << " chars, marker \"" << c.marker << '"';
}

class Base645Length : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Base645Length, FieldLengthFollowsTheRule) {
    platform::SeededRandomSource random(7);
    const auto& [n, marker] = GetParam();
    const std::size_t m = marker.size();
    const std::string field = Base645::encrypts(std::string(n, 'x'), "key", marker, random);
    // In clear stand two signs and the marker; the Base64 part holds two more signs, the marker
    // again and the text. Adding 2 before dividing by 3 rounds up to whole groups: text 2 and
    // marker "abc" make 7 bytes, 3 groups, 12 signs, and 17 with the 5 in front.
    EXPECT_EQ(field.size(), 2 + m + 4 * ((2 + m + n + 2) / 3));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Base645Length,
                         ::testing::Values(LengthCase{10, "M"}, LengthCase{0, "M"}, LengthCase{0, ""},
                                           LengthCase{1, "abc"}, LengthCase{2, "abc"}, LengthCase{100, "mark"}));

TEST(Base645, TenCharactersWithOneCharacterMarkerMakeTwentyThree) {
    platform::SeededRandomSource random(1);
    EXPECT_EQ(Base645::encrypts("0123456789", "key", "M", random).size(), 23U);
}

TEST(Base645, ScrambledFieldReadsBackAndDiffersBetweenCalls) {
    platform::SeededRandomSource random(2024);
    const std::string text = "AB12CD 3 -5 -5 all uuid";
    const std::string first = Base645::encrypts(text, "k3y", "Qx", random);
    const std::string second = Base645::encrypts(text, "k3y", "Qx", random);
    // Both calls draw from the same advancing source, so the signs differ though text, key and
    // marker are equal. The fixed seed makes this outcome the same on every run.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.substr(2, 2), "Qx");
    EXPECT_EQ(read_scrambled(first, "k3y", "Qx"), text);
    EXPECT_EQ(read_scrambled(second, "k3y", "Qx"), text);

    platform::SeededRandomSource again(2024);
    EXPECT_EQ(Base645::encrypts(text, "k3y", "Qx", again), first);  // the seeded source repeats
}

// The marker inside the ciphered part is what exposes a wrong key, since the cipher itself accepts
// any. A field too short to hold its signs and marker must give nullopt as well, not an
// out-of-range read.
TEST(Base645, ReadScrambledRefusesWrongKeyAndShortFields) {
    platform::SeededRandomSource random(3);
    const std::string field = Base645::encrypts("hello", "right", "MK", random);
    EXPECT_EQ(read_scrambled(field, "wrong", "MK"), std::nullopt);
    EXPECT_EQ(read_scrambled(field, "right", "XY"), std::nullopt);
    EXPECT_EQ(read_scrambled("ab", "right", "MK"), std::nullopt);
    EXPECT_EQ(read_scrambled("", "right", "MK"), std::nullopt);
}

TEST(Base645, RandomSignsCoverTheWholeAlphabetIncludingPad) {
    // Values k/65 pick sign k; a value just below 1 picks "=".
    ScriptedSource random({0.0, 64.5 / 65.0, 26.5 / 65.0, 0.9999999999});
    const std::string field = Base645::encrypts("", "", "", random);
    // substr(2) below throws on a field shorter than two characters, so the size is settled first.
    ASSERT_GE(field.size(), 2U);
    EXPECT_EQ(field.substr(0, 2), "a=");  // the outer signs are drawn after the inner ones
    // With an empty marker the Base64 part starts right after the two outer signs, and with an
    // empty key it decodes straight to the inner ones.
    const std::string inner = Base645::decode(field.substr(2));
    EXPECT_EQ(inner, "A=");
}

}  // namespace
}  // namespace app
