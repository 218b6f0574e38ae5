/*
 * Plays registered sounds by name and keeps one tracked entry per playing name, which volume
 * changes, fades and stops act on. A playback passes from registration through the saved switches
 * and the mute to the service, and its entry is dropped when the sound is stopped, removed or
 * reported as ended. Each entry keeps its wanted volume apart from what the channel is given, so a
 * mute can be undone. Fades and delayed stops run on the clock and reach the manager through a
 * weak token.
 */
#include "app/SoundManagerS.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "platform/clock.hpp"
#include "platform/property_target.hpp"
#include "platform/tween.hpp"

#include <utility>

namespace app {

const std::vector<std::string> SoundManagerS::se_array = {
    "action",    "attack",         "cancel", "card",   "card_sureru", "coin",  "death",  "decide",  "event",
    "gem_power", "samune",         "soul",   "summon", "turn",        "win",   "lose",   "buying",  "card_mekuru",
    "card_kira", "found_opponent", "gem",    "deck",   "name_kettei", "clear", "save",   "present", "battle_start",
    "explosion", "garasu",         "bakuha", "sibou",  "summon_2",    "pi",    "move",   "cip",     "cip_2",
    "awake",     "kira",           "kira2",  "draw",   "add",         "back",  "yaburu", "change",  "card_sureru_dai",
    "vanish",    "deathrattle",    "debuff", "buff",   "use"};

SoundSwitches saved_sound_switches() {
    SoundSwitches sw;
    sw.save_exists = !S_d::none_save() && save_store::has_save();
    // The defaults returned here have both switches on, and the users of the result test
    // save_exists before they let a switch silence anything.
    if (!sw.save_exists) return sw;
    // A switch that is missing or not a Boolean counts as on, as at registration.
    auto read = [](std::string_view key) {
        auto value = S_d::load_data(key);
        return !(value && value->is_boolean()) || value->get<bool>();
    };
    sw.bgm_on = read("bgm_on");
    sw.se_on = read("se_on");
    return sw;
}

// One playing name. Its kept volume is what was asked for (0 when its kind was switched off); the mute
// never lowers it, so unmuting can restore it. Fades drive it as the tween property "volume".
struct SoundManagerS::Entry final : platform::PropertyTarget {
    platform::SoundChannel channel;
    platform::SoundPtr sound;
    double volume = 0;
    bool bgm = false;

    double get_property(std::string_view name) const override { return name == "volume" ? volume : 0.0; }
    bool set_property(std::string_view name, double value) override {
        // Volume is the one property a tween can write; other names are refused and change
        // nothing.
        if (name != "volume") return false;
        volume = value;
        return true;
    }
};

// The token holds the address of this very object, so a copied or moved manager could not share
// it.
SoundManagerS::SoundManagerS(platform::SoundServicePtr service, platform::Clock& clock, SoundSwitchReader switches)
    : service_(std::move(service)),
      clock_(clock),
      switches_(std::move(switches)),
      token_(std::make_shared<SoundManagerS*>(this)) {
    if (!switches_) switches_ = saved_sound_switches;
}

// Nothing is taken off the clock here: the clock may already be gone at the end of the run, and what
// is left on it holds only the weak token.
SoundManagerS::~SoundManagerS() = default;

// Registering a name again replaces its sound and kind for later plays. A playback already running
// keeps the sound and kind stored in its own entry.
void SoundManagerS::addSound(const std::string& id, platform::SoundPtr sound, bool bgm) {
    sounds_[id] = std::move(sound);
    bgm_[id] = bgm;
}

bool SoundManagerS::add_sound_file(const std::string& id, const std::string& path, bool bgm, std::string* error) {
    platform::SoundPtr sound = service_->load(path, error);
    if (!sound) return false;
    addSound(id, std::move(sound), bgm);
    return true;
}

void SoundManagerS::playSound(const std::string& id, double volume, int repetitions, double panning) {
    auto found = sounds_.find(id);
    if (found == sounds_.end() || !found->second)
        throw SoundError("The sound you are trying to play (" + id +
                         ") is not in the Sound Manager. Try adding it to the Sound Manager first.");
    const bool bgm = bgm_[id];
    double kept = volume;
    // Two volumes part ways here. With volume 0.6 while muted, kept is 0.6 and effective 0, so
    // unmuting brings back 0.6. With the kind switched off both become 0, and unmuting leaves the
    // sound silent.
    double effective = muted_ ? 0.0 : volume;
    const SoundSwitches sw = switches_();
    if (sw.save_exists && (bgm ? !sw.bgm_on : !sw.se_on)) kept = effective = 0.0;

    std::weak_ptr<SoundManagerS*> token = token_;
    // The end callback has to exist before play returns the channel it must report, so it reads
    // the channel from this shared box, filled in just after the call.
    auto channel_box = std::make_shared<platform::SoundChannel>();
    platform::SoundChannel channel = service_->play(found->second, platform::SoundTransform{effective, panning},
                                                    repetitions, 0.0, [token, channel_box] {
                                                        if (auto t = token.lock()) (*t)->ended(*channel_box);
                                                    });
    // When the service gives no channel, nothing is recorded, and an earlier entry of the same
    // name stays as it was.
    if (!channel.valid()) return;
    *channel_box = channel;

    auto entry = std::make_shared<Entry>();
    entry->channel = channel;
    entry->sound = found->second;
    entry->volume = kept;
    entry->bgm = bgm;
    // An earlier playback of the name plays on untracked.
    playing_[id] = std::move(entry);
}

bool SoundManagerS::try_play(const std::string& id, double volume, int repetitions, double panning) noexcept {
    try {
        playSound(id, volume, repetitions, panning);
        return true;
    } catch (const std::exception& e) {
        S_d::add_trace(e.what());
        return false;
    }
}

void SoundManagerS::stopSound(const std::string& id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    service_->stop(it->second->channel);
    // The name is looked up afresh here, so an entry that has already gone by this point does no
    // harm.
    forget(id);
}

void SoundManagerS::stopAllSounds() {
    while (!playing_.empty()) {
        // The id has to be a copy: a reference to the map's key would dangle once stopSound erases
        // that entry.
        const std::string id = playing_.begin()->first;
        stopSound(id);
    }
}

// Unlike stopSound and tweenVolume, which ignore a name that is not playing, this throws. A
// running fade is not cancelled and will overwrite the value at its next update.
void SoundManagerS::setVolume(const std::string& id, double volume) {
    auto it = playing_.find(id);
    if (it == playing_.end()) throw SoundError("This sound (id = " + id + " ) is not currently playing");
    it->second->volume = volume;
    // A muted game stays silent; the kept volume comes back with the unmute.
    if (!muted_) service_->set_volume(it->second->channel, volume);
}

void SoundManagerS::tweenVolume(const std::string& id, double volume, double tweenDuration) {
    // The music switch stops every fade, effects' too: the win and loss jingles then keep their volume.
    const SoundSwitches sw = switches_();
    if (sw.save_exists && !sw.bgm_on) return;
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    start_fade(it->second, volume, tweenDuration);
}

void SoundManagerS::crossFade(const std::string& fadeOutId, const std::string& fadeInId, double tweenDuration,
                              double fadeInVolume, int fadeInRepetitions) {
    // The incoming sound starts at 0 and is faded up from there; if it is already playing, it
    // fades on from its present volume instead of restarting.
    if (!soundIsPlaying(fadeInId)) playSound(fadeInId, 0, fadeInRepetitions);
    tweenVolume(fadeOutId, 0, tweenDuration);
    tweenVolume(fadeInId, fadeInVolume, tweenDuration);
    auto out = playing_.find(fadeOutId);
    if (out == playing_.end()) return;
    // Only the playback that was faded out is stopped: if the name is played again meanwhile, the new
    // playback stays.
    std::weak_ptr<Entry> faded = out->second;
    std::weak_ptr<SoundManagerS*> token = token_;
    // The stop is scheduled even when the music switch made both fades return early. The last
    // argument, this, is the target by which dispose finds and removes the call.
    clock_.delayed_call(
        tweenDuration,
        [token, faded, fadeOutId] {
            auto t = token.lock();
            auto e = faded.lock();
            if (!t || !e) return;
            auto it = (*t)->playing_.find(fadeOutId);
            // Comparing entries, not names, tells the faded playback from a later one: after a
            // replay within the 2 default seconds the map holds a different entry and the stop is
            // skipped.
            if (it != (*t)->playing_.end() && it->second == e) (*t)->stopSound(fadeOutId);
        },
        this);
}

// Applies to the entries playing now and is not remembered, so a sound started later uses the
// volume it is given. Without a save it does nothing.
void SoundManagerS::setGlobalVolume(double volume) {
    const SoundSwitches sw = switches_();
    if (!sw.save_exists) return;
    for (auto& [id, entry] : playing_) {
        // A fade left running would overwrite the volume set below at its next update.
        cancel_fade(entry);
        double now = 0.0;
        // In this case now stays 0, so the lines after the branches keep the entry at silence
        // while the one-second fade raises it.
        if (entry->bgm && entry->volume == 0.0) {
            // Silent music fades in from silence rather than jumping to full volume.
            if (sw.bgm_on) start_fade(entry, volume, 1);
        } else if (entry->bgm) {
            now = sw.bgm_on ? volume : 0.0;
        } else {
            now = sw.se_on ? volume : 0.0;
        }
        service_->set_volume(entry->channel, now);
        entry->volume = now;
    }
}

void SoundManagerS::muteAll(bool mute) {
    if (mute == muted_) return;
    // Only the channels change. A sound kept at 0.6 goes to 0 on mute and back to 0.6 on unmute,
    // or to whatever value a fade has reached meanwhile.
    for (auto& [id, entry] : playing_) service_->set_volume(entry->channel, mute ? 0.0 : entry->volume);
    muted_ = mute;
}

void SoundManagerS::removeSound(const std::string& id) {
    if (!soundIsAdded(id)) throw SoundError("The sound you are trying to remove is not in the sound manager");
    sounds_.erase(id);
    bgm_.erase(id);
    forget(id);
}

platform::SoundChannel SoundManagerS::getSoundChannel(const std::string& id) const {
    auto it = playing_.find(id);
    if (it == playing_.end())
        throw SoundError(
            "You are trying to get a non-existent soundChannel. Play the sound first in order to assign a "
            "channel.");
    return it->second->channel;
}

platform::SoundTransform SoundManagerS::getSoundTransform(const std::string& id) const {
    auto it = playing_.find(id);
    if (it == playing_.end())
        throw SoundError(
            "You are trying to get a non-existent soundTransform. Play the sound first in order to assign a "
            "transform.");
    return service_->transform(it->second->channel);
}

double SoundManagerS::getSoundVolume(const std::string& id) const {
    auto it = playing_.find(id);
    if (it == playing_.end())
        throw SoundError(
            "You are trying to get a non-existent volume. Play the sound first in order to assign a volume.");
    // This is the kept volume, which can differ from what is heard: while muted it may be 0.6,
    // although the mute has set the channel to 0.
    return it->second->volume;
}

void SoundManagerS::dispose() {
    // The tweens share ownership of their entries, so clearing the map alone would not end the
    // fades.
    for (auto& [id, entry] : playing_) cancel_fade(entry);
    clock_.remove_delayed_calls_to(this);
    playing_.clear();
    sounds_.clear();
    bgm_.clear();
}

// Replaces any fade of the same entry, so two tweens never compete for its volume. The tween
// writes the entry's volume and the update hook copies it to the channel. During a mute the
// copying is skipped but the kept volume moves on.
void SoundManagerS::start_fade(const EntryPtr& entry, double volume, double seconds) {
    cancel_fade(entry);
    std::weak_ptr<SoundManagerS*> token = token_;
    Entry* e = entry.get();  // the tween holds the entry
    clock_.tween(entry, seconds)->animate("volume", volume).on_update([token, e] {
        auto t = token.lock();
        if (t && !(*t)->muted_) (*t)->service_->set_volume(e->channel, e->volume);
    });
}

void SoundManagerS::cancel_fade(const EntryPtr& entry) {
    clock_.remove_tweens(entry.get());
}

// The id may refer to the key inside the entry being erased, as when ended passes it->first, so it
// must not be read after the erase.
void SoundManagerS::forget(const std::string& id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    cancel_fade(it->second);
    playing_.erase(it);
}

// The search goes by channel, not by name: when an older, replaced playback ends, no entry matches
// and the newer one of that name stays. The loop must return after forget, which invalidates the
// iterator.
void SoundManagerS::ended(platform::SoundChannel channel) {
    for (auto it = playing_.begin(); it != playing_.end(); ++it) {
        if (it->second->channel == channel) {
            forget(it->first);
            return;
        }
    }
}

}  // namespace app
