#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/text.hpp"

namespace assetgen {

// Every generated file is listed here; the generator only walks this list. The key names
// are the contract with the game code, which looks pictures up by them.

enum class Language { english, japanese };

struct PaintContext {
  Language language = Language::english;
  FontSet& fonts;
  std::filesystem::path data_dir; // the caption and card tables, for pictures drawn from them
};

using Painter = std::function<Canvas(const PaintContext&)>;

struct PictureEntry {
  std::string key;
  Painter paint;
  bool trim = true; // false for tiles and backgrounds whose box must stay exact
};

// asset/image/<name>.png and .xml. A localized atlas holds language-dependent pictures and is
// also generated for the Japanese build (asset_ja/image/).
struct AtlasEntry {
  std::string name;
  bool localized = false;
  std::vector<PictureEntry> pictures;
};

// asset/embed/<name>.png: single pictures the game module holds by name.
struct EmbedEntry {
  std::string name;
  Painter paint;
};

enum class SoundFolder { effect, music }; // asset/sound/se and asset/sound/bgm

// Mono 16-bit samples at the given rate. Music is written to loop seamlessly end to start.
using Synth = std::function<std::vector<std::int16_t>(int sample_rate)>;

// asset/sound/<folder>/<name>.wav; the game finds sounds by file stem.
struct SoundEntry {
  std::string name;
  SoundFolder folder = SoundFolder::effect;
  Synth synth;
};

struct Manifest {
  std::vector<FontSource> fonts; // copied to asset/font/<file_name>
  std::vector<EmbedEntry> embeds;
  std::vector<AtlasEntry> atlases;
  std::vector<SoundEntry> sounds;
};

Manifest make_manifest();

const char* language_code(Language language);

} // namespace assetgen
