/*
 * Runs the asset build: it turns a Manifest into fonts, embedded pictures, texts, atlases and
 * sounds below one output folder. The function generate first creates the folders, then handles
 * the base files, each atlas and finally the sounds, with options that narrow the run to one part
 * or to localized atlases. Helpers report trouble as an Outcome, and the first failure ends the
 * run and leaves the files already written in place. Exceptions from painters and other steps are
 * turned into the same kind of failure.
 */
#include "tools/assetgen/generate.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/contact_sheet.hpp"
#include "tools/assetgen/png.hpp"
#include "tools/assetgen/sound_file.hpp"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Mono 16-bit at 22050 Hz: the synthesised sounds have nothing above 11 kHz worth the size.
constexpr int sound_rate = 22050;

// Creates missing parents too. A folder that already exists is no error, so repeated runs and
// repeated calls for the same path succeed.
Outcome make_folder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        return Outcome::failure("cannot create " + path.string() + ": " + ec.message());
    }
    return Outcome::success();
}

// Binary mode keeps line endings the same on every platform.
Outcome write_text(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing before the test flushes the buffer, so a write that fails only at that point, such
    // as on a full disk, is still noticed. A failed open is caught by the same test.
    file.close();
    if (!file) {
        return Outcome::failure("cannot write " + path.string());
    }
    return Outcome::success();
}

Outcome copy_fonts(const Manifest& manifest, const fs::path& folder) {
    for (const FontSource& font : manifest.fonts) {
        std::error_code ec;
        // Without overwrite_existing, a second run into the same folder would fail on the first
        // font.
        fs::copy_file(font.source_path, folder / font.file_name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            return Outcome::failure("cannot copy font " + font.source_path + ": " + ec.message());
        }
    }
    return Outcome::success();
}

// An empty sheets path means that no contact sheets are wanted; the embeds themselves are written
// either way.
Outcome write_embeds(const Manifest& manifest, const PaintContext& context, const fs::path& folder,
                     const fs::path& sheets) {
    for (const EmbedEntry& embed : manifest.embeds) {
        const Canvas picture = embed.paint(context);
        if (const Outcome written = write_png(picture, folder / (embed.name + ".png")); !written.ok()) {
            return written;
        }
        if (!sheets.empty()) {
            // A single picture has no atlas regions to pass, hence the empty list.
            const Canvas sheet = contact_sheet(picture, {});
            if (const Outcome written = write_png(sheet, sheets / (embed.name + ".png")); !written.ok()) {
                return written;
            }
        }
    }
    for (const DescriptionEntry& description : manifest.descriptions) {
        if (const Outcome written = write_text(folder / (description.name + ".json"), description.text);
            !written.ok()) {
            return written;
        }
    }
    return Outcome::success();
}

Outcome write_sounds(const Manifest& manifest, const fs::path& root, GenerateSummary& summary) {
    for (const SoundEntry& sound : manifest.sounds) {
        const fs::path folder = root / (sound.folder == SoundFolder::music ? "bgm" : "se");
        if (const Outcome made = make_folder(folder); !made.ok()) {
            return made;
        }
        // The same rate goes to the synthesiser and into the file. If they differed, the sound
        // would play at the wrong speed and pitch.
        const Outcome written = write_wav(sound.synth(sound_rate), sound_rate, folder / (sound.name + ".wav"));
        if (!written.ok()) {
            return written;
        }
        ++summary.sounds;
    }
    return Outcome::success();
}

// An empty filter selects everything. Otherwise the match is exact, against "base", "sounds" or an
// atlas name, so a misspelt name selects no part and raises no error here.
bool wanted(const GenerateOptions& options, const std::string& part) {
    return options.only.empty() || options.only == part;
}

}  // namespace

// One line per asset, with fields separated by spaces, for example "sound bgm" followed by the
// name. With localized_only set, just the pictures of localized atlases are listed.
std::string manifest_listing(const Manifest& manifest, bool localized_only) {
    std::string out;
    for (const AtlasEntry& atlas : manifest.atlases) {
        if (localized_only && !atlas.localized) {
            continue;
        }
        for (const PictureEntry& picture : atlas.pictures) {
            out += "picture " + atlas.name + " " + picture.key + "\n";
        }
    }
    if (!localized_only) {
        for (const SoundEntry& sound : manifest.sounds) {
            out +=
                std::string("sound ") + (sound.folder == SoundFolder::music ? "bgm" : "se") + " " + sound.name + "\n";
        }
        for (const DescriptionEntry& description : manifest.descriptions) {
            out += "description embed " + description.name + "\n";
        }
    }
    return out;
}

// Paints all pictures first and packs them afterwards. A painter's exception becomes a failure
// that names the atlas, which the general handler in generate could not add.
Outcome paint_atlas(const AtlasEntry& entry, const PaintContext& context, Atlas& out) {
    std::vector<AtlasPicture> pictures;
    pictures.reserve(entry.pictures.size());
    try {
        for (const PictureEntry& picture : entry.pictures) {
            Canvas canvas = picture.paint(context);
            if (canvas.empty()) {
                canvas = Canvas(1, 1);  // a painter with nothing to show still answers the key
            }
            pictures.push_back({picture.key, std::move(canvas), picture.trim});
        }
    } catch (const std::exception& e) {
        return Outcome::failure("atlas " + entry.name + ": " + e.what());
    }
    // A page of 4096 is what every desktop GPU takes; only a card table too large for it makes
    // the card atlas grow beyond it.
    PackOptions options;
    // An entry limited to 2048 gets one attempt at 2048. An entry that allows 8192 is tried at
    // 4096 first and packed again at 8192 only if that attempt fails.
    options.max_size = std::min(entry.max_page, 4096);
    Outcome built = build_atlas(pictures, out, options);
    if (!built.ok() && entry.max_page > options.max_size) {
        options.max_size = entry.max_page;
        built = build_atlas(pictures, out, options);
    }
    if (!built.ok()) {
        return Outcome::failure("atlas " + entry.name + ": " + built.error);
    }
    return Outcome::success();
}

// On failure the caller's summary is left untouched, since counts are gathered in a local object
// and handed over at the end. Passing null for summary_out is allowed.
Outcome generate(const Manifest& manifest, const GameData& data, const GenerateOptions& options,
                 GenerateSummary* summary_out) {
    GenerateSummary summary;
    // Painters throw on a missing font; that is reported here as the step's failure.
    try {
        FontSet fonts(manifest.fonts);
        // Shared by all painters through the context and read after the last step, when the
        // missing captions go into the summary.
        PaintReport report;
        const PaintContext context{options.language, fonts, data, report};
        if (!options.sheets.empty()) {
            if (const Outcome made = make_folder(options.sheets); !made.ok()) {
                return made;
            }
        }
        // Creating these also creates the output root, which manifest.txt needs later. A localized
        // run makes only the image folder.
        for (const char* folder : {"image", "embed", "font", "sound"}) {
            if (options.localized_only && std::string(folder) != "image") {
                continue;
            }
            if (const Outcome made = make_folder(options.out / folder); !made.ok()) {
                return made;
            }
        }
        if (wanted(options, "base")) {
            if (!options.localized_only) {
                if (const Outcome done = copy_fonts(manifest, options.out / "font"); !done.ok()) {
                    return done;
                }
                if (const Outcome done = write_embeds(manifest, context, options.out / "embed", options.sheets);
                    !done.ok()) {
                    return done;
                }
            }
            // Written for localized runs as well, with the shorter listing that matches them.
            if (const Outcome done =
                    write_text(options.out / "manifest.txt", manifest_listing(manifest, options.localized_only));
                !done.ok()) {
                return done;
            }
        }
        for (const AtlasEntry& entry : manifest.atlases) {
            if ((options.localized_only && !entry.localized) || !wanted(options, entry.name)) {
                continue;
            }
            // A new atlas for each entry, so no regions carry over from the one before.
            Atlas atlas;
            if (const Outcome painted = paint_atlas(entry, context, atlas); !painted.ok()) {
                return painted;
            }
            if (const Outcome written = write_atlas(atlas, options.out / "image", entry.name); !written.ok()) {
                return written;
            }
            // Counted only after the atlas has been written. Pictures are counted from the
            // manifest entry, including those replaced by a 1 by 1 canvas.
            ++summary.atlases;
            summary.pictures += static_cast<int>(entry.pictures.size());
            if (!options.sheets.empty()) {
                // The language code in the name keeps sheets of different languages apart in one
                // folder.
                const fs::path sheet = options.sheets / (entry.name + "_" + language_code(options.language) + ".png");
                if (const Outcome written = write_png(contact_sheet(atlas.page, atlas.regions), sheet); !written.ok()) {
                    return written;
                }
                // Card samples are composed from this one atlas and need card data, so other
                // atlases and an empty card list skip the step.
                if (entry.name == "tex_2" && !data.cards.empty()) {
                    const fs::path cards =
                        options.sheets / (std::string("cards_") + language_code(options.language) + ".png");
                    const Outcome written =
                        write_png(card_samples(atlas, data, options.language == Language::english), cards);
                    if (!written.ok()) {
                        return written;
                    }
                }
            }
        }
        // Sounds don't depend on the language, so a localized run leaves them out.
        if (!options.localized_only && wanted(options, "sounds")) {
            if (const Outcome done = write_sounds(manifest, options.out / "sound", summary); !done.ok()) {
                return done;
            }
        }
        summary.missing_captions = report.missing_captions;
    } catch (const std::exception& e) {
        return Outcome::failure(e.what());
    }
    if (summary_out != nullptr) {
        *summary_out = std::move(summary);
    }
    return Outcome::success();
}

}  // namespace assetgen
