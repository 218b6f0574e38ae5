#pragma once
// Particle systems: an emitter that sends out textured quads which fly, grow or shrink, turn
// and change colour over their life (the gravity kind of the common particle designers).
//
// Particles live in the system's own space, so moving the system moves them all. Every
// random draw comes from the system's own seeded generator: the same seed, description and
// clock frames give the same quads.
#include "platform/clock.hpp"
#include "platform/display_object.hpp"
#include "platform/texture.hpp"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Channels in 0..1 (straight alpha).
struct ColorF {
    double r = 1, g = 1, b = 1, a = 1;
};

// One particle system's description. Angles are in degrees, sizes in pixels, times in
// seconds; every `*_variance` is the largest random step either way from its value.
struct ParticleConfig {
    std::string texture;  // the picture's name, for the caller to look up
    double source_x_variance = 0, source_y_variance = 0;
    int max_particles = 100;
    double lifespan = 1, lifespan_variance = 0;
    double start_size = 20, start_size_variance = 0;
    double end_size = 20, end_size_variance = 0;
    double emit_angle = 0, emit_angle_variance = 0;  // 0: to the right, 90: down
    double speed = 100, speed_variance = 0;
    double gravity_x = 0, gravity_y = 0;
    double radial_accel = 0, radial_accel_variance = 0;
    double tangential_accel = 0, tangential_accel_variance = 0;
    ColorF start_color, start_color_variance{0, 0, 0, 0};
    ColorF end_color, end_color_variance{0, 0, 0, 0};
    double start_rotation = 0, start_rotation_variance = 0;
    double end_rotation = 0, end_rotation_variance = 0;
    bool additive = false;     // blend "add" (else "normal")
    double emission_rate = 0;  // particles per second; 0: max_particles / lifespan
    double duration = -1;      // seconds of emission for start(); -1: until stopped
};

// Reads a description from a small JSON object whose keys are the field names above (colours
// as {"r","g","b","a"}, "blend" as "add" or "normal"); missing keys keep their defaults.
// Malformed text or a value of the wrong type gives nullopt and the reason.
std::optional<ParticleConfig> parse_particle_config(std::string_view json, std::string* error = nullptr);
std::optional<ParticleConfig> load_particle_config(const std::string& path, std::string* error = nullptr);

class ParticleSystem : public DisplayObject, public Animatable {
public:
    // Not touchable by default: a sparkle must not catch the touches meant for what it decorates.
    ParticleSystem(ParticleConfig config, TexturePtr texture, std::uint64_t seed);
    static std::shared_ptr<ParticleSystem> make(ParticleConfig config, TexturePtr texture, std::uint64_t seed) {
        return std::make_shared<ParticleSystem>(std::move(config), std::move(texture), seed);
    }

    const ParticleConfig& config() const { return config_; }
    // Emits for the description's duration, or for `seconds` (below 0: until stopped).
    void start();
    void start(double seconds);
    // Ends the emission; the particles in flight live out their lives (and on_complete follows
    // the last one) unless `clear` removes them at once, which completes nothing.
    void stop(bool clear = false);
    bool is_emitting() const { return emission_left_ != 0; }

    double emitter_x() const { return emitter_x_; }
    double emitter_y() const { return emitter_y_; }
    void set_emitter(double x, double y) {
        emitter_x_ = x;
        emitter_y_ = y;
    }
    void set_emitter_x(double x) { emitter_x_ = x; }
    void set_emitter_y(double y) { emitter_y_ = y; }

    int num_particles() const { return int(particles_.size()); }
    int capacity() const { return std::max(0, config_.max_particles); }
    // Once per start, when a timed (or stopped) emission's last particle dies.
    void set_on_complete(Callback call) {
        on_complete_ = call ? std::make_shared<const Callback>(std::move(call)) : nullptr;
    }

    void advance_time(double seconds) override;
    bool is_finished() const override { return disposed(); }
    void dispose() override;

    // Tweens may move the emitter: "emitterX", "emitterY".
    double get_property(std::string_view name) const override;
    bool set_property(std::string_view name, double value) override;

protected:
    Rect local_rect() const override;
    void render_self(RenderSupport& out, const Matrix& m, double alpha) override;

private:
    struct Particle {
        double x, y, start_x, start_y;
        double vx, vy;
        double radial, tangential;
        double size, size_delta;
        double rotation, rotation_delta;  // radians
        ColorF color, color_delta;
        double age, life;
    };

    double random11();  // uniform in [-1, 1)
    void spawn(Particle& p);
    static void step(Particle& p, double seconds, double gravity_x, double gravity_y);
    void complete();

    ParticleConfig config_;
    TexturePtr texture_;
    std::mt19937 random_;
    std::vector<Particle> particles_;
    double emitter_x_ = 0, emitter_y_ = 0;
    double emission_left_ = 0;  // seconds; < 0: endless; 0: not emitting
    double pending_ = 0;        // emission time not yet turned into particles
    bool awaiting_complete_ = false;
    std::shared_ptr<const Callback> on_complete_;
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace platform
