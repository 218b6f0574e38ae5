// The sound service: finding files by stem, WAV lengths, the silent backend on the clock, and the mixer
// backend on SDL's dummy audio driver.
#include "platform/sound.hpp"
#include "platform/clock.hpp"
#include "platform/main_queue.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Appends the low 16 bits of v, least significant byte first, as RIFF files store numbers. 8000 is
// 0x1F40, so it goes out as 40 1F. Higher bits are dropped by the masks.
void put_u16(std::string& out, std::uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}
// Writes the low half first, so the four bytes also come out least significant first.
void put_u32(std::string& out, std::uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}
// Appends a four-character id, the body length and the body. The length counts the body alone,
// without the pad byte.
void put_chunk(std::string& out, const char* id, const std::string& body) {
    out += id;
    put_u32(out, std::uint32_t(body.size()));
    out += body;
    // RIFF chunks start on even offsets, so an odd body gets one zero byte after it. "INFOabc" has
    // 7 bytes: its size field says 7, yet a reader must step over 8 to reach the next chunk.
    if (body.size() & 1) out.push_back('\0');
}
// Builds the 16-byte PCM format body; the order of the fields is the file layout. With 2 bytes per
// sample, 8000 Hz stereo gives 32000 bytes per second and 4 bytes per frame.
std::string fmt_body(int rate, int channels) {
    std::string fmt;
    put_u16(fmt, 1);
    put_u16(fmt, std::uint32_t(channels));
    put_u32(fmt, std::uint32_t(rate));
    put_u32(fmt, std::uint32_t(rate * channels * 2));
    put_u16(fmt, std::uint32_t(channels * 2));
    put_u16(fmt, 16);
    return fmt;
}

// A 16-bit PCM file of `samples` frames; extra chunks may come before fmt.
void write_wav(const fs::path& path, int rate, int channels, std::size_t samples, bool extra_chunk_first = false,
               bool data_first = false) {
    std::string body = "WAVE";
    // One frame holds a sample for each channel, so 2000 stereo frames take 8000 bytes.
    std::string data(samples * channels * 2, '\0');
    // Only the low byte of each sample is set, so the values run from 0 to 96 and never turn
    // negative.
    for (std::size_t i = 0; i < data.size(); i += 2) data[i] = char(i % 97);  // not silence, for the mixer
    if (extra_chunk_first) put_chunk(body, "LIST", "INFOabc");
    if (data_first) put_chunk(body, "data", data);
    put_chunk(body, "fmt ", fmt_body(rate, channels));
    if (!data_first) put_chunk(body, "data", data);
    std::string file = "RIFF";
    // The RIFF size covers everything after this field, "WAVE" included, so it can be written only
    // once the body is complete.
    put_u32(file, std::uint32_t(body.size()));
    file += body;
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // when the caller reads it.
    std::ofstream(path, std::ios::binary) << file;
}

// A scratch directory that lives as long as the object. The process id keeps parallel test
// processes apart, and the static counter keeps apart the directories made within one process.
class TempDir {
public:
    TempDir() {
        static int n = 0;
        path_ = fs::temp_directory_path() / ("vexmoor_sound_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure through ec instead of throwing, since an
        // exception leaving a destructor would end the program.
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// Moves the clock by whole frames, with no real waiting. Rounding to the nearest frame matters
// because the division may land just under a whole number, and truncation would then lose a frame.
// Zero or negative seconds advance nothing.
void run_seconds(Clock& clock, double seconds) {
    for (long n = std::lround(seconds / k_frame_seconds); n > 0; --n) clock.advance_frame();
}

// Only title.wav exists, so asking for title.mp3 must lead to it by stem, an exact name must come
// back unchanged, and a stem without a file gives an empty path.
TEST(SoundFiles, NameIsFoundWhateverItsExtension) {
    TempDir dir;
    write_wav(dir / "title.wav", 8000, 1, 80);
    const std::string wav = (dir / "title.wav").string();
    EXPECT_EQ(resolve_sound_path((dir / "title.mp3").string()), wav);
    EXPECT_EQ(resolve_sound_path(wav), wav);
    EXPECT_EQ(resolve_sound_path((dir / "menu.mp3").string()), "");
}

TEST(SoundFiles, WavLengthFromItsHeader) {
    TempDir dir;
    struct Case {
        const char* name;
        int rate, channels;
        std::size_t samples;
        bool extra, data_first;
        double seconds;
    };
    // The length is frames divided by rate, whatever the channel count: 2000 stereo frames at 8000
    // Hz last 0.25 s. The last two rows show that the reader may rely neither on fmt coming first
    // nor on it preceding data.
    const Case cases[] = {
        {"mono.wav", 16000, 1, 8000, false, false, 0.5},
        {"stereo.wav", 8000, 2, 2000, false, false, 0.25},
        {"list_first.wav", 8000, 1, 8000, true, false, 1.0},
        {"data_first.wav", 8000, 1, 4000, false, true, 0.5},
    };
    for (const Case& c : cases) {
        write_wav(dir / c.name, c.rate, c.channels, c.samples, c.extra, c.data_first);
        EXPECT_DOUBLE_EQ(wav_duration((dir / c.name).string()), c.seconds) << c.name;
    }
    std::ofstream(dir / "noise.mp3") << "ID3 not a wave";
    EXPECT_EQ(wav_duration((dir / "noise.mp3").string()), 0.0);
    // A header cut short before its data chunk.
    std::string cut = "RIFF";
    // The header promises 100 bytes, but only 28 follow: "WAVE", 8 bytes of chunk header and 16 of
    // format.
    put_u32(cut, 100);
    cut += "WAVE";
    put_chunk(cut, "fmt ", fmt_body(8000, 1));
    std::ofstream(dir / "cut.wav", std::ios::binary) << cut;
    EXPECT_EQ(wav_duration((dir / "cut.wav").string()), 0.0);
    EXPECT_EQ(wav_duration((dir / "absent.wav").string()), 0.0);
}

class SilentSound : public ::testing::Test {
protected:
    // Declared before the service, which is constructed with it, and therefore destroyed after it.
    Clock clock;
    std::shared_ptr<SilentSoundService> service = std::make_shared<SilentSoundService>(clock);
    SoundPtr one_second = std::make_shared<Sound>("one", 1.0);
};

// A length comes from the WAV header if there is one (2000 frames at 8000 Hz give 0.25 s), then
// from a length set for that sound, then from the default.
TEST_F(SilentSound, LoadsLengthsFromHeadersSettingsOrTheDefault) {
    TempDir dir;
    write_wav(dir / "coin.wav", 8000, 1, 2000);
    std::ofstream(dir / "menu.mp3") << "not decoded here";
    std::ofstream(dir / "title.ogg") << "not decoded here";
    service->set_default_duration(3.0);
    service->set_duration((dir / "title.mp3").string(), 7.0);  // found as title.ogg

    std::string error;
    auto coin = service->load((dir / "coin.mp3").string(), &error);
    ASSERT_TRUE(coin) << error;
    EXPECT_EQ(coin->path(), (dir / "coin.wav").string());
    EXPECT_DOUBLE_EQ(coin->duration(), 0.25);
    EXPECT_DOUBLE_EQ(service->load((dir / "menu.mp3").string())->duration(), 3.0);
    EXPECT_DOUBLE_EQ(service->load((dir / "title.ogg").string())->duration(), 7.0);

    EXPECT_EQ(service->load((dir / "battle.mp3").string(), &error), nullptr);
    EXPECT_NE(error.find("battle.mp3"), std::string::npos);
}

// Three passes of one second end at 3.0 s. After 2.5 s the position is counted within the current
// pass, hence 0.5. Running on for 5 more seconds shows that the end call is not repeated.
TEST_F(SilentSound, PlaybackEndsAfterItsPassesInClockTime) {
    int ends = 0;
    SoundChannel ch = service->play(one_second, {0.5, -0.25}, 3, 0.0, [&] { ++ends; });
    ASSERT_TRUE(ch.valid());
    EXPECT_DOUBLE_EQ(service->transform(ch).volume, 0.5);
    EXPECT_DOUBLE_EQ(service->transform(ch).panning, -0.25);
    run_seconds(clock, 2.5);
    EXPECT_TRUE(service->is_playing(ch));
    EXPECT_NEAR(service->position(ch), 0.5, 1e-9);  // halfway through the third pass
    run_seconds(clock, 0.5);
    EXPECT_FALSE(service->is_playing(ch));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(service->position(ch), 0.0);
    run_seconds(clock, 5);
    EXPECT_EQ(ends, 1);
}

// Starting at 0.6 leaves 0.4 s of the first pass, then a full second, 1.4 s in all. After 0.2 s
// the position is 0.8; after 0.6 s it is 0.2 into the second pass.
TEST_F(SilentSound, LateStartShortensOnlyTheFirstPass) {
    bool ended = false;
    SoundChannel ch = service->play(one_second, {}, 2, 0.6, [&] { ended = true; });
    run_seconds(clock, 0.2);
    EXPECT_NEAR(service->position(ch), 0.8, 1e-9);
    run_seconds(clock, 0.4);
    EXPECT_NEAR(service->position(ch), 0.2, 1e-9);
    EXPECT_FALSE(ended);
    run_seconds(clock, 0.8);
    EXPECT_TRUE(ended);
}

// A stale handle must not reach a newer playback, so stopping the first channel again leaves the
// second one running. The single end counted comes from the second.
TEST_F(SilentSound, StopEndsWithoutTheEndCallAndChannelsAreNeverReused) {
    int ends = 0;
    SoundChannel first = service->play(one_second, {}, 1, 0.0, [&] { ++ends; });
    service->stop(first);
    EXPECT_FALSE(service->is_playing(first));
    SoundChannel second = service->play(one_second, {}, 1, 0.0, [&] { ++ends; });
    EXPECT_NE(first, second);
    // A playback that ended is left alone.
    service->set_volume(first, 0.9);
    service->stop(first);
    EXPECT_TRUE(service->is_playing(second));
    run_seconds(clock, 1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(service->playing_count(), 0u);
}

TEST_F(SilentSound, FullMixerGivesNoChannel) {
    service->set_channel_limit(2);
    EXPECT_TRUE(service->play(one_second, {}).valid());
    EXPECT_TRUE(service->play(one_second, {}).valid());
    EXPECT_FALSE(service->play(one_second, {}).valid());
    EXPECT_FALSE(service->play(nullptr, {}).valid());
}

TEST_F(SilentSound, ServiceGoneBeforeItsPlaybacksEnd) {
    bool ended = false;
    service->play(one_second, {}, 1, 0.0, [&] { ended = true; });
    // The end call refers to a local of this test. Dropping the service must cancel it and take
    // its playbacks off the clock, even when the clock then runs past their end.
    service.reset();
    run_seconds(clock, 2.0);
    EXPECT_FALSE(ended);
    EXPECT_EQ(clock.object_count(), 0u);
}

TEST(SoundService, ChoiceFallsBackToSilence) {
    Clock clock;
    MainQueue queue;
    EXPECT_TRUE(make_sound_service(false, clock, queue)->silent());
    // No such audio driver: the game goes on without sound.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto fallback = make_sound_service(true, clock, queue);
    // Unset before the assertions, so that an early return from ASSERT_TRUE cannot leave the bad
    // driver name to later tests.
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(fallback->silent());
}

// The mixer on SDL's dummy driver, which consumes sound in real time without a device.
class MixerBackend : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver must be chosen before the service opens the audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        service = open_mixer_sound_service(queue, &error);
        // Where the mixer cannot be opened the test is skipped, not failed. TearDown still runs
        // then, and resetting the empty pointer does nothing.
        if (!service) GTEST_SKIP() << error;
    }
    void TearDown() override {
        // Frees the mixer before the next test opens its own, as only one may be open at a time.
        service.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    // Drains the queue until `done` or a generous limit; the dummy driver runs at real speed.
    template <class Pred>
    bool drain_until(Pred done) {
        // At most 500 rounds of 10 ms, so about 5 seconds. Draining here runs the posted calls on
        // the test's own thread; on a timeout the last check returns false.
        for (int n = 0; n < 500 && !done(); ++n) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            queue.drain();
        }
        return done();
    }
    MainQueue queue;
    SoundServicePtr service;
    TempDir dir;
};

TEST_F(MixerBackend, PlaysStopsAndReportsTheEndOnTheDisplayThread) {
    write_wav(dir / "pi.wav", 22050, 1, 2205);  // 0.1 s
    std::string error;
    auto pi = service->load((dir / "pi.mp3").string(), &error);
    ASSERT_TRUE(pi) << error;
    EXPECT_NEAR(pi->duration(), 0.1, 0.01);
    EXPECT_FALSE(service->silent());

    int stopped_ends = 0;
    // A hundred passes of 0.1 s last about 10 s, so this playback cannot end by itself before it
    // is stopped.
    SoundChannel held = service->play(pi, {0.5, 0.5}, 100, 0.0, [&] { ++stopped_ends; });
    ASSERT_TRUE(held.valid());
    service->set_volume(held, 1.5);
    EXPECT_DOUBLE_EQ(service->transform(held).volume, 1.5);
    EXPECT_DOUBLE_EQ(service->transform(held).panning, 0.5);
    service->stop(held);
    EXPECT_FALSE(service->is_playing(held));

    const auto caller = std::this_thread::get_id();
    bool ended = false;
    bool on_caller = false;
    // Starting at 0.05 leaves 0.05 s plus one full pass, about 0.15 s of real time.
    SoundChannel once = service->play(pi, {}, 2, 0.05, [&] {
        ended = true;
        on_caller = std::this_thread::get_id() == caller;
    });
    ASSERT_TRUE(once.valid());
    EXPECT_NE(once, held);
    EXPECT_TRUE(drain_until([&] { return ended; }));
    EXPECT_TRUE(on_caller);
    EXPECT_FALSE(service->is_playing(once));
    // Checked after the queue has been drained, so an end call posted late by the stopped playback
    // would have been counted.
    EXPECT_EQ(stopped_ends, 0);
}

// The fixture already holds the mixer, so a second opening must return null and say why.
TEST_F(MixerBackend, OnlyOneMixerAtATime) {
    MainQueue other;
    std::string error;
    EXPECT_EQ(open_mixer_sound_service(other, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
