// Text fields: line breaking, alignment in the box, the cached picture, fonts and their
// stand-ins, labels that size themselves.
#include "platform/font.hpp"
#include "platform/label.hpp"
#include "platform/text_field.hpp"
#include "platform/text_layout.hpp"
#include "platform/utf8.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

// Callers append paths such as "/font/no_such_file.ttf", so the directory comes back without a
// trailing slash.
std::string asset_dir() {
    if (const char* env = std::getenv("VEXMOOR_ASSET_DIR")) return env;
    return std::string(VEXMOOR_BUILD_DIR) + "/asset";
}

// ---- Line breaking with a fixed measure: narrow characters 10 wide, wide ones 20. ----

int fixed_measure(std::string_view s) {
    int w = 0;
    // Widths simply add up, with no kerning, so each case can be checked by counting: "hello
    // world" is 11 narrow characters, 110 wide.
    for (const Utf8Char& c : decode_utf8(s)) w += is_wide_char(c.code) ? 20 : 10;
    return w;
}

std::vector<std::string> lines_of(std::string_view text, int width) {
    std::vector<std::string> out;
    // A span gives byte offsets into the text, not characters, so substr cuts it directly. Spaces
    // dropped at a wrap and the break characters themselves lie between spans, which is why "aa
    // bb" comes back as "aa" and "bb".
    for (const LineSpan& l : break_lines(text, width, fixed_measure))
        out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

// The first field names the rule and is printed when the case fails. A width of 0 turns wrapping
// off, leaving only explicit breaks.
struct BreakCase {
    const char* what;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

// A line may be exactly as wide as the limit: "hello world" measures 110 and stays whole at 110.
// Where a rule forbids the last possible break, the break moves back to an earlier one, and only a
// run with no permitted break is cut regardless.
TEST(BreakLines, FollowsTheWrappingRules) {
    // With "あい。う" at 40, the first two characters fit exactly, but the full stop would then start
    // a line, so い moves down with it. With "abc漢字" at 50, "abc漢" fits exactly but would leave 字
    // alone, so the break moves back to the join.
    const BreakCase cases[] = {
        {"fits", "hello world", 110, {"hello world"}},
        {"Latin wraps at the last space", "hello world foo", 110, {"hello world", "foo"}},
        {"spaces at the wrap go", "aa   bb", 40, {"aa", "bb"}},
        {"trailing spaces never force a wrap", "abcd    ", 40, {"abcd"}},
        {"a word too long breaks inside", "abcdefghij", 45, {"abcd", "efgh", "ij"}},
        {"a character wider than the line stands alone", "あい", 15, {"あ", "い"}},
        {"CJK wraps between any two characters", "あいうえお", 50, {"あい", "うえ", "お"}},
        {"a comma or full stop never starts a line", "あい。う", 40, {"あ", "い。", "う"}},
        {"nor do closing brackets, the long-vowel mark or small kana",
         "あいうえ」おかきくーけこさしょ",
         60,
         {"あいう", "え」", "おかき", "くーけ", "こさ", "しょ"}},
        {"an opening bracket never ends a line", "あい「うえ」", 60, {"あい", "「う", "え」"}},
        {"a run the rules cannot split still breaks", "「」」」」", 40, {"「」", "」」", "」"}},
        {"Latin before CJK may break at the join", "abc漢字", 40, {"abc", "漢字"}},
        {"one character is not left alone on the last line", "abc漢字", 50, {"abc", "漢字"}},
        {"unless nothing else fits", "あい", 30, {"あ", "い"}},
        {"CJK then Latin word", "漢字abc def", 80, {"漢字abc", "def"}},
        {"ideographic space is a wide character", "あ\u3000い", 40, {"あ\u3000", "い"}},
        {"explicit breaks of every kind", "a\nb\r\nc\rd", 0, {"a", "b", "c", "d"}},
        {"empty paragraphs are lines", "a\n\nb", 100, {"a", "", "b"}},
        {"a final break opens a last empty line", "a\n", 100, {"a", ""}},
        {"no width: no wrapping", "hello world foo", 0, {"hello world foo"}},
        {"explicit break inside wrapped text", "aaa bbb\nccc", 40, {"aaa", "bbb", "ccc"}},
        {"empty text has no lines", "", 100, {}},
    };
    for (const BreakCase& c : cases) EXPECT_EQ(lines_of(c.text, c.width), c.lines) << c.what;
}

// Japanese card texts at the width of a card's text box (eleven characters): lines end between phrases
// where they can, and a katakana word, a number, or a number and its unit are never split.
TEST(BreakLines, JapaneseCardTextsBreakBetweenPhrases) {
    // At 220 the first text could hold its ten wide characters and the digit 1, 210 in all, but 体
    // would make 230. Since a number and its unit stay together, the line ends at 200, before the
    // digit. In the word cut at 100, the second line has room for five characters but stops at
    // four, because the next line would otherwise start with the long-vowel mark.
    const BreakCase cases[] = {
        {"a katakana word stays whole",
         "雄叫び：キャラクター1体に1ダメージ。",
         220,
         {"雄叫び：キャラクター", "1体に1ダメージ。"}},
        {"a number keeps its unit, and a particle its word",
         "雄叫び：カードを2枚引き、手札を2枚選んで捨てる。",
         220,
         {"雄叫び：カードを", "2枚引き、手札を", "2枚選んで捨てる。"}},
        {"a compound particle is not cut",
         "場のモンスター1体につき、カードのコスト-1。",
         220,
         {"場のモンスター", "1体につき、カードの", "コスト-1。"}},
        {"a sign stays with its number and the word it changes",
         "雄叫び：他のモンスター1体にこのターン攻撃力+3。",
         220,
         {"雄叫び：他のモンスター", "1体にこのターン", "攻撃力+3。"}},
        {"after a comma first",
         "自分のターン終了時、ダメージを受けている敵モンスター全てに1ダメージ。",
         220,
         {"自分のターン終了時、", "ダメージを受けている", "敵モンスター全てに", "1ダメージ。"}},
        {"a word longer than the line is cut inside, last",
         "ダメージダメージダメージ",
         100,
         {"ダメージダ", "メージダ", "メージ"}},
        {"the last character is not left alone", "あいうえおかきくけこ", 180, {"あいうえおかきく", "けこ"}},
        {"nor with its full stop", "ダメージを与えるダメージ。", 200, {"ダメージを与える", "ダメージ。"}},
        {"the ideographic space hangs", "あ\u3000い", 40, {"あ\u3000", "い"}},
    };
    for (const BreakCase& c : cases) EXPECT_EQ(lines_of(c.text, c.width), c.lines) << c.what;
}

// The spans must start at byte 0 and end at the last byte, so bad input is not cut off at either
// end. sanitize_utf8 puts one U+FFFD for each bad byte: the stray one and both bytes of the
// unfinished sequence give three.
TEST(BreakLines, MalformedBytesNeitherCrashNorVanish) {
    const std::string bad =
        "ab\xff\xe3\x81"  // a stray byte and a cut-off sequence
        "cd";
    const auto lines = break_lines(bad, 30, fixed_measure);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().begin, 0u);
    EXPECT_EQ(lines.back().end, bad.size());
    EXPECT_EQ(sanitize_utf8(bad), "ab\uFFFD\uFFFD\uFFFDcd");
    // Seven bytes but three characters, since each kana takes three bytes and the Latin letter
    // one.
    EXPECT_EQ(count_code_points("あaい"), 3u);
}

// ---- Fields on the game's fonts. ----

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts_ = std::make_shared<FontRegistry>();
        // The hook is set before the fonts are registered, so reports made during registration are
        // caught as well. Each line is copied into a string because a view does not own its
        // characters.
        fonts_->set_log_hook([this](std::string_view line) { log_.emplace_back(line); });
        ASSERT_EQ(fonts_->register_default_fonts(asset_dir()), 4) << "fonts missing under " << asset_dir();
    }

    TextFormat format(const char* font, double size) {
        TextFormat f;
        f.font = font;
        f.size = size;
        return f;
    }

    // The picture's RGBA bytes.
    static std::vector<std::uint8_t> pixels(TextField& f) {
        TexturePtr t = f.picture();
        // A field without a picture gives an empty vector, so callers that index into the result
        // must check for that first.
        if (!t) return {};
        SDL_Surface* s = t->source()->surface();
        std::vector<std::uint8_t> out;
        // Rows are copied one at a time because the surface's pitch may be larger than four bytes
        // per pixel times the width. Leaving out the padding lets two pictures be compared byte
        // for byte and indexed as (y * w + x) * 4.
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        return out;
    }

    std::shared_ptr<FontRegistry> fonts_;
    std::vector<std::string> log_;
};

TEST_F(TextFieldTest, WrapsLatinAndJapaneseInsideTheBox) {
    const char* texts[] = {
        "Deal 3 damage to a random enemy monster. When this card is destroyed, draw a card.",
        "相手のモンスター１体に３ダメージを与える。このカードが破壊された時、カードを１枚引く。",
    };
    for (const char* text : texts) {
        TextField f(fonts_, 305, 205, text, format("logo", 24));
        EXPECT_GT(f.num_lines(), 2) << text;
        const Rect b = f.text_bounds();
        EXPECT_LE(b.width, 305 - 2 * k_text_gutter) << text;
        // The widest line must pass 213.5 of the 305, which a layout that broke far too early
        // would not reach.
        EXPECT_GT(b.width, 305 * 0.7) << "lines are filled before they wrap: " << text;
    }
    // Latin lines end at whole words, and each holds as many as fit.
    TextField f(fonts_, 200, 300, "aaaa bbbb cccc dddd eeee ffff gggg", format("apple_font", 20));
    const auto lines = f.line_texts();
    ASSERT_GT(lines.size(), 1u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Words have four letters and one space between them, so n whole words take 5n - 1
        // characters: "aaaa bbbb" is 9, and 9 % 5 is 4. A cut word or a space left at the end
        // would give another remainder.
        EXPECT_EQ(lines[i].size() % 5, 4u) << "whole words: " << lines[i];
        if (i + 1 < lines.size()) {
            // The first word of the next line, joined to this line, must be too wide for the space
            // between the gutters; otherwise the line was broken too soon.
            EXPECT_GT(f.measure_width(lines[i] + " " + lines[i + 1].substr(0, 4)), 200 - 2 * k_text_gutter);
        }
    }

    // The pair \r\n is one break, and the \n after it opens an empty line, so the lines are "one",
    // "two", "" and "four".
    TextField breaks(fonts_, 300, 300, "one\ntwo\r\n\nfour", format("apple_font", 20));
    EXPECT_EQ(breaks.num_lines(), 4);
    breaks.set_word_wrap(false);
    breaks.set_text("a very long line that would wrap in a box of this width if wrapping were on");
    EXPECT_EQ(breaks.num_lines(), 1);
}

TEST_F(TextFieldTest, AlignsTheTextInsideTheGutter) {
    struct Case {
        HAlign h;
        VAlign v;
        double fx, fy;  // share of the free space before the text
    };
    // The two numbers say how much of the free space goes before the text: 0 puts it against the
    // near gutter, 0.5 in the middle and 1 against the far gutter. The rows mix the two axes to
    // show that they are independent.
    const Case cases[] = {
        {HAlign::left, VAlign::top, 0, 0},     {HAlign::center, VAlign::center, 0.5, 0.5},
        {HAlign::right, VAlign::bottom, 1, 1}, {HAlign::right, VAlign::top, 1, 0},
        {HAlign::left, VAlign::bottom, 0, 1},
    };
    const double g = k_text_gutter;
    for (const Case& c : cases) {
        TextFormat fmt = format("apple_font", 20);
        fmt.align = c.h;
        fmt.valign = c.v;
        TextField f(fonts_, 200, 100, "Hi", fmt);
        const Rect b = f.text_bounds();
        ASSERT_GT(b.width, 0);
        // The free space is the box less both gutters and the text itself. The tolerance of one
        // allows for rounding to whole pixels.
        EXPECT_NEAR(b.x, g + c.fx * (200 - 2 * g - b.width), 1.0) << int(c.h) << "/" << int(c.v);
        EXPECT_NEAR(b.y, g + c.fy * (100 - 2 * g - b.height), 1.0) << int(c.h) << "/" << int(c.v);
    }
    // Each line of centred text is centred on its own.
    TextFormat fmt = format("apple_font", 20);
    fmt.align = HAlign::center;
    TextField two(fonts_, 300, 100, "a\nmuch longer line", fmt);
    // The bounds start at the left edge of the widest line, so the short first line, which is
    // centred further in, does not affect x.
    EXPECT_NEAR(two.text_bounds().x, g + (300 - 2 * g - two.measure_width("much longer line")) / 2, 1.0);
    // Text taller than the box starts at the top whatever the vertical alignment.
    fmt.valign = VAlign::bottom;
    // Four lines do not fit into a height of 30, so the free space is negative and bottom
    // alignment would push the first line above the box. The start is held at the gutter instead.
    TextField tall(fonts_, 300, 30, "1\n2\n3\n4", fmt);
    EXPECT_DOUBLE_EQ(tall.text_bounds().y, g);
}

// Leading goes between lines and not after the last one, so three lines have two gaps and -8 takes
// 16 off the height.
TEST_F(TextFieldTest, LeadingSpacesLinesAndMayBeNegative) {
    TextFormat fmt = format("apple_font", 27);
    TextField plain(fonts_, 305, 205, "a\nb\nc", fmt);
    const double lh = plain.line_height();
    EXPECT_NEAR(plain.text_bounds().height, 3 * lh, 1e-9);
    fmt.leading = -8;
    TextField tight(fonts_, 305, 205, "a\nb\nc", fmt);
    EXPECT_NEAR(tight.text_bounds().height, 3 * lh - 16, 1e-9);
    fmt.leading = -1000;  // lines still go down, one pixel at least
    TextField crushed(fonts_, 305, 205, "a\nb", fmt);
    // The second line starts one pixel below the first, and its full height still counts, which
    // gives one line height plus 1.
    EXPECT_NEAR(crushed.text_bounds().height, lh + 1, 1e-9);
}

// The picture is cached: drawing the field adds a quad that refers to it, and only a change to
// what it shows causes a redraw. Two renders therefore give two quads from one picture.
TEST_F(TextFieldTest, RedrawsOnlyWhenSomethingShownChanges) {
    TextField f(fonts_, 200, 60, "hello", format("yasashisa", 18));
    RenderSupport out;
    f.render(out, Matrix{}, 1);
    f.render(out, Matrix{}, 1);
    EXPECT_EQ(f.redraw_count(), 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.quads()[0].source, f.picture()->source().get());

    // Moving, fading, re-setting the same text or format: the picture stays.
    f.set_position(30, 40);
    f.set_alpha(0.5);
    f.set_scale(2);
    f.set_text("hello");
    f.set_format(format("yasashisa", 18));
    f.set_box_size(200, 60);
    f.render(out, Matrix{}, 1);
    EXPECT_EQ(f.redraw_count(), 1);

    // Each change is drawn once, however often the field is shown afterwards.
    const std::uint64_t version = f.picture()->source()->version();
    int expected = 1;
    // expected goes up once for the two renders, so a second redraw of the same state fails just
    // as a missing one does. The four calls below raise it from 1 to 5.
    auto shown_twice = [&] {
        f.render(out, Matrix{}, 1);
        f.render(out, Matrix{}, 1);
        EXPECT_EQ(f.redraw_count(), ++expected);
    };
    f.set_text("world");
    shown_twice();
    TextFormat red = format("yasashisa", 18);
    red.color = Color::rgb(0xff0000);
    f.set_format(red);
    shown_twice();
    f.set_box_size(220, 60);
    shown_twice();
    f.set_resolution(2);
    shown_twice();
    // The picture is measured in pixels: a box 220 wide at resolution 2 gives 440.
    EXPECT_EQ(f.picture()->source()->width(), 440);
    EXPECT_GT(f.picture()->source()->version(), version) << "renderers must see the new pixels";

    // No text: no picture and nothing drawn.
    f.set_text("");
    RenderSupport none;
    f.render(none, Matrix{}, 1);
    EXPECT_EQ(none.size(), 0u);
    // Emptying the text does not count as a redraw, so the total stays where the last change left
    // it.
    EXPECT_EQ(f.redraw_count(), expected);
}

TEST_F(TextFieldTest, SameTextGivesSamePixelsAndTheOutlineSurroundsTheFill) {
    TextFormat fmt = format("logo", 24);
    fmt.color = Color::rgb(0xffffff);
    fmt.outline = 2;
    fmt.outline_color = Color::rgb(0x000000);
    TextField a(fonts_, 200, 50, "ID:abc 漢字", fmt);
    TextField b(fonts_, 200, 50, "ID:abc 漢字", fmt);
    const auto pa = pixels(a);
    ASSERT_FALSE(pa.empty());
    EXPECT_EQ(pa, pixels(b));

    int fill = 0, edge = 0;
    for (std::size_t i = 0; i < pa.size(); i += 4) {
        // Pixels on soft edges are partly transparent or mix both colours, so only fully opaque
        // ones of exactly the fill or outline colour are counted.
        if (pa[i + 3] != 255) continue;
        if (pa[i] == 255 && pa[i + 1] == 255 && pa[i + 2] == 255) ++fill;
        if (pa[i] == 0 && pa[i + 1] == 0 && pa[i + 2] == 0) ++edge;
    }
    EXPECT_GT(fill, 50);
    EXPECT_GT(edge, 50);
    // No fill pixel touches the transparent background: the outline lies all round it.
    const int w = a.picture()->source()->width(), h = a.picture()->source()->height();
    // Outside the picture counts as transparent, so a fill pixel on the very border fails too: its
    // outline would have been cut off there.
    auto alpha = [&](int x, int y) { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : pa[(y * w + x) * 4 + 3]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &pa[(y * w + x) * 4];
            if (p[3] == 255 && p[0] == 255 && p[1] == 255 && p[2] == 255) {
                // A fatal assertion stops at the first bad pixel and prints where it is, instead
                // of reporting every one.
                ASSERT_TRUE(alpha(x - 1, y) && alpha(x + 1, y) && alpha(x, y - 1) && alpha(x, y + 1)) << x << "," << y;
            }
        }
}

TEST_F(TextFieldTest, LooksFontsUpByNameInAnyCase) {
    for (const char* name : {"yasashisa", "LOGO", "Apple_Font", "font_number"}) {
        TextField f(fonts_, 100, 40, "1", format(name, 20));
        EXPECT_EQ(f.font_status(), FontStatus::ok) << name;
    }
    EXPECT_TRUE(log_.empty());
    // The same face at the same size is opened once.
    TextField x(fonts_, 100, 40, "1", format("logo", 20));
    TextField y(fonts_, 100, 40, "1", format("Logo", 20));
    // The loop above has already used the logo font at size 20, so laying out two more fields at
    // that size, under two spellings of the name, must not raise the number of open faces.
    const auto faces = fonts_->open_faces();
    x.num_lines();
    y.num_lines();
    EXPECT_EQ(fonts_->open_faces(), faces);
}

TEST_F(TextFieldTest, MissingFontFallsBackAndIsReportedOnce) {
    // This font is registered before any lookup but reported second, after "nosuch". A missing
    // file is therefore noticed when the font is first used and not when it is registered.
    fonts_->register_font("broken", asset_dir() + "/font/no_such_file.ttf");
    for (const char* name : {"nosuch", "broken"}) {
        for (int i = 0; i < 3; ++i) {
            TextField f(fonts_, 200, 40, "still drawn", format(name, 20));
            EXPECT_EQ(f.font_status(), FontStatus::fallback) << name;
            EXPECT_NE(f.picture(), nullptr);
            EXPECT_GT(f.text_bounds().width, 0);
        }
    }
    // Six fields were made, three for each name, yet there is only one report per name.
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_NE(log_[0].find("nosuch"), std::string::npos);
    EXPECT_NE(log_[1].find("broken"), std::string::npos);

    // With no usable font at all nothing is drawn, and nothing breaks.
    auto empty = std::make_shared<FontRegistry>();
    empty->set_log_hook([](std::string_view) {});
    TextField none(empty, 200, 40, "no font\nat all", format("logo", 20));
    EXPECT_EQ(none.font_status(), FontStatus::unavailable);
    // Explicit breaks are still counted, since finding them needs no font.
    EXPECT_EQ(none.num_lines(), 2);
    RenderSupport out;
    none.render(out, Matrix{}, 1);
    // A null registry is accepted and gives the same status as a registry with no fonts.
    TextField orphan(nullptr, 200, 40, "no registry", format("logo", 20));
    orphan.render(out, Matrix{}, 1);
    EXPECT_EQ(orphan.font_status(), FontStatus::unavailable);
}

// A label's box is its text plus a gutter on each side, and it is worked out again on every change
// of text. It grows instead of wrapping, so the long text stays on one line.
TEST_F(TextFieldTest, LabelSizesItselfToItsText) {
    TextFormat fmt = format("apple_font", 20);
    Label l(fonts_, "ver 1.100", fmt);
    const double g = k_text_gutter;
    EXPECT_NEAR(l.width(), l.measure_width("ver 1.100") + 2 * g, 1e-9);
    EXPECT_NEAR(l.height(), l.line_height() + 2 * g, 1e-9);
    const double before = l.width();
    l.set_text("ver 1.100 and a great deal more text than a line of any box would hold");
    EXPECT_GT(l.width(), before);
    EXPECT_EQ(l.num_lines(), 1);
    l.set_scale(0.5);
    // width() includes the scale while measure_width() does not, hence the division by 2.
    EXPECT_NEAR(l.width(), (l.measure_width(l.text()) + 2 * g) / 2, 1e-9);
    // An outline wider than the gutter widens the box so that it is not cut off.
    fmt.outline = 4;
    Label outlined(fonts_, "ID:", fmt);
    // The outline takes the place of the gutter and is not added to it: 4 on each side makes 8,
    // and the text starts at x = 4.
    EXPECT_NEAR(outlined.width(), outlined.measure_width("ID:") + 8, 1e-9);
    EXPECT_NEAR(outlined.text_bounds().x, 4, 1e-9);
}

// Resolution multiplies the pixels of the picture, 150 to 300, while sizes and line breaks stay in
// design units. The text width may differ a little because glyphs measured at double size are not
// exactly twice as wide.
TEST_F(TextFieldTest, HigherResolutionKeepsTheDesignSize) {
    TextField lo(fonts_, 150, 80, "あいうえおかきくけこさしすせそ", format("yasashisa", 20));
    TextField hi(fonts_, 150, 80, "あいうえおかきくけこさしすせそ", format("yasashisa", 20));
    hi.set_resolution(2);
    EXPECT_EQ(hi.picture()->source()->width(), 300);
    EXPECT_EQ(hi.width(), lo.width());
    EXPECT_EQ(hi.num_lines(), lo.num_lines());
    EXPECT_NEAR(hi.text_bounds().width, lo.text_bounds().width, 2.0);
}

}  // namespace
}  // namespace platform
