// Contact sheets of every card of the table in the plain, battle and zoom forms (both pages of a
// two-page zoom), in each language, as PNG files; and a list of the faces whose parts leave
// their room. For looking the card view and the generated art over by eye.
//
//   cardsheet [--assets DIR] [--out DIR] [--lang en|ja|both]
#include "kit/program/card_sheet.hpp"

#include "kit/fonts.hpp"
#include "kit/juggler.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/asset_paths.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "platform/application.hpp"
#include "platform/asset_manager.hpp"
#include "platform/font.hpp"
#include "platform/image.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kit::sheet::SheetForm;

struct Options {
    std::string assets;
    std::string out = "cardsheets";
    // Each entry is the english flag of one run, so {true, false} makes the English sheets and
    // then the Japanese ones.
    std::vector<bool> languages{true, false};  // english first
};

// Reads the Linux link to the running program; where that fails, the current directory stands in.
std::string executable_dir() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

// The asset directory comes from --assets, else from the environment variable, else from "asset"
// beside the program. A variable that is set but empty counts as unset.
bool parse(int argc, char** argv, Options& o) {
    const char* env = std::getenv("VEXMOOR_ASSET_DIR");
    o.assets = env && *env ? env : executable_dir() + "/asset";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value matches no branch below and ends in the usage
        // message, as an unknown one does.
        const bool has_value = i + 1 < argc;
        if (a == "--assets" && has_value) {
            o.assets = argv[++i];
        } else if (a == "--out" && has_value) {
            o.out = argv[++i];
        } else if (a == "--lang" && has_value) {
            const std::string l = argv[++i];
            if (l == "en")
                o.languages = {true};
            else if (l == "ja")
                o.languages = {false};
            else if (l == "both")
                o.languages = {true, false};
            else
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// The managers and fonts of one language build, as the shell fills them.
bool load_language(const Options& o, bool english) {
    using app::G_d;
    app::S_d::set_english(english);
    auto fonts = std::make_shared<platform::FontRegistry>();
    fonts->register_default_fonts(o.assets);
    G_d::set_fonts(fonts);
    auto load = [&](const char* name, std::vector<const char*> atlases) {
        auto am = std::make_shared<platform::AssetManager>(name);
        for (const char* atlas : atlases) {
            std::string error;
            // A failed atlas is only reported here, and the manager is kept without it; the check
            // for card pictures below decides whether the run can go on.
            if (!am->load_atlas(app::atlas_path(o.assets, english, atlas), &error))
                std::fprintf(stderr, "cardsheet: %s: %s\n", atlas, error.c_str());
        }
        return am;
    };
    G_d::set_asset_manager(load("asset_manager", {"word_3", "text_3"}));
    G_d::set_asset_manager_1(load("asset_manager_1", {"tex_1"}));
    G_d::set_asset_manager_2(load("asset_manager_2", {"tex_2"}));
    // The prefix covers both the card_name_ and card_effect_ pictures that the face checks look
    // up.
    if (G_d::asset_manager_2()->get_texture_names("card_").empty()) {
        std::fprintf(stderr, "cardsheet: no card pictures under %s (run the asset generator first)\n",
                     o.assets.c_str());
        return false;
    }
    app::S_d::prepare();
    return true;
}

// Shows the picture on a stage of its own size and writes what the software renderer drew.
bool save_png(const platform::RenderTexturePtr& sheet, const std::string& path) {
    platform::AppConfig cfg;
    cfg.mode = platform::RenderMode::software;
    // Window and stage both take the picture's size, so the screenshot has the same dimensions as
    // the sheet.
    cfg.screen_width = sheet->pixel_width();
    cfg.screen_height = sheet->pixel_height();
    cfg.stage_width = cfg.screen_width;
    cfg.stage_height = cfg.screen_height;
    platform::Application app(cfg);
    std::string error;
    if (!app.open(&error)) {
        std::fprintf(stderr, "cardsheet: %s\n", error.c_str());
        return false;
    }
    app.stage().add_child(platform::Image::make(sheet));
    // The screenshot takes what was last rendered, so the frame has to be drawn before it is
    // saved.
    app.render_now();
    if (!app.save_screenshot(path, &error)) {
        std::fprintf(stderr, "cardsheet: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Writes all forms in one language and returns the number of face problems. A sheet that cannot be
// drawn or saved is reported on stderr and skipped, and does not add to that number.
int sheets_for(const Options& o, bool english) {
    const char* lang = english ? "en" : "ja";
    // A folder for each language, because the file names are the same in both.
    const fs::path folder = fs::path(o.out) / lang;
    fs::create_directories(folder);
    int written = 0;
    const std::pair<SheetForm, const char*> forms[] = {
        {SheetForm::plain, "plain"}, {SheetForm::battle, "battle"}, {SheetForm::zoom, "zoom"}};
    for (const auto& [form, name] : forms) {
        const auto layout = kit::sheet::layout_for(form);
        const auto cells = kit::sheet::cells_for(form);
        // Cuts the cells into sheets: 45 cells at 40 a sheet give page 1 with cells 0 to 39 and
        // page 2 with cells 40 to 44.
        for (std::size_t first = 0, page = 1; first < cells.size(); first += std::size_t(layout.per_sheet()), ++page) {
            const std::size_t last = std::min(cells.size(), first + std::size_t(layout.per_sheet()));
            std::string error;
            auto sheet =
                kit::sheet::draw_sheet(form, layout, {cells.begin() + long(first), cells.begin() + long(last)}, &error);
            char file[64];
            std::snprintf(file, sizeof file, "%s_%02zu.png", name, page);
            // A null sheet stops the test before save_png, which would dereference it. The error
            // text printed below comes from draw_sheet; save_png prints its own.
            if (!sheet || !save_png(sheet, (folder / file).string())) {
                std::fprintf(stderr, "cardsheet: %s/%s not written %s\n", lang, file, error.c_str());
                continue;
            }
            ++written;
        }
    }
    int problems = 0;
    for (int n = 0; n < int(app::S_d::card_data().size()); ++n)
        for (const auto& line : kit::sheet::face_problems(n, english)) {
            std::printf("%s: %s\n", lang, line.c_str());
            ++problems;
        }
    // A two-page card has two zoom cells and any other card one, so the surplus over the table's
    // size is the number of two-page cards: 107 cells for 100 cards means 7.
    const auto zoom_cells = kit::sheet::cells_for(SheetForm::zoom).size();
    std::printf("%s: %d sheets in %s, %zu two-page zooms, %d face problems\n", lang, written, folder.string().c_str(),
                zoom_cells - app::S_d::card_data().size(), problems);
    return problems;
}

}  // namespace

// Exit status: 0 when no face problem was found, 1 when the platform or a language could not be
// set up, 2 for bad arguments, 3 when there were face problems.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: cardsheet [--assets DIR] [--out DIR] [--lang en|ja|both]\n");
        return 2;
    }
    // The tables come from files embedded in the program and are set once, before the loop, for
    // both languages.
    app::S_d::set_tables(app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    // Fonts and the software renderer need the platform up; the sheets draw nothing on screen.
    platform::AppConfig cfg;
    cfg.mode = platform::RenderMode::null;
    platform::Application host(cfg);
    std::string error;
    if (!host.open(&error)) {
        std::fprintf(stderr, "cardsheet: %s\n", error.c_str());
        return 1;
    }
    kit::bind_juggler(&host.clock());
    int problems = 0;
    // Loading a language replaces the fonts and managers held by G_d, so all its sheets and checks
    // finish before the next one loads.
    for (bool english : o.languages) {
        if (!load_language(o, english)) return 1;
        problems += sheets_for(o, english);
    }
    // The juggler was bound to the host's clock, so it is released while the host still exists.
    kit::bind_juggler(nullptr);
    return problems == 0 ? 0 : 3;
}
