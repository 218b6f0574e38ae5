/*
 * Mixes notes into one float buffer and turns the sum into 16-bit samples at the end. Both add and
 * echo only add to the buffer, so notes may overlap freely, while finish reads it without changing
 * it. The noise generator's state belongs to the track and runs on from one note to the next.
 */
#include "tools/assetgen/synth.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr float two_pi = 6.28318530718F;
}  // namespace

float midi_hz(float note) {
    return 440.0F * std::pow(2.0F, (note - 69.0F) / 12.0F);
}

// At least one sample exists even for zero seconds: add takes positions modulo the buffer size,
// which must not be 0.
Track::Track(int sample_rate, float seconds, bool loop)
    : rate_(sample_rate),
      loop_(loop),
      samples_(static_cast<std::size_t>(std::max(1.0F, seconds * static_cast<float>(sample_rate)))) {}

void Track::add(const Note& n) {
    const float rate = static_cast<float>(rate_);
    const int begin = static_cast<int>(n.start * rate);
    const int count = static_cast<int>((n.length + n.release) * rate);
    const int size = static_cast<int>(samples_.size());
    float phase = 0.0F;
    float phase2 = 0.0F;
    float filtered = 0.0F;
    const float alpha = n.lowpass > 0.0F ? 1.0F - std::exp(-two_pi * n.lowpass / rate) : 1.0F;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Progress stays at 1 once length is over, so the release holds the end pitch. The slide
        // is geometric: from 440 to 880 Hz it passes about 622 at the halfway point.
        const float u = std::min(t / std::max(n.length, 1e-4F), 1.0F);
        float f = n.freq_end > 0.0F ? n.freq * std::pow(n.freq_end / n.freq, u) : n.freq;
        if (n.vibrato > 0.0F) {
            f *= std::pow(2.0F, n.vibrato * std::sin(two_pi * 5.5F * t) / 12.0F);
        }
        // Adding up cycles, instead of computing them from t, lets the pitch move without a jump
        // in the wave.
        phase += f / rate;
        phase -= std::floor(phase);
        phase2 += f * std::pow(2.0F, n.detune / 1200.0F) / rate;
        phase2 -= std::floor(phase2);
        const auto voice = [&](float p) {
            switch (n.wave) {
                case Wave::sine:
                    return std::sin(two_pi * p);
                case Wave::triangle:
                    return 4.0F * std::abs(p - 0.5F) - 1.0F;
                case Wave::square:
                    return p < 0.5F ? 0.6F : -0.6F;
                case Wave::saw:
                    return (2.0F * p - 1.0F) * 0.6F;
                case Wave::noise: {
                    noise_state_ = noise_state_ * 1664525U + 1013904223U;
                    return static_cast<float>(noise_state_ >> 8) / 8388608.0F - 1.0F;
                }
            }
            return 0.0F;
        };
        float v = voice(phase);
        // A second call for noise would draw another random number, not a detuned copy of the
        // first voice.
        if (n.detune != 0.0F && n.wave != Wave::noise) {
            v = 0.5F * (v + voice(phase2));
        }
        filtered += alpha * (v - filtered);
        float env = t < n.attack ? t / n.attack : 1.0F;
        if (n.decay > 0.0F) {
            env *= std::exp(-n.decay * t);
        }
        if (t > n.length) {
            env *= std::max(0.0F, 1.0F - (t - n.length) / std::max(n.release, 1e-4F));
        }
        int at = begin + i;
        if (at >= size) {
            if (!loop_) {
                break;
            }
            at %= size;
        }
        // Only positions past the end wrap; a note with a negative start loses the part before 0.
        if (at >= 0) {
            samples_[static_cast<std::size_t>(at)] += filtered * env * n.gain;
        }
    }
}

void Track::echo(const Note& note, float delay, float feedback, int repeats) {
    Note n = note;
    // The first pass is the note itself, so repeats 2 with gain 0.5 and feedback 0.5 adds three
    // notes at 0.5, 0.25 and 0.125.
    for (int i = 0; i <= repeats; ++i) {
        add(n);
        n.start += delay;
        n.gain *= feedback;
    }
}

std::vector<std::int16_t> Track::finish(float peak) const {
    // Starting above 0 keeps a silent track from dividing by zero.
    float top = 1e-6F;
    for (const float s : samples_) {
        top = std::max(top, std::abs(s));
    }
    const float scale = peak / top;
    std::vector<std::int16_t> out;
    out.reserve(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        float v = std::tanh(samples_[i] * scale * 1.2F) / std::tanh(1.2F);
        if (!loop_) {
            // A few milliseconds of fade at the very end so an effect never stops with a click.
            const std::size_t left = samples_.size() - i;
            // At 44100 Hz the fade covers 220 samples; the last one has left = 1 and becomes
            // exactly 0.
            const std::size_t fade = static_cast<std::size_t>(rate_ / 200);
            if (left < fade) {
                v *= static_cast<float>(left - 1) / static_cast<float>(fade);
            }
        }
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0F, 1.0F) * 32767.0F)));
    }
    return out;
}

}  // namespace assetgen
