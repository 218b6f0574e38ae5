#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/manifest.hpp"
#include "tools/assetgen/outcome.hpp"

namespace assetgen {

struct GenerateOptions {
    std::filesystem::path out;  // the asset root: font/, embed/, image/, sound/ go below it
    Language language = Language::english;
    bool localized_only = false;   // only the language-dependent atlases (the Japanese tree)
    std::string only;              // one part: an atlas name, "base" (fonts, embeds, descriptions,
                                   // the key list) or "sounds"; empty for everything
    std::filesystem::path sheets;  // when set, a contact sheet of every atlas and picture goes here
};

// What a run did, for the closing line of the program.
struct GenerateSummary {
    int atlases = 0;
    int pictures = 0;
    int sounds = 0;
    std::set<std::string> missing_captions;
};

// Writes every file of the manifest. Stops at the first failure and says which file.
Outcome generate(const Manifest& manifest, const GameData& data, const GenerateOptions& options,
                 GenerateSummary* summary = nullptr);

// Paints and packs one atlas without writing it (tests and contact sheets use this).
Outcome paint_atlas(const AtlasEntry& entry, const PaintContext& context, Atlas& out);

// "atlas key" lines, one per picture, then "sound folder name" lines: the list the asset tests
// compare the written tree with.
std::string manifest_listing(const Manifest& manifest, bool localized_only);

}  // namespace assetgen
