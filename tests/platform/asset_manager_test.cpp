// Atlases: regions and trimmed frames, prefix listing in name order, runtime sub-regions.
#include "platform/asset_manager.hpp"
#include "platform/clock.hpp"
#include "platform/image.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace platform;

// Meant for a 64 x 16 picture. "a" is a 6 x 4 region standing for a 10 x 10 frame, and "wide"
// starts at 60 and asks for 100 pixels where 4 are left.
const char* k_atlas = R"(<TextureAtlas imagePath="sheet.png">
  <SubTexture name="b_2" x="10" y="0" width="10" height="10"/>
  <SubTexture name="b_1" x="0" y="0" width="10" height="10"/>
  <SubTexture name="a" x="20" y="0" width="6" height="4" frameX="-2" frameY="-3" frameWidth="10" frameHeight="10"/>
  <SubTexture name="wide" x="60" y="0" width="100" height="10"/>
</TextureAtlas>)";

TEST(Atlas, RegionsFramesAndOverflowingRegionsAreCut) {
    auto src = TextureSource::solid(64, 16, {});
    std::map<std::string, TexturePtr> out;
    ASSERT_TRUE(parse_atlas(k_atlas, src, out));
    // An overflowing region still gets its entry; being cut does not drop it.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_DOUBLE_EQ(out["a"]->width(), 10);  // the untrimmed frame
    // width() answers with the frame and region() with the pixels really in the sheet, so a
    // trimmed picture gives 10 for one and 6 for the other.
    EXPECT_DOUBLE_EQ(out["a"]->region().width, 6);
    EXPECT_DOUBLE_EQ(out["wide"]->region().width, 4);  // cut to the picture
    std::string err;
    EXPECT_FALSE(parse_atlas("<nonsense", src, out, &err));
    EXPECT_FALSE(err.empty());
}

// A SubTexture whose numbers are not a place in the picture is damage, not something to cut: the
// atlas is refused with a message naming the entry.
TEST(Atlas, EntriesWithNumbersOutsideThePictureAreRefused) {
    auto src = TextureSource::solid(64, 16, {});
    // Each text is pasted into an entry of a 64 x 16 picture. The nan cases matter because every
    // ordered comparison with NaN is false, so a plain "x > width" check would let them through.
    // Starting past the edge (65 or 17) is refused, while starting exactly on it (64, 16) or half
    // a pixel inside it (63.5) is accepted.
    struct Case {
        const char* attributes;
        bool ok;
    } cases[] = {
        {R"(x="nan" y="0" width="4" height="4")", false},
        {R"(x="0" y="nan" width="4" height="4")", false},
        {R"(x="inf" y="0" width="4" height="4")", false},
        {R"(x="-inf" y="0" width="4" height="4")", false},
        {R"(x="1e300" y="0" width="4" height="4")", false},
        {R"(x="0" y="1e20" width="4" height="4")", false},
        {R"(x="65" y="0" width="4" height="4")", false},
        {R"(x="0" y="17" width="4" height="4")", false},
        {R"(x="-1" y="0" width="4" height="4")", false},
        {R"(x="0" y="-0.5" width="4" height="4")", false},
        {R"(x="0" y="0" width="nan" height="4")", false},
        {R"(x="0" y="0" width="4" height="inf")", false},
        {R"(x="0" y="0" width="4" height="4" frameX="nan" frameY="0" frameWidth="4" frameHeight="4")", false},
        {R"(x="0" y="0" width="4" height="4" frameX="0" frameY="0" frameWidth="inf" frameHeight="4")", false},
        {R"(x="63.5" y="15" width="4" height="4")", true},
        {R"(x="64" y="16" width="4" height="4")", true},
    };
    for (const Case& c : cases) {
        // The sound entry stands ahead of the odd one, so a refusal also has to leave out what was
        // already read; the check for an empty map below depends on this order.
        const std::string atlas =
            std::string(R"(<TextureAtlas><SubTexture name="good" x="0" y="0" width="4" height="4"/>)") +
            R"(<SubTexture name="odd" )" + c.attributes + "/></TextureAtlas>";
        std::map<std::string, TexturePtr> out;
        std::string err;
        EXPECT_EQ(parse_atlas(atlas, src, out, &err), c.ok) << c.attributes;
        if (c.ok) continue;
        EXPECT_NE(err.find("\"odd\""), std::string::npos) << err;
        EXPECT_TRUE(out.empty()) << c.attributes;
    }
}

// Pictures are PNG whatever their name: other formats SDL_image knows are refused, not decoded.
TEST(Pictures, OnlyPngFilesLoad) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "only_png";
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir / "real.png").c_str()), 0);
    // BMP bytes under a .png name: the contents have to decide, not the extension.
    ASSERT_EQ(SDL_SaveBMP(s, (dir / "bmp.png").c_str()), 0);
    SDL_FreeSurface(s);
    const auto write = [&](const char* name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // anything loads the file.
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
    };
    write("svg.png",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
    write("empty.png", "");
    std::ifstream real(dir / "real.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(real), std::istreambuf_iterator<char>()};
    // A PNG has 8 bytes of signature and 25 of IHDR chunk (length 4, type 4, data 13, checksum 4),
    // so 40 bytes end inside the next chunk's header. The file after this one keeps exactly those
    // 33 bytes and adds a chunk claiming 0xe7 = 231 bytes with 40 behind it; its explicit length
    // of 8 is needed because the literal starts with zero bytes.
    write("cut.png", png.substr(0, 40));
    // A chunk whose length runs past the end: the decoder reads on past it as if the file went on,
    // and with this one (an RGBA picture's tRNS, which it skips with a warning) never stops.
    write("endless.png", png.substr(0, 33) + std::string("\0\0\0\xe7tRNS", 8) + std::string(40, '\x11'));

    // The control: with this one loading, the nulls below come from the contents and not from the
    // folder or the path.
    const auto picture = TextureSource::load_png((dir / "real.png").string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 3);
    // A folder with a picture's name exists as a path but has no bytes to read.
    std::filesystem::create_directories(dir / "folder.png");
    for (const char* name :
         {"bmp.png", "svg.png", "empty.png", "cut.png", "endless.png", "folder.png", "missing.png"}) {
        std::string err;
        EXPECT_EQ(TextureSource::load_png((dir / name).string(), &err), nullptr) << name;
        // The message has to name the file, so that one bad picture among many can be found.
        EXPECT_NE(err.find(name), std::string::npos) << err;
    }
    std::filesystem::remove_all(dir);
}

// The game server's pictures: bytes from a reply, read as JPEG only and only after their frame header
// says the picture is of a sensible size.
TEST(Pictures, JpegFromMemoryIsSignatureAndSizeChecked) {
    const auto jpeg_of = [](int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        SDL_RWops* out = SDL_RWFromFile((std::filesystem::temp_directory_path() / "pic_test.jpg").c_str(), "wb");
        // The 1 makes SDL_image close the stream, which flushes the file before it is read back
        // below.
        EXPECT_EQ(IMG_SaveJPG_RW(s, out, 1, 90), 0);
        SDL_FreeSurface(s);
        std::ifstream in(std::filesystem::temp_directory_path() / "pic_test.jpg", std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    const std::string real = jpeg_of(50, 30);
    const auto picture = TextureSource::load_jpeg(real);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 50);
    EXPECT_EQ(picture->height(), 30);

    // The same picture claiming a frame of 60000 by 60000 pixels is refused before any decoding.
    std::string huge = real;
    // FF C0 opens the baseline frame header: marker 2 bytes, length 2, precision 1, then height
    // and width as 2 bytes each, high byte first. Height is therefore at +5 and +6 and width at +7
    // and +8, and 0xEA60 is 60000.
    const auto sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    huge[sof + 5] = huge[sof + 7] = char(0xEA);
    huge[sof + 6] = huge[sof + 8] = char(0x60);

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* png = SDL_RWFromFile((std::filesystem::temp_directory_path() / "pic_test.png").c_str(), "wb");
    ASSERT_EQ(IMG_SavePNG_RW(s, png, 1), 0);
    SDL_FreeSurface(s);
    std::ifstream png_in(std::filesystem::temp_directory_path() / "pic_test.png", std::ios::binary);
    const std::string png_bytes{std::istreambuf_iterator<char>(png_in), std::istreambuf_iterator<char>()};

    // "no frame" is a complete chain of markers: start, one APP0 segment whose length 4 counts
    // itself and "ab", then the end, 10 bytes in all. The literal is split around "ab" because a
    // and b are hex digits and would join the escape before them, and the length is given because
    // of the zero byte inside.
    const std::pair<const char*, std::string> refused[] = {
        {"empty", ""},
        {"a PNG", png_bytes},
        {"text", "<html>404</html>"},
        {"the signature alone", "\xFF\xD8\xFF"},
        {"a cut picture", real.substr(0, real.size() / 3)},
        {"a picture of gigapixels", huge},
        {"no frame", std::string("\xFF\xD8\xFF\xE0\x00\x04"
                                 "ab"
                                 "\xFF\xD9",
                                 10)},
    };
    for (const auto& [what, bytes] : refused) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string err;
        EXPECT_EQ(TextureSource::load_jpeg(bytes, &err), nullptr) << what;
        EXPECT_FALSE(err.empty()) << what;
    }
    std::filesystem::remove(std::filesystem::temp_directory_path() / "pic_test.jpg");
    std::filesystem::remove(std::filesystem::temp_directory_path() / "pic_test.png");
}

TEST(Atlas, TrimmedPictureDrawsInsideItsFrame) {
    auto src = TextureSource::solid(64, 16, {});
    std::map<std::string, TexturePtr> out;
    ASSERT_TRUE(parse_atlas(k_atlas, src, out));
    auto img = Image::make(out["a"]);
    EXPECT_DOUBLE_EQ(img->width(), 10);
    RenderSupport rs;
    img->render(rs, Matrix{}, 1);
    ASSERT_EQ(rs.size(), 1u);
    // A frameX of -2 and a frameY of -3 put the pixels 2 to the right and 3 down inside the frame.
    // Corner 3 is opposite corner 0, so its x is 2 + 6 = 8.
    EXPECT_FLOAT_EQ(rs.quads()[0].x[0], 2);
    EXPECT_FLOAT_EQ(rs.quads()[0].y[0], 3);
    EXPECT_FLOAT_EQ(rs.quads()[0].x[3], 8);
}

TEST(AssetManager, PrefixListingIsInNameOrderAndSubRegionsAreAdded) {
    AssetManager am("asset_manager_2");
    auto src = TextureSource::solid(64, 16, {});
    std::map<std::string, TexturePtr> out;
    ASSERT_TRUE(parse_atlas(k_atlas, src, out));
    // The map hands its entries over by key, so b_1 is added before b_2 although the atlas lists
    // them the other way round.
    for (auto& [k, v] : out) am.add_texture(k, v);
    auto names = am.get_texture_names("b_");
    EXPECT_EQ(names, (std::vector<std::string>{"b_1", "b_2"}));
    EXPECT_EQ(am.get_textures("b_").size(), 2u);
    EXPECT_TRUE(am.has_texture("a"));
    EXPECT_FALSE(am.has_texture("c"));
    // An unknown name gives null rather than an exception, so callers have to test the result.
    EXPECT_EQ(am.get_texture("c"), nullptr);

    // Sub-region coordinates count from the parent's own corner: b_2 starts at 10 in the sheet, so
    // 2 inside it is 12.
    auto part = Texture::sub(am.get_texture("b_2"), {2, 2, 5, 5});
    am.add_texture("b_2_part", part);
    EXPECT_DOUBLE_EQ(am.get_texture("b_2_part")->region().x, 12);
    // A sub-region reaching outside its parent is cut and framed at the asked size.
    auto over = Texture::sub(am.get_texture("b_1"), {8, 8, 5, 5});
    // b_1 is 10 wide, so from 8 only 2 of the 5 pixels exist; the texture still reports the asked
    // 5 so that layout does not shift.
    EXPECT_DOUBLE_EQ(over->region().width, 2);
    EXPECT_DOUBLE_EQ(over->width(), 5);
}

TEST(AssetManager, MissingFilesAreErrorsNotCrashes) {
    AssetManager am;
    std::string err;
    EXPECT_FALSE(am.load_atlas("/nonexistent/x.xml", &err));
    EXPECT_FALSE(err.empty());
    // Queueing a missing file raises nothing yet; the error appears when load_next() reaches it.
    am.enqueue("/nonexistent/y.xml");
    am.enqueue("/nonexistent/z.bin");
    while (am.load_next()) {
    }
    // Both queued files were tried, so one failure does not end the queue. The direct load_atlas()
    // failure above went to its own err and is not counted here.
    EXPECT_EQ(am.errors().size(), 2u);
}

// The shared managers belong to whoever holds them; a load still queued on the clock must not
// outlive the one it loads into.
TEST(AssetManager, QueuedLoadOfADroppedManagerStopsQuietly) {
    Clock clock;
    auto am = std::make_shared<AssetManager>();
    for (const char* p : {"/nonexistent/a.xml", "/nonexistent/b.xml", "/nonexistent/c.xml"}) am->enqueue(p);
    std::vector<double> ratios;
    am->load_queue(clock, [&](double r) { ratios.push_back(r); });
    // One frame loads one file and reports one ratio, which leaves two files queued when the
    // manager is dropped.
    clock.advance_frame();
    ASSERT_EQ(ratios.size(), 1u);
    // This is the only owner the test holds. If the queued load kept the manager alive, more
    // ratios would follow.
    am.reset();
    clock.advance_frame();
    clock.advance_frame();
    EXPECT_EQ(ratios.size(), 1u);
    // The handler has to take itself off the clock as well, or it would be called on every later
    // frame for nothing.
    EXPECT_EQ(clock.frame_handler_count(), 0u);
}

}  // namespace
