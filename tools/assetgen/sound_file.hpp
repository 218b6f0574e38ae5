#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/assetgen/outcome.hpp"

namespace assetgen {

// A mono 16-bit PCM WAV file, which SDL2_mixer plays without extra decoders.
Outcome write_wav(const std::vector<std::int16_t>& samples, int sample_rate, const std::filesystem::path& path);

}  // namespace assetgen
