#pragma once
// The game's music and sound effects, played by name. Every playback obeys the player's two saved
// switches (music, effects) and the mute of the background; a sound whose kind is switched off still
// starts, at volume 0, so that switching its kind back on can bring it in while it plays.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sound.hpp"

namespace platform {
class Clock;
}

namespace app {

// Raised for a name that is not registered or not playing; what() is the text the trace shows.
class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save's sound switches, read afresh at each use. Without a save the switches are not read.
struct SoundSwitches {
    bool save_exists = false;
    bool bgm_on = true;
    bool se_on = true;
};
using SoundSwitchReader = std::function<SoundSwitches()>;

// The switches of the local save store; no save while none_save is set or all_data_1 is missing.
SoundSwitches saved_sound_switches();

class SoundManagerS {
public:
    // The 50 effect names, each loaded from "asset/sound/se/" + name.
    static const std::vector<std::string> se_array;

    // A null reader reads the save store (saved_sound_switches).
    SoundManagerS(platform::SoundServicePtr service, platform::Clock& clock, SoundSwitchReader switches = nullptr);
    ~SoundManagerS();
    SoundManagerS(const SoundManagerS&) = delete;
    SoundManagerS& operator=(const SoundManagerS&) = delete;

    void addSound(const std::string& id, platform::SoundPtr sound, bool bgm = false);
    // Loads a file through the service and registers it; false with the reason, registering nothing.
    bool add_sound_file(const std::string& id, const std::string& path, bool bgm = false, std::string* error = nullptr);

    void playSound(const std::string& id, double volume = 1, int repetitions = 1, double panning = 0);
    // playSound for callers that must go on whatever happens (the battle, the shell): a failure goes to
    // the trace (S_d::add_trace) instead of up the stack. False when it failed.
    bool try_play(const std::string& id, double volume = 1, int repetitions = 1, double panning = 0) noexcept;

    void stopSound(const std::string& id);
    void stopAllSounds();
    void setVolume(const std::string& id, double volume);
    void tweenVolume(const std::string& id, double volume = 0, double tweenDuration = 2);
    void crossFade(const std::string& fadeOutId, const std::string& fadeInId, double tweenDuration = 2,
                   double fadeInVolume = 1, int fadeInRepetitions = 1);
    void setGlobalVolume(double volume);
    void muteAll(bool mute = true);

    bool soundIsAdded(const std::string& id) const { return sounds_.count(id) != 0; }
    bool soundIsPlaying(const std::string& id) const { return playing_.count(id) != 0; }
    void removeSound(const std::string& id);
    platform::SoundChannel getSoundChannel(const std::string& id) const;
    platform::SoundTransform getSoundTransform(const std::string& id) const;
    double getSoundVolume(const std::string& id) const;
    bool isMuted() const { return muted_; }
    void dispose();

    platform::SoundService& service() { return *service_; }

private:
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;

    void start_fade(const EntryPtr& entry, double volume, double seconds);
    void cancel_fade(const EntryPtr& entry);
    void forget(const std::string& id);
    void ended(platform::SoundChannel channel);

    platform::SoundServicePtr service_;
    platform::Clock& clock_;
    SoundSwitchReader switches_;
    std::map<std::string, platform::SoundPtr> sounds_;
    std::map<std::string, bool> bgm_;
    std::map<std::string, EntryPtr> playing_;
    bool muted_ = false;
    // Callbacks left on the clock or in the service hold this weakly and do nothing once it is gone.
    std::shared_ptr<SoundManagerS*> token_;
};

}  // namespace app
