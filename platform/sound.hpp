#pragma once
// The sound service: loaded sounds and their playbacks. Two backends: SDL2_mixer for the game, and a
// silent one (tests, headless runs, machines without an audio device) that keeps every playback's
// volume, position and end on the animation clock, so that what is heard can be checked without
// hearing it. Both report ends on the display thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class Clock;
class MainQueue;

// A loaded sound. Backends derive their own; the game only reads these.
class Sound {
public:
    Sound(std::string path, double duration) : path_(std::move(path)), duration_(duration) {}
    virtual ~Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& path() const { return path_; }
    // Seconds of one pass.
    double duration() const { return duration_; }

private:
    std::string path_;
    double duration_;
};

using SoundPtr = std::shared_ptr<Sound>;

// One playback. Ids are never reused within a service, so an end reported late can never be taken for
// a newer playback that happens to use the same mixer channel.
struct SoundChannel {
    std::uint64_t id = 0;  // 0: none
    bool valid() const { return id != 0; }
    friend bool operator==(SoundChannel, SoundChannel) = default;
};

// Volume as asked for (above 1 allowed; a backend may not amplify), panning from -1 (left) to 1.
struct SoundTransform {
    double volume = 1.0;
    double panning = 0.0;
};

// Sound files are found by name: when the path given does not exist, the same stem with another of
// these extensions in the same folder is taken (the game names its sounds .mp3, the generated ones are
// .wav). Returns the path that exists, or "" when none does.
std::string resolve_sound_path(const std::string& path);

// Seconds of a PCM WAV file read from its header; 0 when the file is not a WAV this can read.
double wav_duration(const std::string& path);

class SoundService {
public:
    using EndHandler = std::function<void()>;

    virtual ~SoundService() = default;

    // True for the backend that makes no sound.
    virtual bool silent() const = 0;

    // Null with the reason when the file cannot be found or read.
    virtual SoundPtr load(const std::string& path, std::string* error = nullptr) = 0;

    // Plays from start_seconds, `repetitions` passes in a row (1 or less: once); every pass after the
    // first starts from the beginning. on_end runs on the display thread when the last pass ends by
    // itself, never after stop(). Returns no channel when none is free.
    virtual SoundChannel play(const SoundPtr& sound, const SoundTransform& transform, int repetitions = 1,
                              double start_seconds = 0.0, EndHandler on_end = nullptr) = 0;
    // Stopping or changing a playback that has ended does nothing.
    virtual void stop(SoundChannel channel) = 0;
    virtual void set_transform(SoundChannel channel, const SoundTransform& transform) = 0;
    void set_volume(SoundChannel channel, double volume) {
        SoundTransform t = transform(channel);
        t.volume = volume;
        set_transform(channel, t);
    }
    virtual bool is_playing(SoundChannel channel) const = 0;
    // The transform last given; the default one for a playback that has ended.
    virtual SoundTransform transform(SoundChannel channel) const = 0;
    // Seconds into the current pass; 0 once ended.
    virtual double position(SoundChannel channel) const = 0;

    // Scales every playback, on top of its own volume.
    virtual void set_global_volume(double volume) = 0;
    virtual double global_volume() const = 0;
};

using SoundServicePtr = std::shared_ptr<SoundService>;

// The silent backend. A playback lasts the sound's duration times its passes, less the start, in clock
// time. Durations come from WAV headers; other files (or files whose header cannot be read) get the
// default length, which tests may change, or a length set for their path.
class SilentSoundService final : public SoundService {
public:
    explicit SilentSoundService(Clock& clock);
    ~SilentSoundService() override;

    void set_default_duration(double seconds) { default_duration_ = seconds; }
    // For a file whose length the test wants to fix; matched by resolved path.
    void set_duration(const std::string& path, double seconds);
    // 0: unlimited. Beyond the limit play() gives no channel, as a full mixer does.
    void set_channel_limit(std::size_t limit) { channel_limit_ = limit; }
    std::size_t playing_count() const { return playbacks_.size(); }

    bool silent() const override { return true; }
    SoundPtr load(const std::string& path, std::string* error = nullptr) override;
    SoundChannel play(const SoundPtr& sound, const SoundTransform& transform, int repetitions = 1,
                      double start_seconds = 0.0, EndHandler on_end = nullptr) override;
    void stop(SoundChannel channel) override;
    void set_transform(SoundChannel channel, const SoundTransform& transform) override;
    bool is_playing(SoundChannel channel) const override;
    SoundTransform transform(SoundChannel channel) const override;
    double position(SoundChannel channel) const override;
    void set_global_volume(double volume) override { global_volume_ = volume; }
    double global_volume() const override { return global_volume_; }

private:
    class Timer;
    struct Playback {
        SoundPtr sound;
        SoundTransform transform;
        double start = 0.0;   // seconds into the first pass where it began
        double length = 0.0;  // seconds from start to the end of the last pass
        std::shared_ptr<Timer> timer;
        EndHandler on_end;
    };
    void finish(std::uint64_t id);

    Clock& clock_;
    // Timers hold it weakly: they outlive the service harmlessly.
    std::shared_ptr<SilentSoundService*> token_;
    double default_duration_ = 1.0;
    std::size_t channel_limit_ = 0;
    double global_volume_ = 1.0;
    std::uint64_t next_id_ = 0;
    std::map<std::string, double> durations_;
    std::map<std::uint64_t, Playback> playbacks_;
};

// The SDL2_mixer backend: every sound is a decoded chunk (music too, because a cross-fade plays two
// tracks at once, which SDL_mixer's single music stream cannot). Ends come on the audio thread and are
// posted to the display thread through the main queue, which must outlive the service.
// Returns null with the reason when audio cannot be opened.
SoundServicePtr open_mixer_sound_service(MainQueue& queue, std::string* error = nullptr);

// The game's choice: the mixer when want_audio is set and a device opens, else the silent backend. A
// failed open is said once per process on stderr.
SoundServicePtr make_sound_service(bool want_audio, Clock& clock, MainQueue& queue);

}  // namespace platform
