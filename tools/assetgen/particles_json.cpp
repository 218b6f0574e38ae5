/*
 * Produces the JSON descriptions of three particle systems. Each system is a constant Emitter that
 * names only the values differing from the defaults, and describe() turns one into text.
 * particle_descriptions() pairs the three texts with their names. A new setting needs both a field
 * in Emitter and a line in describe(), since nothing links the two automatically.
 */
#include "tools/assetgen/particles_json.hpp"

#include <sstream>

namespace assetgen {

namespace {

// Defaults to opaque white, which suits a colour but not a variance, where all four parts have to
// start at 0.
struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

// One emitter in the loader's terms: angles in degrees (0 to the right, 90 down), sizes in
// pixels, times in seconds; an emission rate of 0 spreads max_particles over one lifespan.
struct Emitter {
    // A plain pointer to a literal lets the emitters be constexpr. The struct has to stay an
    // aggregate, and the order of its fields matters: the designated initialisers below must
    // follow it, so moving a field can stop them from compiling.
    const char* texture = "";
    // With no emission rate this also sets the pace: 40 particles over 0.9 seconds is about 44 a
    // second, and 60 over 2 seconds is 30.
    int max_particles = 0;
    double lifespan = 1, lifespan_variance = 0;
    double source_x_variance = 0, source_y_variance = 0;
    // Start and end are independent, so a particle can shrink, as the sparkle does from 26 to 4,
    // or swell, as the smoke does from 40 to 110.
    double start_size = 0, start_size_variance = 0, end_size = 0, end_size_variance = 0;
    // Since 90 points down, 270 points up; all three emitters use it and differ in how far they
    // spread around it.
    double emit_angle = 0, emit_angle_variance = 0;
    double speed = 0, speed_variance = 0;
    // Positive y pulls down. The star burst leaves at 220 against a gravity of 260, so a star
    // thrown straight up turns after about 0.85 of its 1.4 seconds and then falls. The sparkle and
    // the smoke use negative values and are carried upward instead.
    double gravity_x = 0, gravity_y = 0;
    // Only the variance is a field, because describe() writes the acceleration itself as a fixed
    // 0. The start rotation below is handled the same way.
    double tangential_accel_variance = 0;
    // The variance is zeroed explicitly, or Rgba's defaults would give it 1 in every channel. All
    // three emitters set an end colour with alpha 0, so particles fade out before they vanish;
    // left at its default, the end colour would be opaque white.
    Rgba start_color, start_color_variance{0, 0, 0, 0}, end_color;
    double start_rotation_variance = 0, end_rotation = 0, end_rotation_variance = 0;
    bool additive = false;
    // The star burst sets 40 a second: with lives of 1.4 seconds about 56 stars are in the air at
    // once, below its limit of 80, so the stream is not held up by the limit.
    double emission_rate = 0;
};

// Emits until stopped: the game starts each system for the time it wants.
std::string describe(const Emitter& e) {
    // Default stream formatting prints whole doubles without a decimal point, so 80.0 comes out as
    // 80, and keeps six significant digits, more than any value here uses.
    std::ostringstream out;
    // Builds each colour in a stream of its own and returns a string, so that it can be used
    // inside the long chain of insertions below.
    const auto colour = [](const Rgba& c) {
        std::ostringstream s;
        s << "{\"r\": " << c.r << ", \"g\": " << c.g << ", \"b\": " << c.b << ", \"a\": " << c.a << "}";
        return s.str();
    };
    // The texture goes in as it stands, with no escaping, so a name must not contain a quote or a
    // backslash. Commas are written by hand: a new line in the middle needs its own, and the last
    // entry must have none.
    out << "{\n"
        << "  \"texture\": \"" << e.texture << "\",\n"
        << "  \"max_particles\": " << e.max_particles << ",\n"
        << "  \"lifespan\": " << e.lifespan << ", \"lifespan_variance\": " << e.lifespan_variance << ",\n"
        << "  \"source_x_variance\": " << e.source_x_variance << ", \"source_y_variance\": " << e.source_y_variance
        << ",\n"
        << "  \"start_size\": " << e.start_size << ", \"start_size_variance\": " << e.start_size_variance
        << ", \"end_size\": " << e.end_size << ", \"end_size_variance\": " << e.end_size_variance << ",\n"
        << "  \"emit_angle\": " << e.emit_angle << ", \"emit_angle_variance\": " << e.emit_angle_variance << ",\n"
        << "  \"speed\": " << e.speed << ", \"speed_variance\": " << e.speed_variance << ",\n"
        << "  \"gravity_x\": " << e.gravity_x << ", \"gravity_y\": " << e.gravity_y << ",\n"
        << "  \"tangential_accel\": 0, \"tangential_accel_variance\": " << e.tangential_accel_variance << ",\n"
        << "  \"start_color\": " << colour(e.start_color) << ",\n"
        << "  \"start_color_variance\": " << colour(e.start_color_variance) << ",\n"
        << "  \"end_color\": " << colour(e.end_color) << ",\n"
        << "  \"start_rotation\": 0, \"start_rotation_variance\": " << e.start_rotation_variance
        << ", \"end_rotation\": " << e.end_rotation << ", \"end_rotation_variance\": " << e.end_rotation_variance
        << ",\n"
        << "  \"blend\": \"" << (e.additive ? "add" : "normal") << "\",\n"
        << "  \"emission_rate\": " << e.emission_rate << ",\n"
        << "  \"duration\": -1\n"
        << "}\n";
    return out.str();
}

// The sparkle over a revealed card: slow glints spread over the face, drifting up as they fade.
constexpr Emitter k_hikari{.texture = "hikari",
                           .max_particles = 40,
                           .lifespan = 0.9,
                           .lifespan_variance = 0.3,
                           .source_x_variance = 80,
                           .source_y_variance = 120,
                           .start_size = 26,
                           .start_size_variance = 10,
                           .end_size = 4,
                           .end_size_variance = 2,
                           .emit_angle = 270,
                           .emit_angle_variance = 30,
                           .speed = 30,
                           .speed_variance = 15,
                           .gravity_y = -20,
                           .start_color = {1.0, 0.95, 0.7, 1.0},
                           .start_color_variance = {0.0, 0.05, 0.2, 0.0},
                           .end_color = {1.0, 1.0, 1.0, 0.0},
                           .start_rotation_variance = 45,
                           .end_rotation = 90,
                           .end_rotation_variance = 45,
                           .additive = true};
// The smoke over a defeated hero: wide grey puffs that swell, curl and rise.
constexpr Emitter k_kemuri{.texture = "kemuri",
                           .max_particles = 60,
                           .lifespan = 2.0,
                           .lifespan_variance = 0.6,
                           .source_x_variance = 30,
                           .source_y_variance = 15,
                           .start_size = 40,
                           .start_size_variance = 12,
                           .end_size = 110,
                           .end_size_variance = 30,
                           .emit_angle = 270,
                           .emit_angle_variance = 25,
                           .speed = 45,
                           .speed_variance = 15,
                           .gravity_x = 8,
                           .gravity_y = -10,
                           .tangential_accel_variance = 12,
                           .start_color = {0.55, 0.52, 0.58, 0.7},
                           .start_color_variance = {0.08, 0.08, 0.08, 0.1},
                           .end_color = {0.25, 0.24, 0.28, 0.0},
                           .start_rotation_variance = 180,
                           .end_rotation = 60,
                           .end_rotation_variance = 60};
// The star burst of the battle result: thrown up fast, falling back under gravity.
constexpr Emitter k_star{.texture = "star",
                         .max_particles = 80,
                         .lifespan = 1.4,
                         .lifespan_variance = 0.4,
                         .source_x_variance = 20,
                         .source_y_variance = 6,
                         .start_size = 28,
                         .start_size_variance = 10,
                         .end_size = 8,
                         .end_size_variance = 4,
                         .emit_angle = 270,
                         .emit_angle_variance = 70,
                         .speed = 220,
                         .speed_variance = 80,
                         .gravity_y = 260,
                         .start_color = {1.0, 0.9, 0.4, 1.0},
                         .start_color_variance = {0.0, 0.1, 0.3, 0.0},
                         .end_color = {1.0, 0.6, 0.2, 0.0},
                         .start_rotation_variance = 180,
                         .end_rotation = 360,
                         .end_rotation_variance = 180,
                         .additive = true,
                         .emission_rate = 40};

}  // namespace

// Each entry's name is the texture's name with P_ in front. The texts are built anew on every
// call.
std::vector<DescriptionEntry> particle_descriptions() {
    return {{"P_hikari", describe(k_hikari)}, {"P_kemuri", describe(k_kemuri)}, {"P_star", describe(k_star)}};
}

}  // namespace assetgen
