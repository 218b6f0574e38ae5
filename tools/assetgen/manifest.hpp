#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/game_data.hpp"
#include "tools/assetgen/text.hpp"

namespace assetgen {

// Every generated file is listed here; the generator only walks this list. The key names
// are the contract with the game code, which looks pictures up by them.

enum class Language { english, japanese };

// What a painter learns while it paints, for the generator's closing summary.
struct PaintReport {
    std::set<std::string> missing_captions;  // keys drawn from placeholder text
};

struct PaintContext {
    Language language = Language::english;
    FontSet& fonts;
    const GameData& data;
    PaintReport& report;
};

using Painter = std::function<Canvas(const PaintContext&)>;

struct PictureEntry {
    std::string key;
    Painter paint;
    bool trim = true;  // false for tiles, backgrounds and art whose box must stay exact
};

// asset/image/<name>.png and .xml. A localized atlas holds language-dependent pictures and is
// also generated for the Japanese build (asset_ja/image/).
struct AtlasEntry {
    std::string name;
    bool localized = false;
    std::vector<PictureEntry> pictures;
    int max_page = 2048;  // the largest page side; the card atlas needs more than a phone's minimum
};

// asset/embed/<name>.png: single pictures the game module holds by name.
struct EmbedEntry {
    std::string name;
    Painter paint;
};

// asset/embed/<name>.json: embedded descriptions (the particle systems).
struct DescriptionEntry {
    std::string name;
    std::string text;
};

enum class SoundFolder { effect, music };  // asset/sound/se and asset/sound/bgm

// Mono 16-bit samples at the given rate. Music is written to loop seamlessly end to start.
using Synth = std::function<std::vector<std::int16_t>(int sample_rate)>;

// asset/sound/<folder>/<name>.wav; the game finds sounds by file stem.
struct SoundEntry {
    std::string name;
    SoundFolder folder = SoundFolder::effect;
    Synth synth;
};

struct Manifest {
    std::vector<FontSource> fonts;  // copied to asset/font/<file_name>
    std::vector<EmbedEntry> embeds;
    std::vector<DescriptionEntry> descriptions;
    std::vector<AtlasEntry> atlases;
    std::vector<SoundEntry> sounds;
};

// The key lists depend on the tables (one name picture per card, one face per character) and,
// for the letter pictures of the battle's voice line, on the language.
Manifest make_manifest(const GameData& data, Language language);

const char* language_code(Language language);

}  // namespace assetgen
