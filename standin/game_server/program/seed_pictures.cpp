// Paints the pictures the shipped seed names (news pictures and share banners) as JPEG files beside it, so a
// fresh local server has something to show. Run by the build.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "standin/game_server/seed.hpp"
#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/text.hpp"

namespace {

using namespace assetgen;

std::vector<FontSource> fonts() {
    const std::string noto = "/usr/share/fonts/opentype/noto/";
    return {{"Logo", "Logo.ttc", noto + "NotoSansCJK-Bold.ttc", 0},
            {"Yasashisa", "Yasashisa.ttc", noto + "NotoSansCJK-Regular.ttc", 0}};
}

// `y` is the middle of the line, not its top. A text 120 wide on a canvas 500 wide starts at (500
// - 120) / 2 = 190.
void centred(Canvas& canvas, FontSet& set, const std::string& text, int size, int y, Color colour) {
    TextStyle style;
    style.font = "Logo";
    style.size = size;
    style.fill = solid(colour);
    style.outline = 2;
    style.outline_color = rgb(0x1b1030);
    const Canvas t = render_text(set, text, style);
    draw(canvas, t, (canvas.width() - t.width()) / 2, y - t.height() / 2);
}

// Later fills lie over earlier ones: gradient, ring, disc, then the border. Sizes and places are
// mostly fractions of w and h, so news pictures and banners share one design.
Canvas backdrop(int w, int h, std::uint32_t top, std::uint32_t bottom) {
    Canvas c(w, h);
    fill_rect(c, 0, 0, w, h, vertical_gradient(0, rgb(top), static_cast<float>(h), rgb(bottom)));
    fill_sdf(c, ring_sdf({w * 0.82F, h * 0.3F}, h * 0.22F, 6), solid(rgb(0xffffff, 0.18F)));
    fill_sdf(c, circle_sdf({w * 0.12F, h * 0.85F}, h * 0.3F), solid(rgb(0x000000, 0.15F)));
    // The minus sign swaps the inside and outside of the rounded rectangle, so the colour goes to
    // the picture's rim and leaves the middle free; the 4 shifts where that border begins.
    fill_sdf(
        c, [&](float x, float y) { return -rounded_rect_sdf(8, 8, w - 16.0F, h - 16.0F, 18)(x, y) - 4; },
        solid(rgb(0xf3d38a, 0.9F)));
    return c;
}

bool save_jpeg(const Canvas& canvas, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    // The surface borrows the canvas's pixels without copying them, so the canvas must outlive it
    // and SDL_FreeSurface leaves them alone. The const_cast only satisfies SDL's signature, since
    // saving just reads. Each pixel is 4 bytes, hence a row length of width * 4.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(canvas.pixels().data()), canvas.width(), canvas.height(),
                                           32, canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SaveJPG(s, path.string().c_str(), 90) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_pictures SEED_JSON\n");
        return 2;
    }
    const std::filesystem::path seed_file = argv[1];
    // The server's own loader is used, so a seed it would refuse paints nothing. Pictures that do
    // not exist yet are only notes in the result, which lets this program run before there are
    // any.
    standin::SeedResult r = standin::load_seed(seed_file);
    if (!r.seed) {
        std::fprintf(stderr, "seed_pictures: %s\n", r.error.c_str());
        return 1;
    }
    IMG_Init(IMG_INIT_JPG);
    FontSet set(fonts());
    const auto folder = seed_file.parent_path();
    for (const standin::SeedRow& news : r.seed->news) {
        Canvas c = backdrop(500, 300, 0x4b2a6e, 0x1e6f73);
        // load_seed has turned the row's members into texts, numbers included, so the comparison
        // is with "1" and month 5, day 3 join as "5/3" or "5月3日".
        const bool english = news.row.value("english", "1") == "1";
        const std::string date = english ? news.row.value("month", "") + "/" + news.row.value("day", "")
                                         : news.row.value("month", "") + "月" + news.row.value("day", "") + "日";
        centred(c, set, "VEXMOOR", 30, 70, rgb(0xf3d38a));
        centred(c, set, news.row.value("title", ""), 34, 150, rgb(0xffffff));
        centred(c, set, date, 26, 222, rgb(0xd9e7ff));
        // The row's "text" is the picture path without its ending, the same name check_picture
        // looks for beside the seed file. Rows that share a path overwrite each other's picture,
        // and the last one stays.
        if (!save_jpeg(c, folder / (news.row.value("text", "") + ".jpg"))) {
            std::fprintf(stderr, "seed_pictures: cannot write a news picture: %s\n", IMG_GetError());
            return 1;
        }
    }
    for (const standin::SeedBanner& banner : r.seed->twitter) {
        Canvas c = backdrop(500, 260, 0x233a7a, 0x6e2a4b);
        const bool english = banner.row.value("english", "1") == "1";
        centred(c, set, "VEXMOOR", 64, 100, rgb(0xf3d38a));
        centred(c, set, english ? "Duel on the moor" : "荒野で決闘", 30, 170, rgb(0xffffff));
        centred(c, set, banner.row.value("tag", ""), 24, 218, rgb(0xd9e7ff));
        if (!save_jpeg(c, folder / (banner.row.value("url", "") + ".jpg"))) {
            std::fprintf(stderr, "seed_pictures: cannot write a banner: %s\n", IMG_GetError());
            return 1;
        }
    }
    IMG_Quit();
    return 0;
}
