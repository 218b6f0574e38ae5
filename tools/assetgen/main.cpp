// assetgen: paints the game's pictures, packs them into atlases and copies its fonts into
// an asset folder. Run by the build (target `assets`); the output is the same on every run.

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/assetgen/generate.hpp"

namespace {

void print_usage() {
  std::puts(
      "usage: assetgen --out DIR [--lang en|ja] [--localized-only] [--data DIR] [--sheets DIR] [--list]\n"
      "  --out DIR          asset root to write (font/, embed/, image/, sound/)\n"
      "  --lang en|ja       language of the text pictures (default en)\n"
      "  --localized-only   write only the atlases whose pictures depend on the language\n"
      "  --data DIR         folder of the data tables\n"
      "  --sheets DIR       also write a contact sheet of every atlas and picture into DIR\n"
      "  --list             print every atlas key and embedded picture, then exit");
}

void print_manifest(const assetgen::Manifest& manifest) {
  for (const auto& font : manifest.fonts) {
    std::printf("font %s %s\n", font.name.c_str(), font.file_name.c_str());
  }
  for (const auto& embed : manifest.embeds) {
    std::printf("embed %s\n", embed.name.c_str());
  }
  for (const auto& atlas : manifest.atlases) {
    for (const auto& picture : atlas.pictures) {
      std::printf("picture %s %s\n", atlas.name.c_str(), picture.key.c_str());
    }
  }
  for (const auto& sound : manifest.sounds) {
    std::printf("sound %s %s\n", sound.folder == assetgen::SoundFolder::music ? "bgm" : "se", sound.name.c_str());
  }
}

} // namespace

int main(int argc, char** argv) {
  assetgen::GenerateOptions options;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--out" && has_value) {
      options.out = argv[++i];
    } else if (arg == "--data" && has_value) {
      options.data_dir = argv[++i];
    } else if (arg == "--lang" && has_value) {
      const std::string lang = argv[++i];
      if (lang != "en" && lang != "ja") {
        std::fprintf(stderr, "assetgen: unknown language %s (en or ja)\n", lang.c_str());
        return 2;
      }
      options.language = lang == "ja" ? assetgen::Language::japanese : assetgen::Language::english;
    } else if (arg == "--sheets" && has_value) {
      options.sheets = argv[++i];
    } else if (arg == "--localized-only") {
      options.localized_only = true;
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--help" || arg == "-h") {
      print_usage();
      return 0;
    } else {
      std::fprintf(stderr, "assetgen: unknown or incomplete option %s\n", arg.c_str());
      print_usage();
      return 2;
    }
  }
  const assetgen::Manifest manifest = assetgen::make_manifest();
  if (list) {
    print_manifest(manifest);
    return 0;
  }
  if (options.out.empty()) {
    std::fprintf(stderr, "assetgen: --out is required\n");
    return 2;
  }
  IMG_Init(IMG_INIT_PNG);
  const assetgen::Outcome outcome = assetgen::generate(manifest, options);
  IMG_Quit();
  if (!outcome.ok()) {
    std::fprintf(stderr, "assetgen: %s\n", outcome.error.c_str());
    return 1;
  }
  return 0;
}
