/*
 * Checks that pictures packed into an atlas page can be recovered from it. Patterned canvases go
 * through build_atlas, and the main test then writes the page and its XML to a temporary folder,
 * reads both back and rebuilds every picture from its region. The other tests look at the padding
 * beside regions on the page in memory, at input that has to be refused, and at fit_to_ink. They
 * lean on the patterns having no fully transparent pixel, which makes ink and border easy to tell
 * apart.
 */
#include "tools/assetgen/atlas.hpp"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "tests/tools/temp_folder.hpp"
#include "tools/assetgen/png.hpp"

namespace assetgen {
namespace {

// A picture whose every pixel differs from its neighbours, so a misplaced copy shows.
Canvas pattern(int width, int height, std::uint32_t seed) {
    Canvas c(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<std::uint32_t>(x);
            const auto uy = static_cast<std::uint32_t>(y);
            // Each channel takes its own seed, from seed to seed + 3. Alpha starts at 1, so with
            // noise from 0 to 1 it runs from 1 to 255 and trimming finds nothing to cut from a
            // bare pattern.
            c.at(x, y) = Pixel{static_cast<std::uint8_t>(hash_noise(ux, uy, seed) * 255.0F),
                               static_cast<std::uint8_t>(hash_noise(ux, uy, seed + 1) * 255.0F),
                               static_cast<std::uint8_t>(hash_noise(ux, uy, seed + 2) * 255.0F),
                               static_cast<std::uint8_t>(1 + hash_noise(ux, uy, seed + 3) * 254.0F)};
        }
    }
    return c;
}

// A pattern framed by transparent borders of the given widths.
Canvas framed(int left, int top, int right, int bottom, int inner_w, int inner_h, std::uint32_t seed) {
    // Borders of 3, 5, 2 and 7 around 20 by 12 ink give a canvas of 25 by 24; what the loops don't
    // write stays clear.
    Canvas c(left + inner_w + right, top + inner_h + bottom);
    const Canvas inner = pattern(inner_w, inner_h, seed);
    for (int y = 0; y < inner_h; ++y) {
        for (int x = 0; x < inner_w; ++x) {
            c.at(left + x, top + y) = inner.at(x, y);
        }
    }
    return c;
}

// What the XML must say of one picture: its name, the full frame it came in, and whether it
// carries frame attributes.
struct Expected {
    std::string key;
    Canvas original;
    bool trimmed;
};

TEST(Atlas, WrittenRegionsGiveBackEveryPictureInItsFrame) {
    const std::vector<AtlasPicture> pictures{
        {"plain", pattern(33, 21, 10)},
        {"trimmed", framed(3, 5, 2, 7, 20, 12, 20)},
        {"kept_whole", framed(4, 4, 4, 4, 10, 10, 30), false},
        {"clear", Canvas(6, 9)},
        {"dot", framed(7, 0, 0, 11, 1, 1, 40)},
    };
    // Listed by name, not in the order of the input, because the loop below pairs entries with the
    // XML by position. The clear picture has no ink to trim to and is expected whole.
    const std::vector<Expected> expected{
        {"clear", pictures[3].canvas, false},      {"dot", pictures[4].canvas, true},
        {"kept_whole", pictures[2].canvas, false}, {"plain", pictures[0].canvas, false},
        {"trimmed", pictures[1].canvas, true},
    };

    Atlas atlas;
    ASSERT_TRUE(build_atlas(pictures, atlas).ok());
    const assetgen_test::TempFolder folder("atlas");
    ASSERT_TRUE(write_atlas(atlas, folder.path(), "sample").ok());

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((folder.path() / "sample.xml").c_str()));
    const pugi::xml_node root = doc.child("TextureAtlas");
    EXPECT_STREQ(root.attribute("imagePath").value(), "sample.png");
    const Canvas page = read_png(folder.path() / "sample.png");
    ASSERT_FALSE(page.empty());

    std::size_t index = 0;
    for (const pugi::xml_node sub : root.children("SubTexture")) {
        // Guards the lookup below against surplus entries; the count after the loop catches
        // missing ones.
        ASSERT_LT(index, expected.size());
        const Expected& want = expected[index++];
        SCOPED_TRACE(want.key);
        EXPECT_EQ(std::string(sub.attribute("name").value()), want.key);  // name order
        const int x = sub.attribute("x").as_int();
        const int y = sub.attribute("y").as_int();
        const int w = sub.attribute("width").as_int();
        const int h = sub.attribute("height").as_int();
        // Tests whether the attribute is present, not its value, so a frameX of 0 would still
        // count as trimmed.
        EXPECT_EQ(static_cast<bool>(sub.attribute("frameX")), want.trimmed);
        const int frame_x = sub.attribute("frameX").as_int(0);
        const int frame_y = sub.attribute("frameY").as_int(0);
        EXPECT_LE(frame_x, 0);
        EXPECT_LE(frame_y, 0);
        // Without frame attributes the region's own size is the default, so an untrimmed picture
        // must be stored at its full size.
        EXPECT_EQ(sub.attribute("frameWidth").as_int(w), want.original.width());
        EXPECT_EQ(sub.attribute("frameHeight").as_int(h), want.original.height());
        // Rebuild the original frame from the page: the stored rectangle at -frameX, -frameY,
        // transparent elsewhere; it must equal the picture that went in.
        Canvas rebuilt(want.original.width(), want.original.height());
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                // Offsets are zero or negative, so subtracting moves the ink inward: with frameX
                // -3, the region's first column lands in column 3.
                rebuilt.at(px - frame_x, py - frame_y) = page.at(x + px, y + py);
            }
        }
        EXPECT_TRUE(rebuilt.pixels() == want.original.pixels());
    }
    EXPECT_EQ(index, expected.size());
}

TEST(Atlas, PicturesKeptWholeRepeatTheirEdgesIntoThePaddingAndTrimmedOnesDoNot) {
    Atlas atlas;
    ASSERT_TRUE(build_atlas({{"tile", pattern(6, 5, 1), false}, {"ink", pattern(6, 5, 2)}}, atlas).ok());
    for (const AtlasRegion& r : atlas.regions) {
        SCOPED_TRACE(r.name);
        const bool tile = r.name == "tile";
        for (int y = 0; y < r.height; ++y) {
            // Visits just two columns, the one before the region and the one after it: for a width
            // of 6, x is -1 and then 6.
            for (int x = -1; x <= r.width; x += r.width + 1) {
                const int px = r.x + x, py = r.y + y;
                // A region at the side of the page has no neighbouring column there to read.
                if (px < 0 || px >= atlas.page.width()) continue;
                const Pixel edge = atlas.page.at(r.x + (x < 0 ? 0 : r.width - 1), py);
                const Pixel beside = atlas.page.at(px, py);
                if (tile)
                    EXPECT_TRUE(beside == edge) << "row " << y;
                else
                    EXPECT_EQ(beside.a, 0) << "row " << y;
            }
        }
    }
}

TEST(Atlas, RefusesEmptyAndRepeatedPictures) {
    Atlas atlas;
    // A canvas without size is refused, unlike the sized but transparent one packed above.
    EXPECT_FALSE(build_atlas({{"none", Canvas()}}, atlas).ok());
    // The two differ in size and pixels, so it is the shared name that gets them refused.
    EXPECT_FALSE(build_atlas({{"twice", pattern(4, 4, 1)}, {"twice", pattern(5, 5, 2)}}, atlas).ok());
}

TEST(Atlas, FitToInkCentresTheDrawing) {
    // The ink is 5 by 6 and gets a margin of 3 on every side, whatever its old borders were. It
    // then fills columns 3 to 7 and rows 3 to 8; the points checked are its two opposite corners
    // and the pixels diagonally outside them.
    const Canvas fitted = fit_to_ink(framed(1, 9, 13, 2, 5, 6, 50), 3);
    EXPECT_EQ(fitted.width(), 5 + 6);
    EXPECT_EQ(fitted.height(), 6 + 6);
    EXPECT_EQ(fitted.at(2, 2).a, 0);
    EXPECT_NE(fitted.at(3, 3).a, 0);
    EXPECT_NE(fitted.at(7, 8).a, 0);
    EXPECT_EQ(fitted.at(8, 9).a, 0);
}

}  // namespace
}  // namespace assetgen
