// assetgen: paints the game's pictures, packs them into atlases, synthesises its sounds and
// copies its fonts into an asset folder. Run by the build (target `assets`), one part per run so
// that the build runs the parts side by side; the output is the same on every run.

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/assetgen/generate.hpp"

namespace {

// puts adds the closing newline. The text goes to standard output even when it follows an error
// line on standard error.
void print_usage() {
    std::puts(
        "usage: assetgen --out DIR [--lang en|ja] [--localized-only] [--only PART] [--data DIR] [--sheets DIR] "
        "[--list]\n"
        "  --out DIR          asset root to write (font/, embed/, image/, sound/)\n"
        "  --lang en|ja       language of the text pictures (default en)\n"
        "  --localized-only   write only the atlases whose pictures depend on the language\n"
        "  --only PART        write one part: an atlas name, \"base\" (fonts, embedded pictures and\n"
        "                     descriptions, manifest.txt) or \"sounds\"\n"
        "  --data DIR         folder of the data tables (missing tables give placeholder texts)\n"
        "  --sheets DIR       also write a contact sheet of every atlas and picture into DIR\n"
        "  --list             print every atlas key, sound and description, then exit");
}

}  // namespace

// Works in a fixed order: parse, load the tables, build the manifest, then list it or write from
// it. The exit status is 0 for success, --list and --help, 2 for a command line that cannot be
// used and 1 when generating fails.
int main(int argc, char** argv) {
    assetgen::GenerateOptions options;
    std::string data_dir;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches none of the value branches and
        // falls through to the error at the end, so argv is not read past its last argument. The
        // next word is taken as the value whatever it looks like: "--out --list" names a folder
        // called --list.
        const bool has_value = i + 1 < argc;
        if (arg == "--out" && has_value) {
            options.out = argv[++i];
        } else if (arg == "--data" && has_value) {
            data_dir = argv[++i];
        } else if (arg == "--lang" && has_value) {
            const std::string lang = argv[++i];
            if (lang != "en" && lang != "ja") {
                std::fprintf(stderr, "assetgen: unknown language %s (en or ja)\n", lang.c_str());
                return 2;
            }
            options.language = lang == "ja" ? assetgen::Language::japanese : assetgen::Language::english;
        } else if (arg == "--only" && has_value) {
            options.only = argv[++i];
        } else if (arg == "--sheets" && has_value) {
            options.sheets = argv[++i];
        } else if (arg == "--localized-only") {
            options.localized_only = true;
        } else if (arg == "--list") {
            // Only noted here, so that --data, --lang and --localized-only count even when they
            // come after it.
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
    const assetgen::GameData data = assetgen::load_game_data(data_dir);
    const assetgen::Manifest manifest = assetgen::make_manifest(data, options.language);
    // Comes before the check for --out, because a listing needs no folder to write to.
    if (list) {
        std::fputs(assetgen::manifest_listing(manifest, options.localized_only).c_str(), stdout);
        return 0;
    }
    if (options.out.empty()) {
        std::fprintf(stderr, "assetgen: --out is required\n");
        return 2;
    }
    // The atlas names come from the manifest, so the part can be checked only once that is built.
    // An empty part means everything.
    bool known = options.only.empty() || options.only == "base" || options.only == "sounds";
    for (const auto& atlas : manifest.atlases) {
        known = known || atlas.name == options.only;
    }
    if (!known) {
        std::fprintf(stderr, "assetgen: unknown part %s\n", options.only.c_str());
        return 2;
    }
    // With one part per run, each run would repeat the same notes; only a full run or the base
    // part prints them.
    if (options.only.empty() || options.only == "base") {
        for (const std::string& table : data.missing_tables) {
            std::fprintf(stderr, "assetgen: note: %s is missing; its pictures use placeholder texts\n", table.c_str());
        }
    }
    IMG_Init(IMG_INIT_PNG);
    assetgen::GenerateSummary summary;
    const assetgen::Outcome outcome = assetgen::generate(manifest, data, options, &summary);
    // Called before the outcome is looked at, so that the failing path shuts the library down too.
    IMG_Quit();
    if (!outcome.ok()) {
        std::fprintf(stderr, "assetgen: %s\n", outcome.error.c_str());
        return 1;
    }
    // Missing texts are a warning, and the run still ends with 0. At most 12 keys are named: with
    // 15 missing, the line gives the count 15, the first 12 keys and " ...".
    if (!summary.missing_captions.empty()) {
        std::string keys;
        int shown = 0;
        for (const std::string& key : summary.missing_captions) {
            if (shown++ < 12) {
                keys += " " + key;
            }
        }
        std::fprintf(stderr, "assetgen: %s%s%s: %zu text pictures have no table text and show their key:%s%s\n",
                     assetgen::language_code(options.language), options.only.empty() ? "" : " ", options.only.c_str(),
                     summary.missing_captions.size(), keys.c_str(), summary.missing_captions.size() > 12 ? " ..." : "");
    }
    return 0;
}
