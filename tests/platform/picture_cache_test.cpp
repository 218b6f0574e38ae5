// Decoded copies of pictures: a later load reads the copy; a copy that is damaged, cut short, foreign or
// made from another PNG is never shown: the PNG is decoded again and the copy rewritten.
#include "platform/picture_cache.hpp"
#include "platform/asset_manager.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using namespace platform;
namespace fs = std::filesystem;

// A picture whose every pixel differs from its neighbours, so a moved or changed byte shows.
void write_png(const fs::path& path, int w, int h, std::uint8_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are found through the pitch, since a surface may pad them beyond the width
            // times 4 bytes.
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Red steps by 7 along a row and green by 13 down a column, both wrapping at 256. Only
            // red depends on the seed: at x = 0 it is 1 for seed 1 and 99 for seed 99. Alpha is
            // below 255, so a copy that lost it would differ too.
            p[0] = std::uint8_t(x * 7 + seed), p[1] = std::uint8_t(y * 13), p[2] = std::uint8_t(x ^ y), p[3] = 200;
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// Takes just the visible part of each row, leaving out padding, so two surfaces with different
// pitches compare equal when their pixels do. It assumes 4 bytes per pixel.
std::vector<std::uint8_t> pixels_of(const TextureSource& t) {
    std::vector<std::uint8_t> out;
    const SDL_Surface* s = t.surface();
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    return out;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& p, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of the statement, so the file is complete before
    // the next load opens it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Ids are reused, so
        // anything an earlier run left under this name is removed first.
        dir_ = fs::path(::testing::TempDir()) / ("picture_cache_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "asset");
        png_ = (dir_ / "asset" / "sheet.png").string();
        write_png(png_, 37, 23, 1);
        // The reference pixels come from decoding the PNG directly, without the cache.
        expected_ = pixels_of(*TextureSource::load_png(png_));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string png_;
    std::vector<std::uint8_t> expected_;
};

TEST_F(PictureCacheTest, TheSecondLoadReadsTheCopyAndGivesTheSamePixels) {
    PictureCache cache(dir_ / "pictures");
    auto first = cache.load(png_);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.decoded(), 1);
    EXPECT_TRUE(fs::exists(cache.copy_path(png_)));
    auto second = cache.load(png_);
    ASSERT_TRUE(second);
    EXPECT_EQ(cache.hits(), 1);
    EXPECT_EQ(second->width(), 37);
    EXPECT_EQ(second->height(), 23);
    EXPECT_EQ(pixels_of(*second), expected_);
    // Nothing is left beside the copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "pictures"), fs::directory_iterator()), 1);
}

TEST_F(PictureCacheTest, ADamagedOrForeignCopyIsNeverShownAndIsRebuilt) {
    // Each case receives the bytes of a good copy and returns them altered. The offsets follow the
    // layout of the copy and must move with it: width from byte 8 and height from byte 12, lowest
    // byte first, the hash over byte 20, pixels from byte 48. So raising byte 8 turns a width of
    // 37 into 38, and 0x7f in bytes 11 and 15 claims over two billion pixels each way, far beyond
    // what a 32-bit size can hold.
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"a pixel byte flipped", [](std::string b) { return b[b.size() - 5] ^= 0x40, b; }},
        {"the first pixel flipped", [](std::string b) { return b[48] ^= 0x01, b; }},
        {"cut short", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"cut inside the header", [](std::string b) { return b.substr(0, 20); }},
        {"one byte too many", [](std::string b) { return b + "x"; }},
        {"empty", [](std::string) { return std::string(); }},
        {"another magic", [](std::string b) { return b[0] = 'Q', b; }},
        {"the PNG's hash changed", [](std::string b) { return b[20] ^= 0x10, b; }},
        {"a wider picture claimed", [](std::string b) { return b[8] = char(b[8] + 1), b; }},
        {"a huge picture claimed", [](std::string b) { return b[11] = '\x7f', b[15] = '\x7f', b; }},
    };
    for (const Case& c : cases) {
        // A new cache for each case starts its counters at zero, and removing the folder makes the
        // first load write a good copy to damage.
        PictureCache cache(dir_ / "pictures");
        fs::remove_all(dir_ / "pictures");
        ASSERT_TRUE(cache.load(png_));
        const auto copy = cache.copy_path(png_);
        write(copy, c.damage(read(copy)));
        auto picture = cache.load(png_);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(pixels_of(*picture), expected_) << c.name;
        // Neither load so far may count as a hit: the first found no copy and the second had to
        // reject the damaged one.
        EXPECT_EQ(cache.hits(), 0) << c.name;
        EXPECT_FALSE(cache.last_miss().empty()) << c.name;
        // Rewritten: the next load reads it.
        ASSERT_TRUE(cache.load(png_));
        EXPECT_EQ(cache.hits(), 1) << c.name;
    }
}

TEST_F(PictureCacheTest, AChangedPngIsDecodedAgainNotTakenFromTheOldCopy) {
    PictureCache cache(dir_ / "pictures");
    ASSERT_TRUE(cache.load(png_));
    // Path and dimensions stay the same, so only a check of the PNG's content can tell that the
    // copy is out of date.
    write_png(png_, 37, 23, 99);  // the same size, other pixels
    const auto changed = pixels_of(*TextureSource::load_png(png_));
    // Guards the test itself: if both seeds gave the same pixels, the comparison below would prove
    // nothing.
    ASSERT_NE(changed, expected_);
    auto picture = cache.load(png_);
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixels_of(*picture), changed);
    EXPECT_EQ(cache.hits(), 0);
    EXPECT_EQ(cache.decoded(), 2);
    // The copy now belongs to the new PNG, so this load is the first hit.
    EXPECT_EQ(pixels_of(*cache.load(png_)), changed);
    EXPECT_EQ(cache.hits(), 1);
}

TEST_F(PictureCacheTest, PicturesLoadWhenNoCopyCanBeWrittenAndBadPngsAreStillRefused) {
    write(dir_ / "not_a_folder", "x");
    // The parent of the cache folder is a regular file, so the folder can't be created. Loading
    // must still work, at the price of decoding each time.
    PictureCache cache(dir_ / "not_a_folder" / "pictures");
    for (int i = 0; i < 2; ++i) {
        auto picture = cache.load(png_);
        ASSERT_TRUE(picture);
        EXPECT_EQ(pixels_of(*picture), expected_);
    }
    EXPECT_EQ(cache.decoded(), 2);
    EXPECT_NE(cache.last_miss().find("cannot write"), std::string::npos) << cache.last_miss();

    PictureCache fine(dir_ / "pictures");
    // The PNG signature and header chunk take 33 bytes, so 60 bytes keep a readable header but cut
    // off the picture.
    write(dir_ / "asset" / "cut.png", read(png_).substr(0, 60));
    for (const char* name : {"cut.png", "missing.png"}) {
        std::string err;
        EXPECT_EQ(fine.load((dir_ / "asset" / name).string(), &err), nullptr) << name;
        // The error text must name the picture that failed.
        EXPECT_NE(err.find(name), std::string::npos) << err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "pictures")) << "a PNG that cannot be read leaves no copy";
}

// An atlas read through the cache gives the same regions from the copy.
TEST_F(PictureCacheTest, AnAtlasLoadsItsPictureThroughTheCache) {
    write(
        dir_ / "asset" / "sheet.xml",
        R"(<TextureAtlas imagePath="sheet.png"><SubTexture name="a" x="1" y="2" width="5" height="6"/></TextureAtlas>)");
    auto cache = std::make_shared<PictureCache>(dir_ / "pictures");
    for (int i = 0; i < 2; ++i) {
        // A new manager each round holds no textures yet, so the second round has to ask the
        // shared cache, which then reads the copy.
        AssetManager am;
        am.set_picture_cache(cache);
        ASSERT_TRUE(am.load_atlas((dir_ / "asset" / "sheet.xml").string()));
        ASSERT_TRUE(am.get_texture("a"));
        EXPECT_DOUBLE_EQ(am.get_texture("a")->region().x, 1);
        EXPECT_EQ(pixels_of(*am.get_texture("a")->source()), expected_);
    }
    // Over both rounds the PNG is decoded once; the other load is the hit below.
    EXPECT_EQ(cache->decoded(), 1);
    EXPECT_EQ(cache->hits(), 1);
}

}  // namespace
