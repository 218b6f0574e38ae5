/*
 * Checks the sets that the asset generator works from: the characters drawn as glyphs, the voice
 * letters of each language, the effect clips and the game sounds. The two letter tests pass in a
 * small GameData built by hand, while the clip and sound tests walk the lists the generator
 * returns. Each test gathers strings into a vector and looks up the required ones with has().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/assetgen/effect_frames.hpp"
#include "tools/assetgen/glyphs.hpp"
#include "tools/assetgen/sounds.hpp"

namespace assetgen {
namespace {

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(GlyphSets, CoverWhatRuntimeTextsNeed) {
    GameData data;
    // Neither 王 nor the kana occur in this name, so the set must hold them whatever the tables
    // say.
    data.cpus.push_back({"颯太", "Sota", 1});
    const std::vector<std::string> glyphs = glyph_characters(data);
    for (const char* ch : {"A", "z", "0", "*", "[", "]", "あ", "ン", "ー", "Ａ", "王", "颯", "太"}) {
        EXPECT_TRUE(has(glyphs, ch)) << ch;
    }
    // Blanks advance without a picture.
    EXPECT_FALSE(has(glyphs, " "));
    EXPECT_FALSE(has(glyphs, "\xE3\x80\x80"));
}

TEST(GlyphSets, VoiceLettersFollowEachLanguagesPhrases) {
    GameData data;
    CardInfo card;
    card.name_ja = "竜王";
    card.name_en = "Dragon's Fang";
    data.cards.push_back(card);
    const std::vector<std::string> english = voice_characters(data, Language::english);
    EXPECT_TRUE(has(english, "@")) << "an apostrophe is drawn by the at-sign letter";
    EXPECT_FALSE(has(english, "'"));
    EXPECT_TRUE(has(english, " "));
    EXPECT_TRUE(has(english, "!"));
    EXPECT_TRUE(has(english, "ジ")) << "the slots are made with it";
    // The card's name gives only 竜 and 王; the other letters must come from the phrases spoken
    // around a name.
    const std::vector<std::string> japanese = voice_characters(data, Language::japanese);
    for (const char* ch : {"竜", "王", "を", "召", "喚", "！", "覚", "醒", "発", "動"}) {
        EXPECT_TRUE(has(japanese, ch)) << ch;
    }
}

TEST(EffectClips, EveryClipOfTheEffectLayerHasFrames) {
    std::vector<std::string> names;
    for (const EffectClip& clip : effect_clips()) {
        names.push_back(clip.name);
        EXPECT_GE(clip.frames, 2) << clip.name;
        EXPECT_LE(clip.frames, 40) << clip.name << ": longer than a step should wait";
    }
    // Looked up after the walk, so a clip dropped from the list fails by name; further clips are
    // allowed.
    for (const char* name :
         {"attack", "wlight", "gem_power", "bakuha", "cip", "summon", "buff", "debuff", "explosion", "deathrattle"}) {
        EXPECT_TRUE(has(names, name)) << name;
    }
}

TEST(Sounds, EveryNameIsSynthesisedAndTheMusicLoops) {
    std::vector<std::string> effects;
    std::vector<std::string> music;
    for (const SoundEntry& sound : game_sounds()) {
        (sound.folder == SoundFolder::music ? music : effects).push_back(sound.name);
        const int rate = sound.folder == SoundFolder::music ? 4000 : 8000;  // low rates keep the test quick
        const std::vector<std::int16_t> samples = sound.synth(rate);
        SCOPED_TRACE(sound.name);
        // Has to stop the test here: the peak and the last sample below are read without another
        // check for an empty vector.
        ASSERT_FALSE(samples.empty());
        // The loudest sample in either direction: of -5000 and 3000 the peak is 5000.
        const int peak = std::abs(*std::max_element(samples.begin(), samples.end(),
                                                    [](auto a, auto b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(peak, 3000) << "audible";
        if (sound.folder == SoundFolder::effect) {
            EXPECT_LT(std::abs(samples.back()), 200) << "an effect ends in silence, without a click";
        } else {
            // The step from the last sample back to the first is no larger than steps inside the loop.
            int largest = 0;
            for (std::size_t i = 1; i < samples.size(); ++i) {
                largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
            }
            // If neighbouring samples differ by at most 400, the seam may jump by 400 too; a
            // larger jump would click at each repeat.
            EXPECT_LE(std::abs(samples.front() - samples.back()), largest);
            const double seconds = static_cast<double>(samples.size()) / rate;
            EXPECT_GE(seconds, 8.0);
            EXPECT_LE(seconds, 15.0);
        }
    }
    // An exact count, so adding or removing an effect means changing this number as well.
    EXPECT_EQ(effects.size(), 53U);
    for (const std::string& name : effect_sound_names()) {
        EXPECT_TRUE(has(effects, name)) << name;
    }
    for (const char* name : {"switch", "touroku", "start"}) {
        EXPECT_TRUE(has(effects, name)) << name;
    }
    // Compares order as well as names, so the tracks must be listed in this sequence.
    EXPECT_EQ(music, (std::vector<std::string>{"title", "menu", "battle"}));
}

}  // namespace
}  // namespace assetgen
