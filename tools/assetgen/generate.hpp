#pragma once

#include <filesystem>

#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/manifest.hpp"
#include "tools/assetgen/outcome.hpp"

namespace assetgen {

struct GenerateOptions {
  std::filesystem::path out;      // the asset root: font/, embed/, image/, sound/ go below it
  Language language = Language::english;
  bool localized_only = false;    // only the language-dependent atlases (the Japanese tree)
  std::filesystem::path data_dir; // the tables in data/
  std::filesystem::path sheets;   // when set, a contact sheet of every atlas and picture goes here
};

// Writes every file of the manifest. Stops at the first failure and says which file.
Outcome generate(const Manifest& manifest, const GenerateOptions& options);

// Paints and packs one atlas without writing it (tests and contact sheets use this).
Outcome paint_atlas(const AtlasEntry& entry, const PaintContext& context, Atlas& out);

} // namespace assetgen
