// The sound manager on the silent backend and the animation clock: what each playback is heard at
// under the save's switches, the mute, fades and the end of playbacks.
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "app/save_store.hpp"
#include "platform/clock.hpp"
#include "platform/sound.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace app {
namespace {

// Drives the manager frame by frame without audio output. Names added with true are music and
// follow bgm_on; the others are effects and follow se_on. Each test compares two volumes: what the
// service plays now, and what the manager keeps for the name, which differ while muted.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Empties the trace, so that the last entry a test finds there is its own.
        S_d::set_for_trace({});
        manager.addSound("battle", sound(60), true);
        manager.addSound("menu", sound(60), true);
        manager.addSound("title", sound(60), true);
        manager.addSound("win", sound(1));
        manager.addSound("explosion", sound(10));
    }

    static platform::SoundPtr sound(double seconds) { return std::make_shared<platform::Sound>("mem", seconds); }

    // Rounds to the nearest whole number of frames. Truncation could lose a frame to
    // floating-point error, and a fade would then stop just short of its end.
    void run_seconds(double seconds) {
        for (long n = std::lround(seconds / platform::k_frame_seconds); n > 0; --n) clock.advance_frame();
    }
    // What the player hears of a name now.
    double heard(const std::string& id) { return service->transform(manager.getSoundChannel(id)).volume; }

    // The order of these members matters: the service is built on the clock, and the manager on
    // both. Destruction runs in reverse, so the manager goes first.
    platform::Clock clock;
    std::shared_ptr<platform::SilentSoundService> service = std::make_shared<platform::SilentSoundService>(clock);
    SoundSwitches switches{true, true, true};
    // The callback reads the member afresh on each call, so a test can flip a switch midway. The
    // tests then call setGlobalVolume to apply the flip to sounds already playing.
    SoundManagerS manager{service, clock, [this] { return switches; }};
};

TEST_F(SoundManagerTest, UnknownNameRaisesItsTextAndChangesNothing) {
    manager.playSound("battle", 1, 100);
    const auto channel = manager.getSoundChannel("battle");
    // Written as try and catch instead of EXPECT_THROW because the text of the error matters, not
    // just its type.
    try {
        manager.playSound("fanfare");
        FAIL() << "no error";
    } catch (const SoundError& e) {
        EXPECT_STREQ(e.what(),
                     "The sound you are trying to play (fanfare) is not in the Sound Manager. Try adding it to the "
                     "Sound Manager first.");
    }
    EXPECT_FALSE(manager.soundIsPlaying("fanfare"));
    EXPECT_EQ(manager.getSoundChannel("battle"), channel);
    // The failed call started nothing in the service: the one playback is still battle.
    EXPECT_EQ(service->playing_count(), 1u);

    // Callers that must go on get the text in the trace instead.
    EXPECT_FALSE(manager.try_play("fanfare"));
    ASSERT_FALSE(S_d::for_trace().empty());
    EXPECT_EQ(S_d::for_trace().back(),
              "The sound you are trying to play (fanfare) is not in the Sound Manager. Try adding it to the Sound "
              "Manager first.");
    EXPECT_TRUE(manager.try_play("win"));
    EXPECT_TRUE(manager.soundIsPlaying("win"));
}

// Each call sits in a function object, so that it throws inside the try block of the loop and not
// while the table is built.
TEST_F(SoundManagerTest, OtherErrorsCarryTheirTexts) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* text;
    };
    const Case cases[] = {
        {"setVolume", [&] { manager.setVolume("win", 0.5); }, "This sound (id = win ) is not currently playing"},
        {"removeSound", [&] { manager.removeSound("fanfare"); },
         "The sound you are trying to remove is not in the sound manager"},
        {"getSoundChannel", [&] { manager.getSoundChannel("win"); },
         "You are trying to get a non-existent soundChannel. Play the sound first in order to assign a channel."},
        {"getSoundTransform", [&] { manager.getSoundTransform("win"); },
         "You are trying to get a non-existent soundTransform. Play the sound first in order to assign a "
         "transform."},
        {"getSoundVolume", [&] { manager.getSoundVolume("win"); },
         "You are trying to get a non-existent volume. Play the sound first in order to assign a volume."},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SoundError& e) {
            EXPECT_STREQ(e.what(), c.text) << c.what;
        }
    }
    // None of the failed calls added, removed or started "win".
    EXPECT_TRUE(manager.soundIsAdded("win"));
    EXPECT_FALSE(manager.soundIsPlaying("win"));
}

TEST_F(SoundManagerTest, VolumesPassAsTheyAreWithPanning) {
    // 1.4 lies above full volume and is passed on without clamping. The arguments after the volume
    // are the number of plays and the panning.
    manager.playSound("win", 1.4, 1, -0.5);
    EXPECT_DOUBLE_EQ(heard("win"), 1.4);
    EXPECT_DOUBLE_EQ(manager.getSoundTransform("win").panning, -0.5);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("win"), 1.4);
    manager.setVolume("win", 0.3);
    EXPECT_DOUBLE_EQ(heard("win"), 0.3);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("win"), 0.3);
}

// The volume asked for at the start is not kept while music is off: both readings are 0. Switching
// on fades up to the global volume over one second.
TEST_F(SoundManagerTest, MusicSwitchedOffStartsSilentAndFadesInWhenSwitchedOn) {
    switches.bgm_on = false;
    manager.playSound("battle", 1, 100);
    EXPECT_EQ(heard("battle"), 0.0);
    EXPECT_EQ(manager.getSoundVolume("battle"), 0.0);

    switches.bgm_on = true;
    manager.setGlobalVolume(1);
    // The fade has just begun and no frame has run, so music is still silent at this point.
    EXPECT_EQ(heard("battle"), 0.0);
    run_seconds(0.5);
    EXPECT_NEAR(heard("battle"), 0.5, 1e-9);
    run_seconds(0.5);
    // The end is compared more strictly than the midpoint: the last step must land on the target
    // and not merely near it.
    EXPECT_DOUBLE_EQ(heard("battle"), 1.0);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("battle"), 1.0);
}

TEST_F(SoundManagerTest, SwitchingMusicOffSilencesItAtOnce) {
    manager.playSound("battle", 0.8, 100);
    switches.bgm_on = false;
    // Although the argument is 1, the switch decides and music drops to 0 with no fade. The two
    // seconds that follow make sure no fade brings it back.
    manager.setGlobalVolume(1);
    EXPECT_EQ(heard("battle"), 0.0);
    run_seconds(2);
    EXPECT_EQ(heard("battle"), 0.0);
}

TEST_F(SoundManagerTest, EffectSwitchedOffStaysSilentUntilSwitchedOn) {
    switches.se_on = false;
    manager.playSound("explosion", 0.8);
    EXPECT_EQ(heard("explosion"), 0.0);
    manager.setGlobalVolume(1);
    run_seconds(1);
    EXPECT_EQ(heard("explosion"), 0.0);
    switches.se_on = true;
    manager.setGlobalVolume(1);
    // Effects come back without a fade, and at the global volume of 1 instead of the 0.8 they were
    // started with.
    EXPECT_DOUBLE_EQ(heard("explosion"), 1.0);
}

TEST_F(SoundManagerTest, BeforeTheFirstSaveTheSwitchesAreIgnored) {
    // With save_exists false the two off switches have no effect on playSound, and setGlobalVolume
    // moves nothing in either direction.
    switches = SoundSwitches{false, false, false};
    manager.playSound("battle", 0.6, 100);
    manager.playSound("explosion", 0.5);
    EXPECT_DOUBLE_EQ(heard("battle"), 0.6);
    EXPECT_DOUBLE_EQ(heard("explosion"), 0.5);
    manager.setGlobalVolume(1);
    manager.setGlobalVolume(0);
    EXPECT_DOUBLE_EQ(heard("battle"), 0.6);
    EXPECT_DOUBLE_EQ(heard("explosion"), 0.5);
    // The music switch stops fades only once a save exists.
    manager.tweenVolume("battle", 0, 1);
    run_seconds(1);
    EXPECT_EQ(heard("battle"), 0.0);
}

// Muting separates the two volumes: 0.8 is kept for the name while 0 is played. Unmuting hands the
// kept one to the service.
TEST_F(SoundManagerTest, StartedWhileMutedPlaysSilentlyUntilUnmuted) {
    manager.muteAll();
    EXPECT_TRUE(manager.isMuted());
    manager.playSound("explosion", 0.8);
    EXPECT_EQ(heard("explosion"), 0.0);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("explosion"), 0.8);
    // A repeated mute must not replace the kept volume with the 0 now being played. The 0.8 after
    // unmuting proves it did not.
    manager.muteAll(true);  // no change: nothing happens
    manager.muteAll(false);
    EXPECT_DOUBLE_EQ(heard("explosion"), 0.8);
}

TEST_F(SoundManagerTest, MutedFadeMovesTheKeptVolumeOnly) {
    manager.playSound("battle", 1, 100);
    manager.tweenVolume("battle", 0, 2);
    manager.muteAll();
    run_seconds(1);
    EXPECT_EQ(heard("battle"), 0.0);
    EXPECT_NEAR(manager.getSoundVolume("battle"), 0.5, 1e-9);
    manager.setVolume("battle", 0.9);  // kept, not heard while muted
    EXPECT_EQ(heard("battle"), 0.0);
    // No frame runs between setVolume and this call, so what is heard is the 0.9 just set, without
    // a further step of the fade.
    manager.muteAll(false);
    EXPECT_NEAR(heard("battle"), 0.9, 1e-9);
}

TEST_F(SoundManagerTest, BackgroundAndBackFadesMusicInAndRestoresEffectsAtOnce) {
    manager.playSound("battle", 1, 100);
    manager.playSound("explosion", 1);
    // Deactivation, then activation.
    manager.muteAll();
    manager.setGlobalVolume(0);
    EXPECT_EQ(heard("battle"), 0.0);
    EXPECT_EQ(heard("explosion"), 0.0);
    manager.muteAll(false);
    manager.setGlobalVolume(1);
    EXPECT_DOUBLE_EQ(heard("explosion"), 1.0);
    // Unmuting and raising the volume restore the effect at once, while music starts a one-second
    // fade from 0.
    EXPECT_EQ(heard("battle"), 0.0);
    run_seconds(0.5);
    EXPECT_NEAR(heard("battle"), 0.5, 1e-9);
    run_seconds(0.5);
    EXPECT_DOUBLE_EQ(heard("battle"), 1.0);
}

TEST_F(SoundManagerTest, FadeRunsFromThePresentVolumeAndANewFadeReplacesIt) {
    manager.playSound("battle", 1, 100);
    manager.tweenVolume("battle", 0, 2);
    run_seconds(1);
    EXPECT_NEAR(heard("battle"), 0.5, 1e-9);
    // The new fade starts from the 0.5 reached so far, so halfway to 1 it stands at 0.75.
    manager.tweenVolume("battle", 1, 1);
    run_seconds(0.5);
    EXPECT_NEAR(heard("battle"), 0.75, 1e-9);
    // Runs past the time at which the first fade would have ended at 0. Staying at 1 shows that it
    // no longer acts.
    run_seconds(2);
    EXPECT_DOUBLE_EQ(heard("battle"), 1.0);
    // Unlike setVolume, which throws for a name that is not playing, tweenVolume ignores it.
    manager.tweenVolume("menu", 1, 1);  // not playing: nothing
    EXPECT_FALSE(manager.soundIsPlaying("menu"));
}

// bgm_on governs fades as a whole: even an effect, whose own switch is on, keeps its 0.7. The
// sound lasts one second, so it is still playing at the check.
TEST_F(SoundManagerTest, MusicSwitchedOffStopsEveryFadeEffectsToo) {
    switches.bgm_on = false;
    manager.playSound("win", 0.7);
    manager.tweenVolume("win", 0, 0.5);
    run_seconds(0.5);
    EXPECT_DOUBLE_EQ(heard("win"), 0.7);
}

// The manager tracks one playback per name. Playing the name again overwrites the entry without
// stopping the older channel, which the manager can then no longer reach by name.
TEST_F(SoundManagerTest, ReplayingANameReplacesItsEntryAndStopStopsTheNewerOnly) {
    manager.playSound("explosion", 0.2);
    const auto older = manager.getSoundChannel("explosion");
    manager.playSound("explosion", 0.8);
    const auto newer = manager.getSoundChannel("explosion");
    ASSERT_NE(older, newer);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("explosion"), 0.8);
    manager.stopSound("explosion");
    EXPECT_FALSE(manager.soundIsPlaying("explosion"));
    EXPECT_FALSE(service->is_playing(newer));
    EXPECT_TRUE(service->is_playing(older));
    manager.stopSound("explosion");  // not playing: nothing
}

TEST_F(SoundManagerTest, EndOfAPlaybackForgetsOnlyItsOwnEntry) {
    // One second played three times ends at 3.0 s, so the entry is still there at 2.5 s and gone
    // half a second later.
    manager.playSound("win", 1, 3);
    run_seconds(2.5);
    EXPECT_TRUE(manager.soundIsPlaying("win"));
    run_seconds(0.5);
    EXPECT_FALSE(manager.soundIsPlaying("win"));

    // The untracked older playback ends first; the newer one keeps its entry.
    manager.playSound("win");
    run_seconds(0.5);
    // The second playback starts 0.5 s after the first. At 1.0 s the first ends, and its end must
    // not erase the entry, which now belongs to the second; that one ends at 1.5 s.
    manager.playSound("win");
    run_seconds(0.5);
    EXPECT_TRUE(manager.soundIsPlaying("win"));
    run_seconds(0.5);
    EXPECT_FALSE(manager.soundIsPlaying("win"));
}

// A full service is no error: playSound returns normally but leaves no entry, so callers learn of
// it from soundIsPlaying.
TEST_F(SoundManagerTest, NoFreeChannelPlaysNothingSilently) {
    service->set_channel_limit(1);
    manager.playSound("battle", 1, 100);
    manager.playSound("win");
    EXPECT_FALSE(manager.soundIsPlaying("win"));
    EXPECT_TRUE(manager.soundIsPlaying("battle"));
}

TEST_F(SoundManagerTest, CrossFadeSwapsMusicAndStopsTheOldTrack) {
    manager.playSound("title", 1, 100);
    // Over two seconds title goes from 1 to 0 while menu goes from 0 to 0.8, hence 0.5 and 0.4 at
    // the halfway point.
    manager.crossFade("title", "menu", 2, 0.8, 100);
    EXPECT_EQ(heard("menu"), 0.0);
    run_seconds(1);
    EXPECT_NEAR(heard("title"), 0.5, 1e-9);
    EXPECT_NEAR(heard("menu"), 0.4, 1e-9);
    run_seconds(1);
    // The old track is stopped at the end and not left running silently on a channel.
    EXPECT_FALSE(manager.soundIsPlaying("title"));
    EXPECT_DOUBLE_EQ(heard("menu"), 0.8);
}

TEST_F(SoundManagerTest, CrossFadeLeavesATrackStartedAgainMeanwhile) {
    manager.playSound("title", 1, 100);
    manager.crossFade("title", "menu", 2);
    run_seconds(1);
    // Starts title again halfway through the cross-fade. The end of the cross-fade, one second
    // later, must neither stop this new playback nor lower its volume.
    manager.playSound("title", 1, 100);
    const auto again = manager.getSoundChannel("title");
    run_seconds(1.5);
    ASSERT_TRUE(manager.soundIsPlaying("title"));
    EXPECT_EQ(manager.getSoundChannel("title"), again);
    EXPECT_DOUBLE_EQ(heard("title"), 1.0);
}

// Removing a name and disposing drop the manager's records but stop no channel. The channels are
// fetched beforehand because getSoundChannel throws once the entry is gone.
TEST_F(SoundManagerTest, RemoveForgetsTheEntryButLetsItPlayAndDisposeDropsAll) {
    manager.playSound("explosion");
    const auto channel = manager.getSoundChannel("explosion");
    manager.removeSound("explosion");
    EXPECT_FALSE(manager.soundIsAdded("explosion"));
    EXPECT_FALSE(manager.soundIsPlaying("explosion"));
    EXPECT_TRUE(service->is_playing(channel));
    EXPECT_THROW(manager.playSound("explosion"), SoundError);

    manager.playSound("battle", 1, 100);
    const auto battle = manager.getSoundChannel("battle");
    manager.tweenVolume("battle", 0, 2);
    manager.dispose();
    EXPECT_FALSE(manager.soundIsAdded("battle"));
    EXPECT_FALSE(manager.soundIsPlaying("battle"));
    run_seconds(3);
    // No frame ran between the start of the fade and dispose, so an untouched channel is still at
    // exactly 1 three seconds later.
    EXPECT_DOUBLE_EQ(service->transform(battle).volume, 1.0);  // its fade went with the entry
}

TEST_F(SoundManagerTest, StopAllStopsEveryPlayback) {
    manager.playSound("battle", 1, 100);
    manager.playSound("explosion");
    manager.stopAllSounds();
    EXPECT_EQ(service->playing_count(), 0u);
    EXPECT_FALSE(manager.soundIsPlaying("battle"));
}

// The clock and the service outlive the manager here. Whatever it had put on the clock for the
// cross-fade and for the end of playbacks must not reach the destroyed object when the later
// frames run.
TEST(SoundManagerLifetime, ManagerGoneWhileFadesAndEndsAreOnTheClock) {
    platform::Clock clock;
    auto service = std::make_shared<platform::SilentSoundService>(clock);
    {
        SoundManagerS manager(service, clock, [] { return SoundSwitches{true, true, true}; });
        manager.addSound("battle", std::make_shared<platform::Sound>("mem", 1.0), true);
        manager.addSound("menu", std::make_shared<platform::Sound>("mem", 1.0), true);
        manager.playSound("battle", 1, 2);
        manager.crossFade("battle", "menu", 1.5);
    }
    // A plain frame count, since run_seconds belongs to the fixture and this test needs to control
    // the manager's lifetime itself.
    for (int n = 0; n < 200; ++n) clock.advance_frame();
    EXPECT_EQ(service->playing_count(), 0u);
}

TEST(SavedSoundSwitches, ReadFromTheSaveOnlyOnceOneExists) {
    namespace fs = std::filesystem;
    // The data directory and the none_save flag are shared by the whole process, so the test puts
    // the directory back and clears the flag at its end.
    const fs::path previous = save_store::data_dir();
    // The process id keeps test processes that run at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("vexmoor_switches_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    save_store::set_data_dir(dir);
    S_d::set_none_save(false);

    // The directory is still empty, so there is no save to read.
    EXPECT_FALSE(saved_sound_switches().save_exists);
    save_store::write_first_save({{"id", "ABCDEF"}, {"bgm_on", false}, {"se_on", true}});
    const SoundSwitches sw = saved_sound_switches();
    EXPECT_TRUE(sw.save_exists);
    EXPECT_FALSE(sw.bgm_on);
    EXPECT_TRUE(sw.se_on);
    // Registration under way: the save is not read.
    S_d::set_none_save(true);
    EXPECT_FALSE(saved_sound_switches().save_exists);

    S_d::set_none_save(false);
    save_store::set_data_dir(previous);
    // With an error code remove_all reports a failed cleanup instead of throwing, which would fail
    // the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Checks the ends and two places in between, so an effect inserted or dropped before one of them
// shifts it and fails the test.
TEST(SoundManagerNames, FiftyEffectsInTheirOrder) {
    const auto& names = SoundManagerS::se_array;
    ASSERT_EQ(names.size(), 50u);
    EXPECT_EQ(names.front(), "action");
    EXPECT_EQ(names[14], "win");
    EXPECT_EQ(names[44], "card_sureru_dai");
    EXPECT_EQ(names.back(), "use");
}

}  // namespace
}  // namespace app
