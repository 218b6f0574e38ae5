/*
 * Writes short sounds with write_wav into a temporary folder and reads the file back as raw bytes,
 * checking header fields and samples at fixed offsets; a rate of zero must be refused.
 */
#include "tools/assetgen/sound_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/tools/temp_folder.hpp"

namespace assetgen {
namespace {

std::uint32_t u32_at(const std::string& b, std::size_t at) {
    // Without the cast to unsigned char, a byte of 0x80 or more could sign-extend and set the
    // higher bits.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

TEST(SoundFile, WavHeaderDescribesMonoPcmAndItsLength) {
    const assetgen_test::TempFolder folder("wav");
    const std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32768};
    ASSERT_TRUE(write_wav(samples, 22050, folder.path() / "beep.wav").ok());
    std::ifstream in(folder.path() / "beep.wav", std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Five samples of two bytes follow the 44-byte header. Stopping here on a mismatch keeps the
    // indexing below in range.
    ASSERT_EQ(b.size(), 44U + 10U);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // Counts what follows the first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(u32_at(b, 4), 36U + 10U);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32_at(b, 24), 22050U);
    EXPECT_EQ(u32_at(b, 28), 44100U);  // bytes per second
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(u32_at(b, 40), 10U);
    // Sample 3 starts at 44 + 3 * 2 = 50, low byte first.
    EXPECT_EQ(static_cast<unsigned char>(b[50]), 0xFF);  // 32767 little-endian
    EXPECT_EQ(static_cast<unsigned char>(b[51]), 0x7F);
    EXPECT_EQ(static_cast<unsigned char>(b[53]), 0x80);  // -32768
}

TEST(SoundFile, RefusesABadRate) {
    const assetgen_test::TempFolder folder("wav_rate");
    EXPECT_FALSE(write_wav({1, 2}, 0, folder.path() / "x.wav").ok());
}

}  // namespace
}  // namespace assetgen
