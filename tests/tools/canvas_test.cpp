/*
 * Checks the drawing basics under the generated pictures: blending a colour into a pixel, ignoring
 * points off the canvas, noise that repeats without a seam, and cutting UTF-8 text into
 * characters. Blending and splitting run through tables of cases, each traced by its name or text.
 */
#include "tools/assetgen/canvas.hpp"

#include <gtest/gtest.h>

#include "tools/assetgen/text.hpp"

namespace assetgen {
namespace {

TEST(Canvas, StraightAlphaCompositing) {
    struct Case {
        const char* what;
        Pixel below;
        Color paint;
        float coverage;
        Pixel want;
    };
    // Half red over opaque blue: red and blue each come to 0.5 * 255 = 127.5, about 128, and alpha
    // stays full. A coverage of 0.25 gives alpha 63.75, about 64.
    const std::vector<Case> cases{
        // Onto a clear pixel the colour stays as it is: no darkening toward black at soft edges.
        {"half red on clear", {0, 0, 0, 0}, {1.0F, 0.0F, 0.0F, 0.5F}, 1.0F, {255, 0, 0, 128}},
        {"coverage scales alpha", {0, 0, 0, 0}, {0.0F, 1.0F, 0.0F, 1.0F}, 0.25F, {0, 255, 0, 64}},
        {"half red over blue", {0, 0, 255, 255}, {1.0F, 0.0F, 0.0F, 0.5F}, 1.0F, {128, 0, 128, 255}},
        {"opaque replaces", {10, 20, 30, 200}, {1.0F, 1.0F, 1.0F, 1.0F}, 1.0F, {255, 255, 255, 255}},
        {"nothing leaves the pixel", {10, 20, 30, 200}, {1.0F, 1.0F, 1.0F, 0.0F}, 1.0F, {10, 20, 30, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(1, 1);
        canvas.at(0, 0) = c.below;
        canvas.blend(0, 0, c.paint, c.coverage);
        const Pixel got = canvas.at(0, 0);
        // A difference of 1 is allowed, so halves such as 127.5 may round either way.
        EXPECT_NEAR(got.r, c.want.r, 1);
        EXPECT_NEAR(got.g, c.want.g, 1);
        EXPECT_NEAR(got.b, c.want.b, 1);
        EXPECT_NEAR(got.a, c.want.a, 1);
    }
}

TEST(Canvas, BlendOutsideIsIgnored) {
    Canvas canvas(2, 2);
    // One point just past each side; in a canvas 2 wide, column 2 is already outside.
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 0}, std::pair{0, 2}}) {
        canvas.blend(x, y, Color{1.0F, 1.0F, 1.0F, 1.0F});
    }
    for (const Pixel& p : canvas.pixels()) {
        EXPECT_EQ(p.a, 0);
    }
}

TEST(Canvas, ValueNoiseWrapsAtItsPeriod) {
    // Tiling pictures rely on this: the noise at x and x + period * cell is the same.
    for (float x : {0.0F, 3.5F, 17.25F, 63.9F}) {
        for (float y : {0.0F, 9.75F, 31.0F}) {
            // Periods of 16 and 8 cells of size 4 repeat after 64 and 32.
            EXPECT_FLOAT_EQ(value_noise(x, y, 4.0F, 16, 8, 5), value_noise(x + 64.0F, y + 32.0F, 4.0F, 16, 8, 5));
        }
    }
}

TEST(Text, SplitsUtf8IntoCodePoints) {
    struct Case {
        std::string text;
        std::vector<std::string> want;
    };
    // The characters take from one to four bytes; a byte that belongs to no complete sequence
    // becomes a piece of its own.
    const std::vector<Case> cases{
        {"", {}},
        {"ab", {"a", "b"}},
        {"タップ", {"タ", "ッ", "プ"}},
        {"é😀", {"é", "😀"}},
        {"a\xE3\x82", {"a", "\xE3", "\x82"}},  // cut sequence: one byte each, nothing lost
        {"\x80z", {"\x80", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(split_code_points(c.text), c.want);
    }
}

}  // namespace
}  // namespace assetgen
