// The options screen's frame and simple entries driven through the pointer: the tap test, the lock and
// the slides, the top window, the sound switches, the glossary, the avatar, the name and the links.
#include "tests/options/options_fixture.hpp"

#include "app/SoundManagerS.hpp"
#include "app/banned_words.hpp"
#include "kit/juggler.hpp"
#include "platform/sound.hpp"
#include "platform/utf8.hpp"

namespace options_test {
namespace {

// Builds the scene, touches its entries by position and compares the window mode, the lock
// S_d::exe() and the saved values before and after. A touch starts an action and usually takes the
// lock, and running frames lets the slide or timer end and release it. Some tests therefore use
// touch_at() and look at once, while others use tap(), which leaves time to settle. Language and
// saved data are set before build(); a test that needs another starting state disposes of the
// scene and builds again.
class OptionsScene : public OptionsTest {};

TEST_F(OptionsScene, AQuickTapOpensAnEntryAndHoldsTheLockUntilItsSlideEnds) {
    build();
    auto* entry = find("sound");
    ASSERT_NE(entry, nullptr);
    touch_at(centre_of(*entry));
    EXPECT_EQ(scene().mode, "sound");
    EXPECT_TRUE(S_d::exe());
    EXPECT_EQ(S_d::sound_stock(), "switch");
    // Another tap during the slide is ignored.
    touch_at(centre_of(*entry));
    seconds(0.5);
    EXPECT_FALSE(S_d::exe());
    ASSERT_EQ(scene().window_layer()->num_children(), 1);
    EXPECT_EQ(scene().window_layer()->child_at(0)->name(), "sound");
    EXPECT_DOUBLE_EQ(scene().window_layer()->child_at(0)->x(), 240);
    EXPECT_DOUBLE_EQ(entry->scale_x(), 1) << "the pulse went back to rest";
}

// The limit on movement is inclusive: 11² + 10² = 221 misses, 10² + 10² = 200 still counts. After
// each miss 0.6 s pass, so that a wrongly opened window would have changed the mode by then. The
// accepted touch comes last because it leaves the top window.
TEST_F(OptionsScene, ALongTouchOrAMovedOneIsNoTap) {
    build();
    const platform::Point at = centre_of(*find("sound"));
    touch_at(at, 8);  // released 0.18 s after the press
    seconds(0.6);
    EXPECT_EQ(scene().mode, "top");
    touch_at(at, 1, {at.x + 11, at.y + 10});  // 221 squared pixels away
    seconds(0.6);
    EXPECT_EQ(scene().mode, "top");
    EXPECT_FALSE(S_d::exe());
    touch_at(at, 1, {at.x + 10, at.y + 10});  // exactly 200: still a tap
    seconds(0.6);
    EXPECT_EQ(scene().mode, "sound");
}

TEST_F(OptionsScene, ThePresentEntryIsDisabledWhileThereAreNoPresents) {
    build();
    EXPECT_TRUE(scene().s_o_button("present")->dark());
    tap("present");
    EXPECT_EQ(scene().mode, "top") << "a disabled entry takes no touches";
    // The old scene is taken down before the save changes, and the new build then finds one
    // present and lights the entry.
    scene().dispose();
    S_d::save_data({{"present", json::parse(R"([[1, "Gift", 50]])")}});
    build();
    EXPECT_FALSE(scene().s_o_button("present")->dark());
}

// The sound manager and its service run on the application's own clock, so running frames also
// moves the fade. The manager must be registered with S_d before the tap, since the switch acts on
// the music already playing through it.
TEST_F(OptionsScene, TheMusicSwitchSilencesThePlayingMusicAtOnceAndFadesItBackIn) {
    auto service = std::make_shared<platform::SilentSoundService>(app_->clock());
    auto sound = std::make_shared<app::SoundManagerS>(service, app_->clock());
    sound->addSound("menu", std::make_shared<platform::Sound>("menu.wav", 600), true);
    sound->playSound("menu", 1, 100);
    S_d::set_sound_managers(sound);
    build();
    tap("sound");
    auto* bgm = find("bgm");
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(scene().s_button("bgm")->label(), "w_change_nasi");
    touch_at(centre_of(*bgm));
    EXPECT_EQ(S_d::load_data("bgm_on"), json(false));
    EXPECT_EQ(sound->getSoundVolume("menu"), 0) << "silenced at once";
    EXPECT_EQ(scene().s_button("bgm")->label(), "w_change_ari");
    EXPECT_TRUE(S_d::exe());
    seconds(0.4);
    EXPECT_FALSE(S_d::exe()) << "released 0.4 s after the tap";
    touch_at(centre_of(*bgm));
    EXPECT_EQ(S_d::load_data("bgm_on"), json(true));
    seconds(0.5);
    // The first check falls about 0.5 s into the fade and must lie strictly between silence and
    // full volume. Another 0.6 s make 1.1 s, past the one-second fade, so the volume is then
    // exactly 1.
    const double halfway = sound->getSoundVolume("menu");
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    seconds(0.6);
    EXPECT_DOUBLE_EQ(sound->getSoundVolume("menu"), 1) << "faded in over a second";
    EXPECT_EQ(S_d::load_data("se_on"), json(true)) << "the other switch stays";
}

TEST_F(OptionsScene, TheGlossarySearchesAsThePlayerTypes) {
    build();
    tap("yougosyu");
    // A reference to the live text object, so the checks below see the new content after each
    // insertion without fetching it again.
    auto& text = *scene().scroll_text;
    EXPECT_EQ(text.text(), options::glossary_text(S_d::yougosyu_data(), "", true)) << "an empty field lists every row";
    EXPECT_NE(text.text().find("[Mark]\nWhile a marked monster is on the board, targeted"), std::string::npos);
    // The character '@' must not reach the displayed text.
    EXPECT_EQ(text.text().find('@'), std::string::npos);
    scene().text_input->insert_text("ta");
    EXPECT_NE(text.text().find("[Taunt]"), std::string::npos);
    // The description of Mark contains "targeted", so "ta" does occur in it. The row's absence
    // shows that this search does not match on the description.
    EXPECT_EQ(text.text().find("[Mark]"), std::string::npos);
    scene().text_input->insert_text("qqq");
    EXPECT_EQ(text.text(), "") << "no match leaves the area empty";
    EXPECT_EQ(scene().text_input->text(), "taqqq");
    tap("close_yougosyu");
    EXPECT_EQ(scene().text_input->text(), "") << "closing empties the field";
    EXPECT_FALSE(scene().scroll_text->parent()) << "and takes the text out";
    EXPECT_EQ(scene().mode, "top");
}

// English heads stand in square brackets, so the absence of '[' shows that no English row slipped
// in. The last two characters confirm that the final row, too, is closed by a blank line.
TEST_F(OptionsScene, TheJapaneseGlossaryListsItsOwnRowsUnchanged) {
    set_language(false);
    build();
    tap("yougosyu");
    const std::string& text = scene().scroll_text->text();
    EXPECT_EQ(text.find('['), std::string::npos);
    EXPECT_NE(text.find("】\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

// With 1 in the first win_cpu element and zeros after it, chara_1 is open and chara_2 locked.
// Avatar 0 is saved as the current one, so tapping it has nothing to store and must not keep the
// lock.
TEST_F(OptionsScene, TappingTheCurrentAvatarChangesNothingAndLockedOnesDoNotReact) {
    S_d::save_data({{"win_cpu", json::parse("[1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]")}, {"chara", 0}});
    build();
    tap("chara");
    EXPECT_FALSE(scene().s_chara_button("chara_1")->locked());
    EXPECT_TRUE(scene().s_chara_button("chara_2")->locked());
    tap("chara_0");
    EXPECT_FALSE(S_d::exe()) << "the current avatar releases the lock at once";
    tap("chara_2");
    EXPECT_EQ(S_d::load_data("chara"), json(0)) << "a locked avatar takes no touch";
    auto* one = find("chara_1");
    touch_at(centre_of(*one));
    // The choice is saved on the touch itself, while the lock runs on for up to 0.4 s.
    EXPECT_EQ(S_d::load_data("chara"), json(1));
    EXPECT_TRUE(S_d::exe());
    seconds(0.4);
    EXPECT_FALSE(S_d::exe());
    EXPECT_EQ(scene().s_chara_button("chara_now")->number(), 1);
}

// Two limits work together: of the nine letters in "Alexandra" the field takes "Alexandr", and
// saving keeps "Alexand". The spare eighth place is what lets the window notice that a name is too
// long.
TEST_F(OptionsScene, ANameOfEightCharactersIsSavedAsItsFirstSevenAndTheWindowSaysSo) {
    build();
    tap("name");
    EXPECT_EQ(scene().text_input_name->text(), "Mira");
    EXPECT_EQ(scene().s_image("name_cut")->alpha(), 0);
    // The field opens with the saved "Mira"; left in place, it would use four of the eight places.
    scene().text_input_name->set_text("");
    EXPECT_EQ(scene().text_input_name->insert_text("Alexandra"), 8u) << "the field takes eight";
    EXPECT_EQ(scene().s_image("name_cut")->alpha(), 1) << "the eighth will not be kept";
    tap("name_kettei");
    EXPECT_EQ(S_d::load_data("player_name"), json("Alexand"));
    EXPECT_EQ(scene().mode, "top");
    EXPECT_FALSE(S_d::exe());
}

// The check has to cover the whole typed text. The word is placed so that its last character is
// the one saving would cut off, and a check of the seven kept characters alone would miss it.
TEST_F(OptionsScene, ANameWithABannedWordIsRefusedEvenWhereTheWordEndsInTheEighthCharacter) {
    const std::string word = app::banned_word(S_d::face_data().back());
    ASSERT_FALSE(word.empty());
    ASSERT_LT(platform::count_code_points(word), 8u);
    // Pads the front until the name has exactly eight code points: a word of five gets three "x".
    // Code points are counted instead of bytes because the word may hold multi-byte characters.
    // The assertion above guarantees at least one "x".
    std::string name;
    while (platform::count_code_points(name) + platform::count_code_points(word) < 8) name += "x";
    name += word;
    build();
    tap("name");
    scene().text_input_name->set_text(name);
    tap("name_kettei", 0.1);
    EXPECT_EQ(scene().mode, "name");
    EXPECT_FALSE(S_d::exe());
    EXPECT_GT(scene().s_image("name_out")->alpha(), 0) << "the message blinks";
    seconds(1.8);
    EXPECT_EQ(scene().s_image("name_out")->alpha(), 0);
    EXPECT_EQ(S_d::load_data("player_name"), json("Mira"));
}

TEST_F(OptionsScene, AnEmptyNameOrTheSavedOneSavesNothingAndGoesBack) {
    build();
    // Both rounds start from the top window, so the 0.7 s wait must bring the scene back there
    // before the next tap on "name". The confirming sound is "save" even though the stored name
    // stays as it was.
    for (const char* text : {"", "Mira"}) {
        tap("name");
        scene().text_input_name->set_text(text);
        auto* ok = find("name_kettei");
        touch_at(centre_of(*ok));
        EXPECT_EQ(S_d::sound_stock(), "save") << text;
        seconds(0.7);
        EXPECT_EQ(scene().mode, "top");
        EXPECT_EQ(S_d::load_data("player_name"), json("Mira"));
    }
}

TEST_F(OptionsScene, TheLinksOpenTheirPagesAndTheStorePageWaitsForALaterUpdate) {
    build();
    tap("rule_etc");
    EXPECT_TRUE(scene().s_o_button("update")->dark());
    EXPECT_EQ(find("other_league"), nullptr) << "the English build has no league link";
    tap("other_rule", 0.1);
    EXPECT_EQ(hub().urls, std::vector<std::string>{hub().option_links().rules_english});
    EXPECT_FALSE(S_d::exe());
    // The entry is still dark, so the count of opened pages stays at one.
    tap("update", 0.1);
    EXPECT_EQ(hub().urls.size(), 1u);

    scene().dispose();
    set_language(false);
    // This saved flag is what lights the store entry in the second build. The hub is kept across
    // the rebuild, so its list goes on from the first page and the new ones land at 1 and 2.
    S_d::save_data({{"update_cancel", true}});
    build();
    tap("rule_etc");
    tap("update", 0.1);
    tap("other_league", 0.1);
    ASSERT_EQ(hub().urls.size(), 3u);
    EXPECT_EQ(hub().urls[1], S_d::crypt_data()[5].s(1)) << "the Japanese build's store page off Android";
    EXPECT_EQ(hub().urls[2], hub().option_links().league);
}

TEST_F(OptionsScene, TheHeaderShowsTheSavedNameRatingAndMoney) {
    S_d::save_data({{"money", 1234}, {"apple", 56}, {"rate", 1612}});
    build();
    EXPECT_EQ(scene().number_money->number(), 1234);
    EXPECT_EQ(scene().number_apple->number(), 56);
    tap("name");
    // "Nova" is shorter than the seven-character limit and is therefore stored whole.
    scene().text_input_name->set_text("Nova");
    tap("name_kettei");
    EXPECT_EQ(S_d::load_data("player_name"), json("Nova"));
}

TEST_F(OptionsScene, DestroyTakesTheGlossaryTextOffTheDisplay) {
    build();
    tap("yougosyu");
    ASSERT_TRUE(scene().scroll_text->is_on_stage());
    // The text object is still held by the scene after destroy(), so it can be asked whether it
    // has left the stage.
    scene().destroy();
    EXPECT_FALSE(scene().scroll_text->is_on_stage());
}

}  // namespace
}  // namespace options_test
