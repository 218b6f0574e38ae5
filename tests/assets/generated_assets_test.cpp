// The generated asset tree against its own listing, the loader and the game's sources.

#include <gtest/gtest.h>
#include <cmath>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/asset_manager.hpp"
#include "platform/clock.hpp"
#include "platform/particles.hpp"
#include "platform/sound.hpp"
#include "platform/texture.hpp"
#include "tests/support/edge_reference.hpp"

namespace {

namespace fs = std::filesystem;

// Checks the generated English and Japanese asset trees three ways: against their own
// manifest.txt, against the pictures, sounds and particle descriptions the platform loaders
// return, and against the key literals in the source folders. The suite's setup parses both
// manifests once into shared listings; a test then either compares names in those listings or
// loads real files through load_atlas and the platform services. Both root paths are fixed at
// compile time by macros, so the trees must be generated before the tests run.
const fs::path build_dir = VEXMOOR_BUILD_DIR;
const fs::path source_dir = VEXMOOR_SOURCE_DIR;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so its absence shows up later as an empty listing or a failed parse.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets make comparisons independent of the manifest's line order, and a repeated line collapses
// into one entry.
struct Listing {
    std::map<std::string, std::set<std::string>> pictures;  // atlas -> keys
    std::map<std::string, std::set<std::string>> sounds;    // folder -> names
    std::set<std::string> descriptions;
};

// Each line reads "kind group name". For "sound se attack" the spaces are at 5 and 8, so the group
// is substr(6, 2) = "se" and the name is "attack". Everything after the second space belongs to
// the name, further spaces included.
Listing read_listing(const fs::path& root) {
    Listing out;
    std::istringstream in(read_text(root / "manifest.txt"));
    for (std::string line; std::getline(in, line);) {
        const std::size_t a = line.find(' ');
        // With no space at all, a is npos, a + 1 wraps to 0 and this search fails too, so the
        // check below covers both cases.
        const std::size_t b = line.find(' ', a + 1);
        if (a == std::string::npos || b == std::string::npos) {
            continue;
        }
        const std::string kind = line.substr(0, a);
        const std::string group = line.substr(a + 1, b - a - 1);
        const std::string name = line.substr(b + 1);
        if (kind == "picture") {
            out.pictures[group].insert(name);
        } else if (kind == "sound") {
            out.sounds[group].insert(name);
        } else if (kind == "description") {
            // The group is dropped for descriptions, but the line must still carry one, or it has
            // too few spaces and is skipped above.
            out.descriptions.insert(name);
        }
    }
    return out;
}

// Maps each picture name of one atlas to its texture. It uses EXPECT rather than ASSERT because
// ASSERT needs a function returning void. After a failed load the failure is recorded and the
// caller goes on with an empty map, so callers that use at() should check count() first.
std::map<std::string, platform::TexturePtr> load_atlas(const fs::path& root, const std::string& atlas) {
    std::map<std::string, platform::TexturePtr> out;
    std::string error;
    const auto page = platform::TextureSource::load_png((root / "image" / (atlas + ".png")).string(), &error);
    EXPECT_TRUE(page) << atlas << ": " << error;
    if (!page) {
        return out;
    }
    EXPECT_TRUE(platform::parse_atlas(read_text(root / "image" / (atlas + ".xml")), page, out, &error)) << error;
    return out;
}

// The listings are static because the suite-level setup runs once for all the tests here, which
// share one parse of each manifest.
class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A missing manifest still gives a valid, empty Listing, so the tests can dereference the
        // pointers; looking up an atlas with at() then throws, which fails that test.
        english_ = new Listing(read_listing(build_dir / "asset"));
        japanese_ = new Listing(read_listing(build_dir / "asset_ja"));
    }
    static void TearDownTestSuite() {
        delete english_;
        delete japanese_;
    }
    static Listing* english_;
    static Listing* japanese_;
};

Listing* GeneratedAssets::english_ = nullptr;
Listing* GeneratedAssets::japanese_ = nullptr;

TEST_F(GeneratedAssets, EveryListedPictureIsInTheAtlasTheListingNames) {
    const std::set<std::string> atlases{"top", "word_3", "text_3", "effect", "tex_1", "tex_2"};
    std::set<std::string> listed;
    for (const auto& [atlas, keys] : english_->pictures) {
        listed.insert(atlas);
    }
    // The loop below visits just the atlases a listing names, so one missing from the English
    // listing would go unnoticed without this check. It is an ASSERT because the rest means little
    // on a wrong set.
    ASSERT_EQ(listed, atlases);
    const std::vector<std::pair<fs::path, const Listing*>> trees{{build_dir / "asset", english_},
                                                                 {build_dir / "asset_ja", japanese_}};
    for (const auto& [root, listing] : trees) {
        for (const auto& [atlas, keys] : listing->pictures) {
            // Both trees have atlases of the same names, so a failure message needs the root as
            // well.
            SCOPED_TRACE(root.string() + " " + atlas);
            const auto textures = load_atlas(root, atlas);
            std::set<std::string> found;
            for (const auto& [name, texture] : textures) {
                found.insert(name);
                // Stored regions lie inside the page; the loader would otherwise cut them.
                const auto& region = texture->region();
                // The right edge may touch the page's edge but not pass it: a region at x 100 of
                // width 28 just fits a page 128 wide.
                EXPECT_LE(region.x + region.width, texture->source()->width()) << name;
                EXPECT_LE(region.y + region.height, texture->source()->height()) << name;
                EXPECT_GT(texture->width(), 0) << name;
            }
            // Equality works both ways: it catches a listed key that the atlas lacks and a picture
            // that the listing leaves out.
            EXPECT_EQ(found, keys);
        }
    }
}

// The Japanese tree has no "effect" atlas, so the expected set is the English one without it. The
// key comparison works on the manifests alone and loads no picture.
TEST_F(GeneratedAssets, JapaneseTreeHoldsTheLanguageDependentAtlases) {
    std::set<std::string> listed;
    for (const auto& [atlas, keys] : japanese_->pictures) {
        listed.insert(atlas);
    }
    // The title atlas for the loading screen's word.
    EXPECT_EQ(listed, (std::set<std::string>{"top", "word_3", "text_3", "tex_1", "tex_2"}));
    // Both builds hold the same keys but the voice letters, which follow each language's card names.
    for (const std::string atlas : {"top", "word_3", "text_3", "tex_1"}) {
        // "tex_2" is left out of this loop because its voice letters may differ; it is compared
        // below with those keys removed.
        EXPECT_EQ(japanese_->pictures.at(atlas), english_->pictures.at(atlas)) << atlas;
    }
    // rfind with position 0 can match just at the start of the key, so it is a prefix test:
    // "voice_ジ" is dropped, while a key with "voice_" further in would stay.
    const auto without_voice = [](const std::set<std::string>& keys) {
        std::set<std::string> out;
        std::copy_if(keys.begin(), keys.end(), std::inserter(out, out.end()),
                     [](const std::string& k) { return k.rfind("voice_", 0) != 0; });
        return out;
    };
    EXPECT_EQ(without_voice(japanese_->pictures.at("tex_2")), without_voice(english_->pictures.at("tex_2")));
}

// Looks at names in the English manifest only. The sets hold a key at most once, so each count is
// 0 or 1.
TEST_F(GeneratedAssets, PicturesTheDisplayKitNeedsExist) {
    const auto& menu = english_->pictures.at("tex_1");
    const auto& battle = english_->pictures.at("tex_2");
    // Both the menu and the battle atlas must hold the full set of digits, signs and window
    // pieces, since a key found in one says nothing about the other.
    for (const auto* atlas : {&menu, &battle}) {
        for (const std::string colour : {"white", "green", "blue", "red"}) {
            for (int d = 0; d <= 9; ++d) {
                EXPECT_EQ(atlas->count("number_" + colour + "_" + std::to_string(d)), 1U) << colour << d;
            }
            EXPECT_EQ(atlas->count("number_" + colour + "_minus"), 1U) << colour;
        }
        EXPECT_EQ(atlas->count("number_slash"), 1U);
        // The star is an ordinary character of the key, not a wildcard.
        EXPECT_EQ(atlas->count("mozi_*"), 1U);
        for (const std::string mark : {"0", "1", "2"}) {
            for (const std::string row : {"0", "1", "2"}) {
                // Nine pieces, "com_window_0_0" to "com_window_2_2", are needed in each of the two
                // atlases.
                EXPECT_EQ(atlas->count("com_window_" + mark + "_" + row), 1U);
            }
        }
    }
    // The big white digits are required in the battle atlas alone.
    for (int d = 0; d <= 9; ++d) {
        EXPECT_EQ(battle.count("number_big_white_" + std::to_string(d)), 1U);
    }
    EXPECT_EQ(battle.count("mozi_black_*"), 1U);
    EXPECT_EQ(battle.count("voice_ジ"), 1U);
    EXPECT_EQ(english_->pictures.at("top").count("pixel_n"), 1U);
    EXPECT_EQ(menu.count("pixel_n"), 1U);
}

TEST_F(GeneratedAssets, MenuPicturesOfTheShopEditorAndOptionsExist) {
    const auto& menu = english_->pictures.at("tex_1");
    for (const std::string key : {"pack_1", "pack_2", "pack_3", "pack_4", "pack_5", "waku", "comment", "new", "taizi",
                                  "replay_win", "replay_lose", "replay_draw", "how_to_deck"}) {
        // The key is streamed into the message because the line number is the same for the whole
        // list.
        EXPECT_EQ(menu.count(key), 1U) << key;
    }
}

// The plain card draws "card_effect_<n>" centred on y 203: at 1.1 from x 9 in English; in Japanese
// painted at half size and drawn at 2 from x 18, its top rounded to an even line. Its text box ends
// at x 176, the attack and health backdrops reach y 155 and the rarity mark starts at y 238. The
// voice line's letter slots keep the frame of "voice_ジ", which both builds take as 77 px square.
TEST_F(GeneratedAssets, BattlePicturesFitWhereTheyAreShown) {
    for (const auto& [root, english] :
         {std::pair{build_dir / "asset", true}, std::pair{build_dir / "asset_ja", false}}) {
        SCOPED_TRACE(root.string());
        // The two builds paint the effect text at different sizes, so scale and left edge must be
        // chosen together for each tree.
        const double scale = english ? 1.1 : 2.0;
        const double left = english ? 9 : 18;
        const auto battle = load_atlas(root, "tex_2");
        // Stops before the at() calls below, which would throw on a missing key.
        ASSERT_EQ(battle.count("voice_ジ"), 1U);
        EXPECT_EQ(battle.at("voice_ジ")->width(), 77);
        EXPECT_EQ(battle.at("voice_ジ")->height(), 77);
        // Counts the effect pictures, so that an atlas without a single one fails at the end
        // instead of passing with nothing measured.
        int seen = 0;
        for (const auto& [name, texture] : battle) {
            if (name.rfind("card_effect_", 0) != 0) {
                continue;
            }
            ++seen;
            const double h = texture->height();
            // In English a height of 64 gives a top of 203 - 35.2 = 167.8 and a bottom of 238.2,
            // which fits; 65 ends at 238.75 and fails. In Japanese a height of 36 gives 2 *
            // floor(83.5) = 166 and a bottom of 238, while 37 also starts at 166 but ends at 240
            // and fails.
            const double top = english ? 203 - scale * h / 2 : 2 * std::floor((203 - h) / 2);
            EXPECT_GE(top, 155) << name;
            EXPECT_LE(top + scale * h, 238.5) << name;
            // The widest picture that passes is 152 px in English (9 + 167.2 = 176.2) and 79 px in
            // Japanese (18 + 158 = 176).
            EXPECT_LE(left + scale * texture->width(), 176.5) << name;
        }
        EXPECT_GT(seen, 0);
    }
}

TEST_F(GeneratedAssets, EffectClipsAreRunsOfNumberedFramesInTheMainManager) {
    // The effect layer takes every texture of the main manager whose name begins with the clip's
    // name, so nothing else there may begin with one.
    std::set<std::string> main_keys;
    // These four atlases are pooled because a clip collects its frames by name from the manager as
    // a whole, whichever atlas a key came from.
    for (const std::string atlas : {"top", "word_3", "text_3", "effect"}) {
        main_keys.insert(english_->pictures.at(atlas).begin(), english_->pictures.at(atlas).end());
    }
    // A frame is the clip's name, an underscore and at least two digits. "gem_power_01" yields
    // "gem_power" as the first group, while "buff_1" does not match at all.
    const std::regex frame_name("^([a-z_]+)_([0-9]{2,})$");
    for (const std::string clip :
         {"attack", "wlight", "gem_power", "bakuha", "cip", "summon", "buff", "debuff", "explosion", "deathrattle"}) {
        std::vector<std::string> frames;
        for (const std::string& key : main_keys) {
            // The same prefix rule as the effect layer's picks the candidates, and the strict
            // check below then rejects strays. A key "summoner_01" would begin with "summon" but
            // yield "summoner", so it fails.
            if (key.rfind(clip, 0) == 0) {
                std::smatch m;
                ASSERT_TRUE(std::regex_match(key, m, frame_name) && m[1] == clip)
                    << key << " would join the clip " << clip;
                frames.push_back(key);
            }
        }
        // A clip with no frames would pass the loop untouched, so at least two are required here.
        EXPECT_GE(frames.size(), 2U) << clip;
    }
}

TEST_F(GeneratedAssets, EverySoundLoadsInTheSilentBackend) {
    std::set<std::string> effects{"action",  "attack",       "cancel",      "card",      "card_sureru",
                                  "coin",    "death",        "decide",      "event",     "gem_power",
                                  "samune",  "soul",         "summon",      "turn",      "win",
                                  "lose",    "buying",       "card_mekuru", "card_kira", "found_opponent",
                                  "gem",     "deck",         "name_kettei", "clear",     "save",
                                  "present", "battle_start", "explosion",   "garasu",    "bakuha",
                                  "sibou",   "summon_2",     "pi",          "move",      "cip",
                                  "cip_2",   "awake",        "kira",        "kira2",     "draw",
                                  "add",     "back",         "yaburu",      "change",    "card_sureru_dai",
                                  "vanish",  "deathrattle",  "debuff",      "buff",      "use"};
    // A set swallows a repeated name silently, so this count guards the list above against a
    // duplicate or a dropped entry.
    ASSERT_EQ(effects.size(), 50U);
    effects.insert({"switch", "touroku", "start"});
    // operator[] inserts an empty set when the folder is absent, so a missing folder shows as a
    // plain mismatch and not as an exception.
    EXPECT_EQ(english_->sounds["se"], effects);
    EXPECT_EQ(english_->sounds["bgm"], (std::set<std::string>{"title", "menu", "battle"}));
    // Declared before the service, so the clock is destroyed after the service built on it.
    platform::Clock clock;
    platform::SilentSoundService sound(clock);
    for (const auto& [folder, names] : english_->sounds) {
        for (const std::string& name : names) {
            // The game asks for .mp3 names; the service finds the generated file by its stem.
            const std::string path = (build_dir / "asset/sound" / folder / (name + ".mp3")).string();
            std::string error;
            const platform::SoundPtr loaded = sound.load(path, &error);
            ASSERT_TRUE(loaded) << name << ": " << error;
            // The .mp3 path must be resolved to the generated file first, because the duration is
            // read from that file.
            const double seconds = platform::wav_duration(platform::resolve_sound_path(path));
            EXPECT_GT(seconds, 0.02) << name;
            // Background music must last between 8 and 16 seconds, and the other sounds between
            // 0.02 and 2.5, which catches empty or runaway output.
            EXPECT_LT(seconds, folder == "bgm" ? 16.0 : 2.5) << name;
            if (folder == "bgm") {
                EXPECT_GT(seconds, 8.0) << name;
            }
        }
    }
}

// Ties three things together: the description's file name, the picture its config names, and that
// picture's presence in the battle atlas.
TEST_F(GeneratedAssets, ParticleDescriptionsNameTheirPictures) {
    EXPECT_EQ(english_->descriptions, (std::set<std::string>{"P_hikari", "P_kemuri", "P_star"}));
    const auto& battle = english_->pictures.at("tex_2");
    for (const auto& [file, picture] :
         {std::pair{"P_hikari", "hikari"}, std::pair{"P_kemuri", "kemuri"}, std::pair{"P_star", "star"}}) {
        std::string error;
        const auto config = platform::parse_particle_config(
            read_text(build_dir / "asset/embed" / (std::string(file) + ".json")), &error);
        // An ASSERT, since the lines below dereference the config.
        ASSERT_TRUE(config) << file << ": " << error;
        EXPECT_EQ(config->texture, picture) << file;
        EXPECT_GT(config->max_particles, 0) << file;
        EXPECT_EQ(battle.count(picture), 1U) << picture;
    }
}

// Every shipped description flying off each edge and corner of the screen, turned every way: the
// software renderer draws each particle only where it lies, and nothing past the frame's rows.
TEST_F(GeneratedAssets, ParticlesFlyingOffTheScreenDrawOnlyOnIt) {
    constexpr int w = 480, h = 800;
    const auto battle = load_atlas(build_dir / "asset", "tex_2");
    // The middles of the four edges first, then the four corners.
    const std::pair<double, double> places[] = {{0, h / 2.0}, {w, h / 2.0}, {w / 2.0, 0}, {w / 2.0, h},
                                                {0, 0},       {w, 0},       {0, h},       {w, h}};
    // Without this an empty listing would skip the loop and pass.
    ASSERT_FALSE(english_->descriptions.empty());
    for (const std::string& name : english_->descriptions) {
        std::string error;
        const auto config =
            platform::parse_particle_config(read_text(build_dir / "asset/embed" / (name + ".json")), &error);
        ASSERT_TRUE(config) << name << ": " << error;
        // Guards the at() call that hands this texture to each particle system.
        ASSERT_EQ(battle.count(config->texture), 1U) << name;
        int compared = 0;
        for (std::size_t p = 0; p < std::size(places); ++p) {
            platform::Clock clock;
            // Each place gets a fresh clock and system, and 7 + p differs between places but is
            // the same on every run.
            auto system = platform::ParticleSystem::make(*config, battle.at(config->texture), 7 + p);
            system->set_x(places[p].first);
            system->set_y(places[p].second);
            system->set_rotation(0.4 + 1.3 * double(p));  // the flow leaves across a different side each time
            clock.add(system);
            system->start();
            for (int frame = 1; frame <= 120; ++frame) {
                clock.advance_frame();
                // Frames 12, 24 and so on to 120 are compared: 10 samples for each place, 80 for
                // each description.
                if (frame % 12 != 0) continue;
                // A new list for each sample keeps quads of earlier frames out of the comparison.
                platform::RenderSupport list;
                system->render(list, platform::Matrix{}, 1.0);
                const test_support::EdgeMismatch m = test_support::compare_with_larger_frame(list, w, h, 160);
                EXPECT_EQ(m.count, 0) << name << " from " << places[p].first << "," << places[p].second << " at frame "
                                      << frame << "; first " << m.first;
                compared += list.size() > 0;
            }
        }
        // Empty lists compare equal trivially, so more than half of the 80 samples must have drawn
        // something for the result to count.
        EXPECT_GT(compared, 40) << name;
    }
}

// Every picture key the game's code spells out, whole or as the start of a built name, is one
// the generator makes. Keys are recognised by the prefixes the atlases use.
TEST_F(GeneratedAssets, KeysTheCodeDrawsAreInTheManifest) {
    // All English atlases are pooled, so a key passes whichever atlas holds it; the test does not
    // check that the right one is loaded when it is drawn.
    std::set<std::string> all;
    for (const auto& [atlas, keys] : english_->pictures) {
        all.insert(keys.begin(), keys.end());
    }
    // The literal must consist of a known prefix, an underscore and then just ASCII letters,
    // digits or underscores up to the closing quote. "mozi_*" and "voice_ジ" are therefore not
    // picked up here.
    const std::regex literal(
        "\"((?:w|t|b|message|icon|fa|number|mozi|voice|pixel|status|emotion|card_name|card_effect|"
        "monster|spell|rare|limit|bar|sell_apple|com_window|com1_window|scroll_back|scroll_back2|"
        "card_back|menu_button|turn_end_waku)_[A-Za-z0-9_]*)\"");
    // Names that match the prefixes but are not atlas pictures: registry names of a card's glow and
    // light, of the mulligan counter and of the dark filter chips (deck editor and shop), and the regions
    // the start-up cuts from the card atlas at run time.
    const std::set<std::string> not_pictures{"card_back_light", "card_light",        "message_marigan",
                                             "monster_card_",   "deck_background_2", "card_background_2",
                                             "limit_color_",    "limit_mana_"};
    std::vector<std::string> unknown;
    int seen = 0;
    for (const std::string folder : {"app", "kit", "battle", "engine", "shell", "collection", "options"}) {
        const fs::path dir = source_dir / folder;
        if (!fs::exists(dir)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) {
                continue;
            }
            const std::string text = read_text(entry.path());
            // The regex iterator keeps references into the text and the pattern, so both must be
            // named objects that outlive the loop.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
                 ++it) {
                const std::string key = (*it)[1];
                ++seen;
                if (not_pictures.count(key) != 0) {
                    continue;
                }
                const bool prefix = key.back() == '_';
                // The keys are sorted, so if some key begins with the prefix, lower_bound lands on
                // one. For "number_red_" that is "number_red_0". A literal without a trailing
                // underscore must match a key exactly.
                const auto next = all.lower_bound(key);
                const bool known = prefix ? next != all.end() && next->rfind(key, 0) == 0 : all.count(key) != 0;
                if (!known) {
                    // Collected rather than failed at once, so a single run reports every unknown
                    // key with the file that spells it.
                    unknown.push_back(fs::relative(entry.path(), source_dir).string() + ": " + key);
                }
            }
        }
    }
    // The lambda is called on the spot, but gtest evaluates the streamed message only when the
    // expectation fails.
    EXPECT_TRUE(unknown.empty()) << [&] {
        std::string out = "keys the code draws that no atlas holds:";
        for (const std::string& u : unknown) {
            out += "\n  " + u;
        }
        return out;
    }();
    // Stored with the test's result for information; it includes the excepted names and does not
    // decide whether the test passes.
    RecordProperty("literals_checked", seen);
}

}  // namespace
