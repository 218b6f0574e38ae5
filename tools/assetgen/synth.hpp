#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// A small additive synthesiser for the game's effects and music. Everything renders into one
// float buffer; a buffer marked as a loop wraps every write past its end back to its start, so
// that music whose last notes ring past the end still loops without a seam.
enum class Wave { sine, triangle, square, saw, noise };

struct Note {
    float start = 0.0F;     // seconds
    float length = 0.1F;    // seconds, before the release
    float freq = 440.0F;    // Hz at the start
    float freq_end = 0.0F;  // Hz at the end of length; 0 keeps freq
    Wave wave = Wave::sine;
    float gain = 0.5F;
    float attack = 0.005F;
    float release = 0.05F;
    float decay = 0.0F;    // exponential decay rate per second over the note (a pluck or bell)
    float vibrato = 0.0F;  // depth in semitones at 5.5 Hz
    float lowpass = 0.0F;  // one-pole cut-off in Hz; 0 for none
    float detune = 0.0F;   // a second voice this many cents above, for width
};

class Track {
public:
    Track(int sample_rate, float seconds, bool loop);

    void add(const Note& note);
    // Plays the same note again after delay seconds, each time quieter by feedback.
    void echo(const Note& note, float delay, float feedback, int repeats);

    int rate() const { return rate_; }
    std::vector<std::int16_t> finish(float peak = 0.85F) const;  // normalised to the peak, soft-clipped

private:
    int rate_;
    bool loop_;
    std::vector<float> samples_;
    std::uint32_t noise_state_ = 0x1234567U;
};

float midi_hz(float note);

}  // namespace assetgen
