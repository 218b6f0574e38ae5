#include "tools/assetgen/generate.hpp"

#include <stdexcept>
#include <system_error>

#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/contact_sheet.hpp"
#include "tools/assetgen/png.hpp"
#include "tools/assetgen/sound_file.hpp"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

constexpr int sound_rate = 44100;

Outcome make_folder(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) {
    return Outcome::failure("cannot create " + path.string() + ": " + ec.message());
  }
  return Outcome::success();
}

Outcome copy_fonts(const Manifest& manifest, const fs::path& folder) {
  for (const FontSource& font : manifest.fonts) {
    std::error_code ec;
    fs::copy_file(font.source_path, folder / font.file_name, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      return Outcome::failure("cannot copy font " + font.source_path + ": " + ec.message());
    }
  }
  return Outcome::success();
}

Outcome write_embeds(const Manifest& manifest, const PaintContext& context, const fs::path& folder,
                     const fs::path& sheets) {
  for (const EmbedEntry& embed : manifest.embeds) {
    const Canvas picture = embed.paint(context);
    if (const Outcome written = write_png(picture, folder / (embed.name + ".png")); !written.ok()) {
      return written;
    }
    if (!sheets.empty()) {
      const Canvas sheet = contact_sheet(picture, {});
      if (const Outcome written = write_png(sheet, sheets / (embed.name + ".png")); !written.ok()) {
        return written;
      }
    }
  }
  return Outcome::success();
}

Outcome write_sounds(const Manifest& manifest, const fs::path& root) {
  for (const SoundEntry& sound : manifest.sounds) {
    const fs::path folder = root / (sound.folder == SoundFolder::music ? "bgm" : "se");
    if (const Outcome made = make_folder(folder); !made.ok()) {
      return made;
    }
    const Outcome written = write_wav(sound.synth(sound_rate), sound_rate, folder / (sound.name + ".wav"));
    if (!written.ok()) {
      return written;
    }
  }
  return Outcome::success();
}

} // namespace

Outcome paint_atlas(const AtlasEntry& entry, const PaintContext& context, Atlas& out) {
  std::vector<AtlasPicture> pictures;
  pictures.reserve(entry.pictures.size());
  try {
    for (const PictureEntry& picture : entry.pictures) {
      pictures.push_back({picture.key, picture.paint(context), picture.trim});
    }
  } catch (const std::exception& e) {
    return Outcome::failure("atlas " + entry.name + ": " + e.what());
  }
  const Outcome built = build_atlas(pictures, out);
  if (!built.ok()) {
    return Outcome::failure("atlas " + entry.name + ": " + built.error);
  }
  return Outcome::success();
}

Outcome generate(const Manifest& manifest, const GenerateOptions& options) {
  // Painters throw on a missing font or caption; that is reported here as the step's failure.
  try {
    FontSet fonts(manifest.fonts);
    const PaintContext context{options.language, fonts, options.data_dir};
    if (!options.sheets.empty()) {
      if (const Outcome made = make_folder(options.sheets); !made.ok()) {
        return made;
      }
    }
    for (const char* folder : {"image", "embed", "font", "sound"}) {
      if (options.localized_only && std::string(folder) != "image") {
        continue;
      }
      if (const Outcome made = make_folder(options.out / folder); !made.ok()) {
        return made;
      }
    }
    if (!options.localized_only) {
      if (const Outcome done = copy_fonts(manifest, options.out / "font"); !done.ok()) {
        return done;
      }
      if (const Outcome done = write_embeds(manifest, context, options.out / "embed", options.sheets); !done.ok()) {
        return done;
      }
    }
    for (const AtlasEntry& entry : manifest.atlases) {
      if (options.localized_only && !entry.localized) {
        continue;
      }
      Atlas atlas;
      if (const Outcome painted = paint_atlas(entry, context, atlas); !painted.ok()) {
        return painted;
      }
      if (const Outcome written = write_atlas(atlas, options.out / "image", entry.name); !written.ok()) {
        return written;
      }
      if (!options.sheets.empty()) {
        const fs::path sheet = options.sheets / (entry.name + "_" + language_code(options.language) + ".png");
        if (const Outcome written = write_png(contact_sheet(atlas.page, atlas.regions), sheet); !written.ok()) {
          return written;
        }
      }
    }
    if (!options.localized_only) {
      if (const Outcome done = write_sounds(manifest, options.out / "sound"); !done.ok()) {
        return done;
      }
    }
  } catch (const std::exception& e) {
    return Outcome::failure(e.what());
  }
  return Outcome::success();
}

} // namespace assetgen
