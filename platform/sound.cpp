/*
 * Finds sound files, measures them and plays them through one of two services: one drives an
 * SDL2_mixer device, the other is silent and only counts time on the clock. make_sound_service
 * tries the mixer when audio is wanted and otherwise falls back to the silent one. In both, play
 * returns a channel holding a playback id, the key into a map, so a channel whose playback has
 * ended is simply not found. Silent playbacks end when the clock advances their timer. Mixer
 * playbacks end on the audio thread, which posts the id to the main queue, where the map is
 * updated and the end handler runs.
 */
#include "platform/sound.hpp"

#include "platform/clock.hpp"
#include "platform/main_queue.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool is_file(const fs::path& p) {
    // The error_code overload keeps a missing or unreadable path from throwing; it just counts as
    // no file.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Little-endian whatever the host: 44 AC 00 00 gives 44100. Each byte is widened before its shift,
// so a high top byte never lands in the sign bit of an int.
std::uint32_t read_u32(const unsigned char* b) {
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

// Place within the current pass, wrapping at each repetition: start 2 s, played 2.5 s, duration 3
// s gives 4.5 mod 3 = 1.5 s. The negated test also turns a NaN duration into 0.
double pass_position(double start, double played, double duration) {
    if (!(duration > 0.0)) return 0.0;
    return std::fmod(start + played, duration);
}

}  // namespace

// An existing path comes back unchanged; otherwise the same name is tried with each extension in
// this order, so a missing a.mp3 finds a.wav before a.ogg. An empty result means nothing was
// found.
std::string resolve_sound_path(const std::string& path) {
    fs::path p(path);
    if (is_file(p)) return path;
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        fs::path other = p;
        other.replace_extension(ext);
        if (is_file(other)) return other.string();
    }
    return "";
}

// Length in seconds from the RIFF header alone, without decoding: 176400 data bytes at 88200 bytes
// per second give 2 s. Returns 0 when the file is not a WAVE file or lacks a usable fmt or data
// chunk, which callers must treat as unknown.
double wav_duration(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    unsigned char head[12];
    if (!f.read(reinterpret_cast<char*>(head), 12)) return 0.0;
    if (std::string_view(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
        return 0.0;
    std::uint32_t byte_rate = 0;
    // Chunks in any order; a data chunk before its fmt chunk is legal, so both are looked for to the end.
    std::uint64_t data_bytes = 0;
    bool have_data = false;
    unsigned char chunk[8];
    while (f.read(reinterpret_cast<char*>(chunk), 8)) {
        std::string_view id(reinterpret_cast<char*>(chunk), 4);
        std::uint32_t size = read_u32(chunk + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !f.read(reinterpret_cast<char*>(fmt), 16)) return 0.0;
            // Byte 8 of the fmt body holds the average bytes per second.
            byte_rate = read_u32(fmt + 8);
            // Chunks are padded to an even length, and the pad byte is not counted in size. With
            // 16 bytes already read, a size of 18 skips 2 more, and 17 skips 1 plus the pad.
            f.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else {
            if (id == "data") {
                data_bytes = size;
                have_data = true;
                if (byte_rate != 0) break;
            }
            f.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
        }
    }
    if (!have_data || byte_rate == 0) return 0.0;
    return double(data_bytes) / double(byte_rate);
}

// ---- the silent backend ----

// Counts a playback's time on the clock. It holds only a weak token of its service, so a service that
// goes away first leaves timers that end quietly on their next step.
class SilentSoundService::Timer final : public Animatable {
public:
    Timer(double length, std::weak_ptr<SilentSoundService*> service, std::uint64_t id)
        : length_(length), service_(std::move(service)), id_(id) {}

    void advance_time(double seconds) override {
        if (done_) return;
        auto service = service_.lock();
        if (!service) {
            done_ = true;
            return;
        }
        // Time past the end is dropped: played_ is pinned to length_. The epsilon lets a sum of
        // many small steps end on the step that should reach the length, despite rounding.
        played_ += seconds;
        if (played_ + k_time_epsilon < length_) return;
        played_ = length_;
        // Set before the notifications below, so a nested advance_time returns at once and the end
        // is reported a single time.
        done_ = true;
        notify_finished();
        (*service)->finish(id_);
    }
    bool is_finished() const override { return done_; }
    double played() const { return played_; }
    void cancel() { done_ = true; }

private:
    double length_;
    double played_ = 0.0;
    std::weak_ptr<SilentSoundService*> service_;
    std::uint64_t id_;
    bool done_ = false;
};

// The token is a shared pointer to this service's address, owned by the service; timers keep weak
// copies, which expire when the service is destroyed.
SilentSoundService::SilentSoundService(Clock& clock)
    : clock_(clock), token_(std::make_shared<SilentSoundService*>(this)) {}

SilentSoundService::~SilentSoundService() = default;

void SilentSoundService::set_duration(const std::string& path, double seconds) {
    std::string resolved = resolve_sound_path(path);
    // Stored under the resolved name because load looks it up by that name; the path as given is
    // the key only when no file is found.
    durations_[resolved.empty() ? path : resolved] = seconds;
}

SoundPtr SilentSoundService::load(const std::string& path, std::string* error) {
    std::string resolved = resolve_sound_path(path);
    if (resolved.empty()) {
        if (error) *error = "cannot find sound " + path;
        return nullptr;
    }
    double duration = 0.0;
    if (auto it = durations_.find(resolved); it != durations_.end())
        duration = it->second;
    else
        duration = wav_duration(resolved);
    // Catches a set duration that is not positive as well as a file wav_duration cannot measure,
    // such as an ogg.
    if (!(duration > 0.0)) duration = default_duration_;
    return std::make_shared<Sound>(resolved, duration);
}

SoundChannel SilentSoundService::play(const SoundPtr& sound, const SoundTransform& transform, int repetitions,
                                      double start_seconds, EndHandler on_end) {
    if (!sound) return {};
    // A limit of 0 means no limit. A refused play returns an empty channel and its end handler is
    // not called.
    if (channel_limit_ != 0 && playbacks_.size() >= channel_limit_) return {};
    const int passes = std::max(1, repetitions);
    const double duration = sound->duration();
    const double start = std::clamp(start_seconds, 0.0, duration);
    Playback pb;
    pb.sound = sound;
    pb.transform = transform;
    pb.start = start;
    // The start offset shortens the first pass only: a 2 s sound played 3 times from 0.5 s lasts
    // 5.5 s.
    pb.length = std::max(0.0, duration * passes - start);
    pb.on_end = std::move(on_end);
    const std::uint64_t id = ++next_id_;
    pb.timer = std::make_shared<Timer>(pb.length, token_, id);
    clock_.add(pb.timer);
    playbacks_.emplace(id, std::move(pb));
    return SoundChannel{id};
}

void SilentSoundService::finish(std::uint64_t id) {
    auto it = playbacks_.find(id);
    if (it == playbacks_.end()) return;
    // The handler is moved out and the entry erased before the call, so the handler sees this
    // playback as over and may start or stop sounds without disturbing an entry still in use.
    EndHandler on_end = std::move(it->second.on_end);
    playbacks_.erase(it);
    if (on_end) on_end();
}

// Ends a playback early without calling its end handler. An unknown or finished channel is
// ignored.
void SilentSoundService::stop(SoundChannel channel) {
    auto it = playbacks_.find(channel.id);
    if (it == playbacks_.end()) return;
    it->second.timer->cancel();
    clock_.remove(it->second.timer.get());
    playbacks_.erase(it);
}

void SilentSoundService::set_transform(SoundChannel channel, const SoundTransform& transform) {
    auto it = playbacks_.find(channel.id);
    if (it != playbacks_.end()) it->second.transform = transform;
}

bool SilentSoundService::is_playing(SoundChannel channel) const {
    return playbacks_.count(channel.id) != 0;
}

SoundTransform SilentSoundService::transform(SoundChannel channel) const {
    auto it = playbacks_.find(channel.id);
    return it == playbacks_.end() ? SoundTransform{} : it->second.transform;
}

double SilentSoundService::position(SoundChannel channel) const {
    auto it = playbacks_.find(channel.id);
    if (it == playbacks_.end()) return 0.0;
    return pass_position(it->second.start, it->second.timer->played(), it->second.sound->duration());
}

// ---- the SDL2_mixer backend ----

namespace {

constexpr int k_mixer_channels = 32;

// Owns its decoded chunk. A playback holds a SoundPtr, so the samples stay alive while the mixer
// reads them, even if the caller drops the sound.
class MixerSound final : public Sound {
public:
    MixerSound(std::string path, double duration, Mix_Chunk* chunk) : Sound(std::move(path), duration), chunk_(chunk) {}
    // Freeing a chunk after the audio is closed is safe in SDL_mixer, so sounds may outlive the service.
    ~MixerSound() override { Mix_FreeChunk(chunk_); }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

class MixerSoundService;

// What the audio thread sees. SDL_mixer's end callback is a plain function, so this is process-wide;
// only one mixer service can be open at a time. owner[c] names the playback on mixer channel c: it is
// written by the display thread only while c is silent, and read by the callback under the audio lock.
struct MixerBridge {
    std::array<std::atomic<std::uint64_t>, k_mixer_channels> owner{};
    MainQueue* queue = nullptr;
    std::weak_ptr<MixerSoundService> service;
};

MixerBridge* g_bridge = nullptr;

void SDLCALL channel_finished(int channel);

class MixerSoundService final : public SoundService, public std::enable_shared_from_this<MixerSoundService> {
public:
    ~MixerSoundService() override {
        // A service whose open failed owns neither the device nor the bridge, and must leave alone
        // those of another service that is open.
        if (!opened_) return;
        // After SDL_Quit the audio thread is gone already and the mixer must not be called again.
        if (SDL_WasInit(SDL_INIT_AUDIO)) {
            // The callback goes first so that halting posts no ends to the queue. Tails are freed
            // only after the halt, when the mixer no longer reads them.
            Mix_ChannelFinished(nullptr);
            Mix_HaltChannel(-1);
            for (auto& [id, pb] : playbacks_)
                if (pb.tail) Mix_FreeChunk(pb.tail);
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        playbacks_.clear();
        delete g_bridge;
        g_bridge = nullptr;
    }

    // Must be called on an object already owned by a shared_ptr, or weak_from_this yields an empty
    // pointer and ends are never delivered. The queue is kept by address and must outlive the
    // service.
    bool open(MainQueue& queue, std::string* error) {
        if (g_bridge != nullptr) {
            if (error) *error = "the audio is already open";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = std::string("no audio: ") + SDL_GetError();
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            if (error) *error = std::string("cannot open the audio device: ") + Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // Formats missing from this build only fail when such a file is loaded.
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        Mix_AllocateChannels(k_mixer_channels);
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // The sizes come from the mixer's actual output format, not from the values requested
        // above. At 44100 Hz, 16-bit stereo, a second is 176400 bytes and a frame is 4.
        Mix_QuerySpec(&frequency, &format, &channels);
        bytes_per_second_ = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        frame_bytes_ = std::uint32_t(channels * (SDL_AUDIO_BITSIZE(format) / 8));
        // The bridge is filled in before the callback is registered, as the callback reads it from
        // the audio thread.
        g_bridge = new MixerBridge();
        g_bridge->queue = &queue;
        g_bridge->service = weak_from_this();
        Mix_ChannelFinished(channel_finished);
        opened_ = true;
        return true;
    }

    bool silent() const override { return false; }

    SoundPtr load(const std::string& path, std::string* error) override {
        std::string resolved = resolve_sound_path(path);
        if (resolved.empty()) {
            if (error) *error = "cannot find sound " + path;
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(resolved.c_str());
        if (!chunk) {
            if (error) *error = "cannot load sound " + resolved + ": " + Mix_GetError();
            return nullptr;
        }
        // Mix_LoadWAV converts to the output format, so the chunk's byte count divided by the
        // output byte rate is its length in seconds.
        double duration = bytes_per_second_ > 0 ? chunk->alen / bytes_per_second_ : 0.0;
        return std::make_shared<MixerSound>(resolved, duration, chunk);
    }

    SoundChannel play(const SoundPtr& sound, const SoundTransform& transform, int repetitions, double start_seconds,
                      EndHandler on_end) override {
        // Only sounds loaded by a mixer service carry a chunk; null and sounds of the silent
        // service are refused here with an empty channel.
        auto* ms = dynamic_cast<MixerSound*>(sound.get());
        if (!ms) return {};
        int channel = free_channel();
        if (channel < 0) return {};
        Playback pb;
        pb.sound = sound;
        pb.transform = transform;
        pb.channel = channel;
        pb.passes_after = std::max(1, repetitions) - 1;
        pb.on_end = std::move(on_end);
        Mix_Chunk* first = ms->chunk();
        // A late start plays the tail once, then the whole sound for the passes that remain.
        std::uint32_t offset = 0;
        if (start_seconds > 0 && frame_bytes_ > 0) {
            offset = std::uint32_t(std::min<double>(start_seconds * bytes_per_second_, first->alen));
            // Rounded down to a whole frame; a cut inside one would shift the samples between left
            // and right. With 4-byte frames, offset 1003 becomes 1000.
            offset -= offset % frame_bytes_;
        }
        if (offset > 0) {
            // The tail points into the sound's own buffer without copying it, so it is valid only
            // while pb.sound keeps that sound alive.
            pb.tail = Mix_QuickLoad_RAW(first->abuf + offset, first->alen - offset);
            if (!pb.tail) return {};
            pb.start = double(offset) / bytes_per_second_;
            first = pb.tail;
        }
        const std::uint64_t id = ++next_id_;
        // Stored before playing starts, because a very short sound can end on the audio thread
        // before Mix_PlayChannel returns, and the callback needs the id.
        g_bridge->owner[channel].store(id);
        apply(channel, transform);
        // Without a tail the mixer repeats the chunk itself.
        const int loops = pb.tail ? 0 : pb.passes_after;
        if (!pb.tail) pb.passes_after = 0;
        if (Mix_PlayChannel(channel, first, loops) < 0) {
            g_bridge->owner[channel].store(0);
            if (pb.tail) Mix_FreeChunk(pb.tail);
            return {};
        }
        pb.started = SDL_GetTicks64();
        channel_used_[channel] = id;
        playbacks_.emplace(id, std::move(pb));
        return SoundChannel{id};
    }

    void stop(SoundChannel channel) override {
        auto it = playbacks_.find(channel.id);
        if (it == playbacks_.end()) return;
        // Moved out rather than destroyed, so the sound and tail stay alive until the channel is
        // halted. The end handler is dropped uncalled.
        Playback pb = std::move(it->second);
        playbacks_.erase(it);
        // The callback this halt causes names a playback that no longer exists, so it is ignored.
        Mix_HaltChannel(pb.channel);
        if (pb.tail) Mix_FreeChunk(pb.tail);
        channel_used_[pb.channel] = 0;
    }

    void set_transform(SoundChannel channel, const SoundTransform& transform) override {
        auto it = playbacks_.find(channel.id);
        if (it == playbacks_.end()) return;
        it->second.transform = transform;
        apply(it->second.channel, transform);
    }

    bool is_playing(SoundChannel channel) const override { return playbacks_.count(channel.id) != 0; }

    SoundTransform transform(SoundChannel channel) const override {
        auto it = playbacks_.find(channel.id);
        return it == playbacks_.end() ? SoundTransform{} : it->second.transform;
    }

    double position(SoundChannel channel) const override {
        auto it = playbacks_.find(channel.id);
        if (it == playbacks_.end()) return 0.0;
        double played = double(SDL_GetTicks64() - it->second.started) / 1000.0;
        return pass_position(it->second.start, played, it->second.sound->duration());
    }

    void set_global_volume(double volume) override {
        // Kept as given, so global_volume returns the caller's number even when the mixer receives
        // a clamped one.
        global_volume_ = volume;
        Mix_MasterVolume(to_mixer_volume(volume));
    }
    double global_volume() const override { return global_volume_; }

    // Display thread, from the main queue.
    void channel_done(int channel, std::uint64_t id) {
        auto it = playbacks_.find(id);
        // An end may arrive after its playback was stopped and the channel given to another; the
        // id tells them apart.
        if (it == playbacks_.end() || it->second.channel != channel) return;
        Playback& pb = it->second;
        if (pb.tail) {
            Mix_FreeChunk(pb.tail);
            pb.tail = nullptr;
            if (pb.passes_after > 0) {
                auto* ms = static_cast<MixerSound*>(pb.sound.get());
                apply(channel, pb.transform);
                // The owner entry still holds this id, so the end of these passes comes back here,
                // now with no tail, and finishes the playback. If the start fails, the playback
                // ends at once.
                if (Mix_PlayChannel(channel, ms->chunk(), pb.passes_after - 1) >= 0) {
                    pb.start = 0.0;
                    pb.started = SDL_GetTicks64();
                    return;
                }
            }
        }
        EndHandler on_end = std::move(pb.on_end);
        // The channel is released and the entry erased before the handler runs, so the handler can
        // play its next sound on this same channel.
        channel_used_[channel] = 0;
        playbacks_.erase(it);
        if (on_end) on_end();
    }

private:
    struct Playback {
        SoundPtr sound;
        SoundTransform transform;
        int channel = -1;
        int passes_after = 0;  // whole passes still to start after the tail
        Mix_Chunk* tail = nullptr;
        double start = 0.0;
        Uint64 started = 0;
        EndHandler on_end;
    };

    static int to_mixer_volume(double volume) {
        // The mixer cannot amplify: louder than 1 plays at full volume.
        return int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
    }

    static void apply(int channel, const SoundTransform& t) {
        Mix_Volume(channel, to_mixer_volume(t.volume));
        const double pan = std::clamp(t.panning, -1.0, 1.0);
        // Panning only lowers the opposite side: pan 0.5 gives left 128 and right 255, and the
        // centre leaves both at 255.
        const auto left = Uint8(std::lround(255 * (pan <= 0 ? 1.0 : 1.0 - pan)));
        const auto right = Uint8(std::lround(255 * (pan >= 0 ? 1.0 : 1.0 + pan)));
        // Panning stays registered on a channel across playbacks, so it is set on every one.
        Mix_SetPanning(channel, left, right);
    }

    int free_channel() const {
        // Both tests are needed: a channel that has fallen silent stays reserved until its posted
        // end is handled, since a tail may still have passes to start there.
        for (int c = 0; c < k_mixer_channels; ++c)
            if (channel_used_[c] == 0 && !Mix_Playing(c)) return c;
        return -1;
    }

    bool opened_ = false;
    double bytes_per_second_ = 0.0;
    std::uint32_t frame_bytes_ = 0;
    double global_volume_ = 1.0;
    std::uint64_t next_id_ = 0;
    std::array<std::uint64_t, k_mixer_channels> channel_used_{};
    std::map<std::uint64_t, Playback> playbacks_;
};

// Audio thread: hand the end to the display thread, naming the playback that owned the channel.
void SDLCALL channel_finished(int channel) {
    MixerBridge* bridge = g_bridge;
    if (!bridge || channel < 0 || channel >= k_mixer_channels) return;
    std::uint64_t id = bridge->owner[channel].load();
    if (id == 0) return;
    std::weak_ptr<MixerSoundService> service = bridge->service;
    // Only posts, since SDL_mixer functions must not be called from this callback. The weak
    // pointer lets an end that arrives after the service is gone do nothing.
    bridge->queue->post([service, channel, id]() {
        if (auto s = service.lock()) s->channel_done(channel, id);
    });
}

}  // namespace

SoundServicePtr open_mixer_sound_service(MainQueue& queue, std::string* error) {
    auto service = std::make_shared<MixerSoundService>();
    if (!service->open(queue, error)) return nullptr;
    return service;
}

// Does not return null: when the mixer cannot open, the silent service takes over. The reason is
// printed once per process, however often this is called.
SoundServicePtr make_sound_service(bool want_audio, Clock& clock, MainQueue& queue) {
    if (want_audio) {
        std::string error;
        if (auto mixer = open_mixer_sound_service(queue, &error)) return mixer;
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) std::fprintf(stderr, "vexmoor: %s; the game plays without sound\n", error.c_str());
    }
    return std::make_shared<SilentSoundService>(clock);
}

}  // namespace platform
