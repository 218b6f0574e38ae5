/*
 * Synthesises the game's sound effects and its music from notes, with no recorded material. Small
 * builders shape a Note, helpers add groups of notes to a Track, and a table maps an effect's name
 * to a length and a recipe; render_song does the like for music, working from the chords of a
 * Song. game_sounds joins both into entries whose functions take a sample rate and render only
 * when called. The list of names and the table of recipes are kept apart and must agree, because a
 * name is looked up only at that moment.
 */
#include "tools/assetgen/sounds.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "tools/assetgen/synth.hpp"

namespace assetgen {

namespace {

// The other builders here start from this one. It fills six fields, with times in seconds and freq
// in hertz, and leaves the rest (lowpass, vibrato, detune and so on) at Note's own defaults, so a
// recipe can change them before it adds the note.
Note tone(float start, float length, float freq, Wave wave, float gain, float release = 0.05F) {
    Note n;
    n.start = start;
    n.length = length;
    n.freq = freq;
    n.wave = wave;
    n.gain = gain;
    n.release = release;
    return n;
}

// Begins as a plain tone at the first frequency and then sets freq_end. The release is fixed at
// 0.03 s; a recipe that wants another must set it on the returned note.
Note sweep(float start, float length, float from, float to, Wave wave, float gain) {
    Note n = tone(start, length, from, wave, gain, 0.03F);
    n.freq_end = to;
    return n;
}

// Noise is built through tone too, which needs a frequency, hence the constant 100. Recipes tell
// one hiss from another by length, gain, cutoff and release.
Note hiss(float start, float length, float gain, float cutoff, float release = 0.05F) {
    Note n = tone(start, length, 100.0F, Wave::noise, gain, release);
    n.lowpass = cutoff;
    return n;
}

Note bell(float start, float freq, float gain, float ring) {
    Note n = tone(start, ring, freq, Wave::sine, gain, 0.1F);
    // Ties decay to length so that their product is 4 whatever the ring: a ring of 0.5 s gives a
    // decay of 8, and 0.25 s gives 16. The ring must be above zero.
    n.decay = 4.0F / ring;
    n.attack = 0.002F;
    return n;
}

void chime(Track& t, float start, std::initializer_list<float> notes, float step, float gain, float ring = 0.5F) {
    float at = start;
    for (const float m : notes) {
        t.add(bell(at, midi_hz(m), gain, ring));
        t.add(bell(at, midi_hz(m + 12.0F), gain * 0.25F, ring * 0.6F));
        at += step;
    }
}

void sparkle(Track& t, float start, float length, int count, float base, std::uint32_t seed) {
    // A small generator of its own makes the scatter depend on the seed alone, so an effect sounds
    // the same at each build. Unsigned arithmetic wraps by definition, which the multiplication
    // relies on.
    std::uint32_t s = seed;
    for (int i = 0; i < count; ++i) {
        s = s * 1103515245U + 12345U;
        // Takes 16 middle bits, giving a value from 0 up to but not including 1. This one places
        // the bell in time; the next, v, sets its pitch.
        const float u = static_cast<float>((s >> 8) & 0xFFFF) / 65536.0F;
        s = s * 1103515245U + 12345U;
        const float v = static_cast<float>((s >> 8) & 0xFFFF) / 65536.0F;
        // The pitch lies up to an octave and a half above base: 1400 Hz reaches at most about
        // 3960. The power of two spreads the bells evenly by musical interval, not by hertz.
        t.add(bell(start + u * length, base * std::pow(2.0F, v * 1.5F), 0.18F, 0.25F));
    }
}

// A held chord of soft saw tones (notes as MIDI numbers), each eased in and filtered.
void pad(Track& t, float start, float length, const std::vector<float>& notes, float gain, float release, float cutoff,
         float attack, float detune = 0.0F) {
    // The gain is per note, so a fuller chord is louder: four notes at 0.12 in "win" add up to
    // 0.48, three at 0.15 in "battle_start" to 0.45.
    for (const float m : notes) {
        Note n = tone(start, length, midi_hz(m), Wave::saw, gain, release);
        n.lowpass = cutoff;
        n.attack = attack;
        n.detune = detune;
        t.add(n);
    }
}

// A blast: a decaying burst of filtered noise over a falling tone.
void blast(Track& t, float length, float gain, float cutoff, float release, float decay, const Note& fall) {
    // The noise starts at 0, while the falling tone arrives ready made, so "explosion" and
    // "bakuha" share this shape and differ only in their numbers and the wave of the fall.
    Note n = hiss(0, length, gain, cutoff, release);
    n.decay = decay;
    t.add(n);
    t.add(fall);
}

using Recipe = std::function<void(Track&)>;

// The length of the Track to create, in seconds, and the function that fills it. Note times in a
// recipe count from the start of that track.
struct Effect {
    float seconds;
    Recipe recipe;
};

// Built on the first call and kept for the life of the program, so references into it stay valid.
// Entries are found by name and their order here means nothing. A name added to
// effect_sound_names, or to the extra three in game_sounds, needs an entry here.
const std::map<std::string, Effect>& effects() {
    static const std::map<std::string, Effect> table{
        {"action", {0.15F, [](Track& t) { t.add(sweep(0, 0.08F, 520, 780, Wave::square, 0.3F)); }}},
        {"attack",
         {0.35F,
          [](Track& t) {
              t.add(hiss(0, 0.12F, 0.6F, 3500, 0.1F));
              t.add(sweep(0.05F, 0.2F, 160, 50, Wave::sine, 0.9F));
          }}},
        {"cancel",
         {0.2F,
          [](Track& t) {
              t.add(tone(0, 0.06F, 660, Wave::triangle, 0.4F));
              t.add(tone(0.07F, 0.08F, 440, Wave::triangle, 0.4F));
          }}},
        {"card", {0.1F, [](Track& t) { t.add(hiss(0, 0.03F, 0.5F, 6000, 0.04F)); }}},
        {"card_sureru",
         {0.25F,
          [](Track& t) {
              Note n = hiss(0, 0.16F, 0.4F, 2500, 0.06F);
              n.attack = 0.04F;
              t.add(n);
          }}},
        {"coin",
         {0.45F,
          [](Track& t) {
              // Two bells a fourth apart, the second entering while the first still rings and
              // lasting longer, which gives the sound its lift.
              t.add(bell(0, 988, 0.5F, 0.15F));
              t.add(bell(0.07F, 1319, 0.5F, 0.35F));
          }}},
        {"death",
         {0.6F,
          [](Track& t) {
              t.add(sweep(0, 0.45F, 220, 55, Wave::square, 0.35F));
              t.add(hiss(0, 0.3F, 0.3F, 900, 0.2F));
          }}},
        {"decide",
         {0.3F,
          [](Track& t) {
              chime(t, 0, {84, 91}, 0.06F, 0.4F, 0.25F);
          }}},
        {"event",
         {0.6F,
          [](Track& t) {
              chime(t, 0, {72, 76, 79}, 0.08F, 0.35F, 0.45F);
          }}},
        {"gem_power",
         {0.8F,
          [](Track& t) {
              t.add(sweep(0, 0.6F, 300, 1200, Wave::sine, 0.4F));
              sparkle(t, 0.2F, 0.5F, 10, 1400, 7);
          }}},
        {"samune", {0.12F, [](Track& t) { t.add(sweep(0, 0.06F, 300, 600, Wave::sine, 0.5F)); }}},
        {"soul",
         {0.7F,
          [](Track& t) {
              // The notes of a G major chord, started together. The 0.08 s attack and light
              // vibrato keep them soft where a bell would strike.
              for (const float m : {67.0F, 71.0F, 74.0F}) {
                  Note n = tone(0, 0.4F, midi_hz(m), Wave::sine, 0.25F, 0.25F);
                  n.vibrato = 0.3F;
                  n.attack = 0.08F;
                  t.add(n);
              }
          }}},
        {"summon",
         {0.7F,
          [](Track& t) {
              t.add(sweep(0, 0.35F, 200, 800, Wave::triangle, 0.35F));
              t.add(bell(0.3F, 1047, 0.35F, 0.4F));
          }}},
        {"turn",
         {1.0F,
          [](Track& t) {
              // Partials of one gong. The third is 663 Hz, not the exact multiple 660, and the
              // higher a partial is, the softer and shorter it sounds.
              t.add(bell(0, 220, 0.6F, 0.9F));
              t.add(bell(0, 440, 0.25F, 0.6F));
              t.add(bell(0, 663, 0.15F, 0.4F));
          }}},
        {"win",
         {2.0F,
          [](Track& t) {
              chime(t, 0, {72, 76, 79, 84}, 0.12F, 0.35F, 0.4F);
              // The pad repeats the chime's chord and enters at 0.5 s, after the last of the four
              // bells has struck at 0.36 s.
              pad(t, 0.5F, 1.0F, {72, 76, 79, 84}, 0.12F, 0.4F, 2500, 0.03F);
          }}},
        {"lose",
         {2.3F,
          [](Track& t) {
              // Four notes step down by a semitone, 0.3 s apart with 0.28 s of sound in each, so
              // they stay separate. The running time then stands at 1.2 s, where the longer
              // closing note begins and carries on to 1.8 s.
              float at = 0.0F;
              for (const float m : {67.0F, 66.0F, 65.0F, 64.0F}) {
                  Note n = tone(at, 0.28F, midi_hz(m), Wave::triangle, 0.4F, 0.1F);
                  n.vibrato = 0.2F;
                  t.add(n);
                  at += 0.3F;
              }
              Note last = tone(at, 0.6F, midi_hz(55), Wave::triangle, 0.45F, 0.3F);
              last.vibrato = 0.3F;
              t.add(last);
          }}},
        {"buying",
         {0.6F,
          [](Track& t) {
              t.add(bell(0, 1319, 0.4F, 0.2F));
              t.add(bell(0.08F, 1760, 0.4F, 0.45F));
              t.add(hiss(0, 0.05F, 0.2F, 5000));
          }}},
        {"card_mekuru",
         {0.2F,
          [](Track& t) {
              Note n = hiss(0, 0.1F, 0.5F, 4000, 0.05F);
              n.attack = 0.02F;
              t.add(n);
          }}},
        {"card_kira", {0.8F, [](Track& t) { sparkle(t, 0, 0.6F, 14, 1600, 11); }}},
        {"found_opponent",
         {0.7F,
          [](Track& t) {
              // Two calls, the second seven semitones higher and held longer, like a question
              // answered.
              t.add(tone(0, 0.12F, midi_hz(76), Wave::square, 0.3F));
              t.add(tone(0.15F, 0.3F, midi_hz(83), Wave::square, 0.3F, 0.15F));
          }}},
        {"gem",
         {0.5F,
          [](Track& t) {
              t.add(bell(0, 1568, 0.45F, 0.45F));
              t.add(bell(0.03F, 2093, 0.25F, 0.3F));
          }}},
        {"deck",
         {0.35F,
          [](Track& t) {
              // Five short flicks 0.05 s apart, the last at 0.2 s, heard as a run of cards.
              for (int i = 0; i < 5; ++i) {
                  t.add(hiss(static_cast<float>(i) * 0.05F, 0.03F, 0.35F, 5000, 0.02F));
              }
          }}},
        {"name_kettei",
         {0.4F,
          [](Track& t) {
              chime(t, 0, {79, 84}, 0.08F, 0.4F, 0.3F);
          }}},
        {"clear",
         {1.2F,
          [](Track& t) {
              chime(t, 0, {72, 76, 79, 84, 88}, 0.09F, 0.35F, 0.6F);
          }}},
        {"save",
         {0.35F,
          [](Track& t) {
              t.add(bell(0, 880, 0.4F, 0.15F));
              t.add(bell(0.1F, 1175, 0.4F, 0.2F));
          }}},
        {"present",
         {0.8F,
          [](Track& t) {
              chime(t, 0, {79, 83, 86, 91}, 0.07F, 0.35F, 0.5F);
          }}},
        {"battle_start",
         {1.4F,
          [](Track& t) {
              // A low sweep under filtered noise makes the hit; the C major pad enters 0.1 s later
              // so that it does not blur the first moment.
              t.add(sweep(0, 0.5F, 120, 40, Wave::sine, 1.0F));
              t.add(hiss(0, 0.3F, 0.4F, 1200, 0.3F));
              pad(t, 0.1F, 0.8F, {60, 64, 67}, 0.15F, 0.4F, 1800, 0.05F);
          }}},
        {"explosion",
         {0.9F, [](Track& t) { blast(t, 0.5F, 1.0F, 800, 0.35F, 4.0F, sweep(0, 0.4F, 90, 30, Wave::sine, 0.9F)); }}},
        {"garasu",
         {0.7F,
          [](Track& t) {
              t.add(hiss(0, 0.08F, 0.6F, 9000, 0.1F));
              sparkle(t, 0.02F, 0.4F, 12, 2400, 3);
          }}},
        {"bakuha",
         {0.6F,
          [](Track& t) { blast(t, 0.3F, 0.8F, 1600, 0.25F, 5.0F, sweep(0, 0.25F, 140, 60, Wave::square, 0.3F)); }}},
        {"sibou",
         {0.6F,
          [](Track& t) {
              t.add(sweep(0, 0.4F, 600, 120, Wave::triangle, 0.4F));
              t.add(hiss(0.05F, 0.3F, 0.25F, 1200, 0.2F));
          }}},
        {"summon_2",
         {0.8F,
          [](Track& t) {
              t.add(sweep(0, 0.2F, 100, 45, Wave::sine, 0.9F));
              t.add(sweep(0.05F, 0.4F, 400, 1200, Wave::triangle, 0.25F));
              sparkle(t, 0.3F, 0.4F, 6, 1500, 5);
          }}},
        {"pi", {0.1F, [](Track& t) { t.add(tone(0, 0.05F, 880, Wave::square, 0.3F, 0.02F)); }}},
        {"move",
         {0.3F,
          [](Track& t) {
              Note n = hiss(0, 0.18F, 0.45F, 1800, 0.08F);
              n.attack = 0.06F;
              t.add(n);
              t.add(sweep(0, 0.18F, 300, 500, Wave::sine, 0.15F));
          }}},
        {"cip",
         {0.6F,
          [](Track& t) {
              chime(t, 0, {81, 88, 93}, 0.05F, 0.3F, 0.4F);
          }}},
        {"cip_2",
         {0.8F,
          [](Track& t) {
              Note n = bell(0, midi_hz(69), 0.35F, 0.6F);
              // This bell is handed to echo instead of add; the chime starts with it at 0.
              t.echo(n, 0.12F, 0.5F, 3);
              chime(t, 0, {76, 81}, 0.05F, 0.25F, 0.4F);
          }}},
        {"awake",
         {1.2F,
          [](Track& t) {
              Note n = sweep(0, 0.9F, 200, 1600, Wave::saw, 0.3F);
              n.lowpass = 3000;
              t.add(n);
              sparkle(t, 0.5F, 0.6F, 12, 1800, 17);
          }}},
        {"kira", {0.45F, [](Track& t) { sparkle(t, 0, 0.3F, 6, 2000, 23); }}},
        {"kira2", {0.7F, [](Track& t) { sparkle(t, 0, 0.5F, 12, 1700, 29); }}},
        {"draw",
         {0.2F,
          [](Track& t) {
              Note n = hiss(0, 0.1F, 0.45F, 3500, 0.05F);
              n.attack = 0.03F;
              t.add(n);
          }}},
        {"add", {0.25F, [](Track& t) { t.add(bell(0, 1175, 0.4F, 0.2F)); }}},
        {"back", {0.18F, [](Track& t) { t.add(sweep(0, 0.1F, 500, 300, Wave::triangle, 0.4F)); }}},
        {"yaburu",
         {0.4F,
          [](Track& t) {
              // Six short tears 0.035 s apart. The cutoff climbs by 500 a step, from 3000 to 5500,
              // so the rip seems to run away upward.
              for (int i = 0; i < 6; ++i) {
                  t.add(
                      hiss(static_cast<float>(i) * 0.035F, 0.025F, 0.5F, 3000 + 500.0F * static_cast<float>(i), 0.02F));
              }
          }}},
        {"change",
         {0.5F,
          [](Track& t) {
              Note n = sweep(0, 0.4F, 300, 900, Wave::triangle, 0.35F);
              n.vibrato = 1.5F;
              t.add(n);
          }}},
        {"card_sureru_dai",
         {0.4F,
          [](Track& t) {
              Note n = hiss(0, 0.28F, 0.5F, 2000, 0.08F);
              n.attack = 0.08F;
              t.add(n);
          }}},
        {"vanish",
         {0.5F,
          [](Track& t) {
              Note n = sweep(0, 0.4F, 1200, 200, Wave::sine, 0.35F);
              n.attack = 0.15F;
              t.add(n);
              t.add(hiss(0.1F, 0.3F, 0.2F, 4000, 0.1F));
          }}},
        {"deathrattle",
         {0.8F,
          [](Track& t) {
              // Two low tones in the ratio 2 to 3, at 110 and 165 Hz. Their vibrato differs, so
              // they waver against each other instead of moving as one.
              Note n = tone(0, 0.6F, 110, Wave::triangle, 0.45F, 0.2F);
              n.vibrato = 2.0F;
              t.add(n);
              Note m = tone(0, 0.6F, 165, Wave::sine, 0.25F, 0.2F);
              m.vibrato = 1.5F;
              t.add(m);
          }}},
        {"debuff",
         {0.55F,
          [](Track& t) {
              Note n = sweep(0, 0.45F, 700, 200, Wave::square, 0.25F);
              n.vibrato = 1.0F;
              n.lowpass = 2000;
              t.add(n);
          }}},
        {"buff",
         {0.5F,
          [](Track& t) {
              chime(t, 0, {72, 76, 79, 84}, 0.05F, 0.3F, 0.3F);
          }}},
        {"use",
         {0.45F,
          [](Track& t) {
              t.add(hiss(0, 0.15F, 0.3F, 3000, 0.08F));
              t.add(bell(0.1F, 1319, 0.35F, 0.3F));
          }}},
        {"switch", {0.08F, [](Track& t) { t.add(tone(0, 0.02F, 1500, Wave::square, 0.3F, 0.02F)); }}},
        {"touroku",
         {0.8F,
          [](Track& t) {
              chime(t, 0, {76, 79, 84, 88}, 0.1F, 0.35F, 0.5F);
          }}},
        {"start",
         {1.0F,
          [](Track& t) {
              t.add(sweep(0, 0.3F, 300, 900, Wave::triangle, 0.3F));
              // The chime enters at 0.25 s, just before the rising sweep ends at 0.3 s, so the two
              // join without a gap.
              chime(t, 0.25F, {79, 84, 88}, 0.08F, 0.35F, 0.6F);
          }}},
    };
    return table;
}

// Music: bars of four beats over a chord progression; pad, bass, arpeggio and a light beat.
struct Song {
    // A Song is filled by position in game_sounds, so moving a field here means changing the three
    // songs there too.
    float tempo;                           // beats per minute
    std::vector<std::vector<float>> bars;  // chord notes (MIDI) per bar
    float arp_gain;
    float drum_gain;
    bool driving;  // eighth-note bass and a stronger beat
    Wave lead;
};

// Lays the parts down bar by bar on one track as long as the whole progression. The tempo must not
// be zero, and a bar must hold at least one note, because the code below takes the first note and
// divides by the chord's size.
std::vector<std::int16_t> render_song(const Song& song, int rate) {
    const float beat = 60.0F / song.tempo;
    const float bar = beat * 4.0F;
    // For the title song, 84 beats a minute give a beat of 0.714 s and a bar of 2.857 s, so its
    // four bars last about 11.4 s.
    const float length = bar * static_cast<float>(song.bars.size());
    Track t(rate, length, true);
    for (std::size_t b = 0; b < song.bars.size(); ++b) {
        const float at = bar * static_cast<float>(b);
        const std::vector<float>& chord = song.bars[b];
        pad(t, at, bar * 0.95F, chord, 0.07F, 0.4F, 900, 0.3F, 9.0F);
        // The bass plays an octave below the chord's first note, so the first note of a bar
        // decides its bass: {57, 60, 64} gives 45.
        const float root = chord.front() - 12.0F;
        // A driving song has eight bass notes to the bar, half a beat apart; a calm one has two,
        // on the first and third beats.
        const int bass_steps = song.driving ? 8 : 2;
        for (int i = 0; i < bass_steps; ++i) {
            const float step = bar / static_cast<float>(bass_steps);
            // In a driving song the fourth and eighth steps jump seven semitones, a fifth above
            // the root. Sounding for 0.8 of a step leaves a gap that keeps repeated notes
            // distinct.
            Note bass = tone(at + step * static_cast<float>(i), step * 0.8F,
                             midi_hz(i % 4 == 3 && song.driving ? root + 7 : root), Wave::square, 0.16F, 0.05F);
            bass.lowpass = 500;
            t.add(bass);
        }
        for (int i = 0; i < 8; ++i) {
            // Walks the chord and lifts steps 3 to 5 by an octave: {57, 60, 64} gives 57 60 64 69
            // 72 76 57 60. The lift counts in threes, so it falls on the start of the chord only
            // when the chord has three notes.
            const float note =
                chord[static_cast<std::size_t>(i) % chord.size()] + 12.0F * static_cast<float>((i / 3) % 2);
            Note arp = tone(at + beat * 0.5F * static_cast<float>(i), beat * 0.35F, midi_hz(note), song.lead,
                            song.arp_gain, 0.1F);
            arp.decay = 5.0F;
            t.add(arp);
        }
        for (int i = 0; i < 4; ++i) {
            const float bt = at + beat * static_cast<float>(i);
            // The low drum falls on beats one and three, or on all four in a driving song. The
            // title song has a drum gain of 0, so its drum notes are still added but with no gain.
            if (i % 2 == 0 || song.driving) {
                t.add(sweep(bt, 0.12F, 130, 45, Wave::sine, song.drum_gain));
            }
            // The noise hit marks beats two and four, at half the drum gain; in a driving song it
            // lands together with the low drum.
            if (i % 2 == 1) {
                Note snare = hiss(bt, 0.08F, song.drum_gain * 0.5F, 3500, 0.06F);
                snare.decay = 20.0F;
                t.add(snare);
            }
            // Falls halfway between beats, filling the off-beat in calm and driving songs alike.
            Note hat = hiss(bt + beat * 0.5F, 0.02F, song.drum_gain * 0.25F, 9000, 0.02F);
            t.add(hat);
        }
    }
    return t.finish(0.7F);
}

}  // namespace

// The order here is the order of the entries game_sounds returns. A spelling that differs from the
// key in effects() does not show when the list is made, only when that sound is rendered.
const std::vector<std::string>& effect_sound_names() {
    static const std::vector<std::string> names{
        "action",  "attack",       "cancel",      "card",      "card_sureru",
        "coin",    "death",        "decide",      "event",     "gem_power",
        "samune",  "soul",         "summon",      "turn",      "win",
        "lose",    "buying",       "card_mekuru", "card_kira", "found_opponent",
        "gem",     "deck",         "name_kettei", "clear",     "save",
        "present", "battle_start", "explosion",   "garasu",    "bakuha",
        "sibou",   "summon_2",     "pi",          "move",      "cip",
        "cip_2",   "awake",        "kira",        "kira2",     "draw",
        "add",     "back",         "yaburu",      "change",    "card_sureru_dai",
        "vanish",  "deathrattle",  "debuff",      "buff",      "use"};
    return names;
}

std::vector<SoundEntry> game_sounds() {
    std::vector<SoundEntry> out;
    // Works on a copy, so the three title screen sounds added below do not get into the shared
    // list that effect_sound_names returns.
    std::vector<std::string> names = effect_sound_names();
    names.insert(names.end(), {"switch", "touroku", "start"});
    for (const std::string& name : names) {
        // The name is captured by value because the loop variable and the local vector are gone by
        // the time the function runs.
        out.push_back({name, SoundFolder::effect, [name](int rate) {
                           // A name missing from the table makes at() throw std::out_of_range
                           // here, during rendering, and not when the list is built.
                           const Effect& e = effects().at(name);
                           Track t(rate, e.seconds, false);
                           e.recipe(t);
                           return t.finish();
                       }});
    }
    // A minor: mysterious and calm; menu: bright and easy; battle: faster, driving.
    const Song title{84.0F,         {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}, 0.09F, 0.0F, false,
                     Wave::triangle};
    const Song menu{104.0F, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}},
                    0.1F,   0.25F,
                    false,  Wave::sine};
    // The last bar is E major, whose note 56 leads by a semitone into the 57 of the first bar, so
    // the loop pulls back to its start.
    const Song battle{132.0F,
                      {{57, 60, 64},
                       {57, 60, 64},
                       {53, 57, 60},
                       {55, 59, 62},
                       {50, 53, 57},
                       {52, 56, 59},
                       {57, 60, 64},
                       {52, 56, 59}},
                      0.11F,
                      0.45F,
                      true,
                      Wave::square};
    // The songs are captured by value as well, since they are locals of this function.
    out.push_back({"title", SoundFolder::music, [title](int rate) { return render_song(title, rate); }});
    out.push_back({"menu", SoundFolder::music, [menu](int rate) { return render_song(menu, rate); }});
    out.push_back({"battle", SoundFolder::music, [battle](int rate) { return render_song(battle, rate); }});
    return out;
}

}  // namespace assetgen
