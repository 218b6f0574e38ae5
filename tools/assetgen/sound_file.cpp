/*
 * Builds a mono 16-bit WAV file in memory and writes it to disk in one go. The sizes are worked
 * out from the sample count before the header is laid down, and a rejected rate or a failed write
 * comes back as an Outcome naming the path.
 */
#include "tools/assetgen/sound_file.hpp"

#include <fstream>
#include <string>

namespace assetgen {

namespace {

void put_u16(std::string& out, std::uint32_t v) {
    // Low byte first, and bits above the sixteenth are dropped: 0x1234 goes out as 34 12.
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put_u32(std::string& out, std::uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

}  // namespace

Outcome write_wav(const std::vector<std::int16_t>& samples, int sample_rate, const std::filesystem::path& path) {
    if (sample_rate <= 0) {
        return Outcome::failure("bad sample rate for " + path.string());
    }
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sample_rate);
    std::string bytes;
    bytes.reserve(44 + data_bytes);
    // Little-endian fields written byte by byte, so the file is the same on any host.
    bytes += "RIFF";
    // This size counts what follows the field itself: the 44 header bytes less the first 8.
    put_u32(bytes, 36 + data_bytes);
    bytes += "WAVEfmt ";
    put_u32(bytes, 16);
    put_u16(bytes, 1);  // PCM
    put_u16(bytes, 1);  // mono
    put_u32(bytes, rate);
    put_u32(bytes, rate * 2);
    put_u16(bytes, 2);
    put_u16(bytes, 16);
    bytes += "data";
    put_u32(bytes, data_bytes);
    for (const std::int16_t s : samples) {
        put_u16(bytes, static_cast<std::uint16_t>(s));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also sees an error in the last bytes.
    file.close();
    if (!file) {
        return Outcome::failure("cannot write " + path.string());
    }
    return Outcome::success();
}

}  // namespace assetgen
