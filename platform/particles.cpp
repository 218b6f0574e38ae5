/*
 * Reads particle descriptions from JSON, then simulates and draws the particles they describe.
 * Parsing fills a config over its defaults and refuses it whole at the first bad value. start()
 * only sets up the emission; advance_time() then ages the living particles, removes the dead,
 * creates those due in the step and, once emission has ended and the last one is gone, calls the
 * completion callback. Drawing turns visible particles into quads around their centres. Every
 * random value comes from one generator, so the order of draws is part of the result.
 */
#include "platform/particles.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace platform {

namespace {

constexpr double k_degrees = std::numbers::pi / 180.0;
// Lower bound for start and end size, so a large variance cannot give a zero or negative size.
constexpr double k_min_size = 0.1;

using Json = nlohmann::json;

// A missing key counts as success and leaves out untouched, which is how defaults survive.
bool read_number(const Json& obj, const char* key, double& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string("\"") + key + "\" must be a finite number";
        return false;
    }
    out = it->get<double>();
    return true;
}

bool read_color(const Json& obj, const char* key, ColorF& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_object()) {
        error = std::string("\"") + key + "\" must be an object of r, g, b, a";
        return false;
    }
    return read_number(*it, "r", out.r, error) && read_number(*it, "g", out.g, error) &&
           read_number(*it, "b", out.b, error) && read_number(*it, "a", out.a, error);
}

// Clamps first, since colour drift can leave 0..1, then rounds: 0.5 gives 127.5 and so 128.
std::uint8_t channel(double v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

std::optional<ParticleConfig> parse_particle_config(std::string_view text, std::string* error) {
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<ParticleConfig> {
        if (error) *error = "particle description refused: " + reason;
        return std::nullopt;
    };
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("not a JSON object");

    ParticleConfig c;
    if (auto it = doc.find("texture"); it != doc.end()) {
        if (!it->is_string()) return fail("\"texture\" must be a string");
        c.texture = it->get<std::string>();
    }
    if (auto it = doc.find("blend"); it != doc.end()) {
        if (!it->is_string() || (*it != "add" && *it != "normal"))
            return fail("\"blend\" must be \"add\" or \"normal\"");
        c.additive = *it == "add";
    }
    // Read as a double like the others, so the range is checked before the cast to int; 99.9
    // becomes 99.
    double max_particles = c.max_particles;
    const std::pair<const char*, double*> numbers[] = {
        {"source_x_variance", &c.source_x_variance},
        {"source_y_variance", &c.source_y_variance},
        {"max_particles", &max_particles},
        {"lifespan", &c.lifespan},
        {"lifespan_variance", &c.lifespan_variance},
        {"start_size", &c.start_size},
        {"start_size_variance", &c.start_size_variance},
        {"end_size", &c.end_size},
        {"end_size_variance", &c.end_size_variance},
        {"emit_angle", &c.emit_angle},
        {"emit_angle_variance", &c.emit_angle_variance},
        {"speed", &c.speed},
        {"speed_variance", &c.speed_variance},
        {"gravity_x", &c.gravity_x},
        {"gravity_y", &c.gravity_y},
        {"radial_accel", &c.radial_accel},
        {"radial_accel_variance", &c.radial_accel_variance},
        {"tangential_accel", &c.tangential_accel},
        {"tangential_accel_variance", &c.tangential_accel_variance},
        {"start_rotation", &c.start_rotation},
        {"start_rotation_variance", &c.start_rotation_variance},
        {"end_rotation", &c.end_rotation},
        {"end_rotation_variance", &c.end_rotation_variance},
        {"emission_rate", &c.emission_rate},
        {"duration", &c.duration},
    };
    for (auto [key, out] : numbers)
        if (!read_number(doc, key, *out, why)) return fail(why);
    if (max_particles < 0 || max_particles > 100000) return fail("\"max_particles\" must be 0 to 100000");
    c.max_particles = int(max_particles);
    if (c.emission_rate < 0) return fail("\"emission_rate\" must not be negative");
    if (!read_color(doc, "start_color", c.start_color, why) ||
        !read_color(doc, "start_color_variance", c.start_color_variance, why) ||
        !read_color(doc, "end_color", c.end_color, why) ||
        !read_color(doc, "end_color_variance", c.end_color_variance, why))
        return fail(why);
    return c;
}

std::optional<ParticleConfig> load_particle_config(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read particle description " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse_particle_config(text.str(), error);
}

// ---------------------------------------------------------------------------------------------

ParticleSystem::ParticleSystem(ParticleConfig config, TexturePtr texture, std::uint64_t seed)
    : config_(std::move(config)), texture_(std::move(texture)), random_(std::uint32_t(seed ^ (seed >> 32))) {
    set_touchable(false);
    particles_.reserve(std::size_t(capacity()));
}

// Divides the generator's 32-bit output by 2^31 and shifts it: 0 gives -1, 2147483648 gives 0, and
// the largest output stays just below 1.
double ParticleSystem::random11() {
    // The engine's raw output is fixed by the standard; distributions are not, so scale by hand.
    return double(random_()) / 2147483648.0 - 1.0;
}

void ParticleSystem::start() {
    start(config_.duration);
}

void ParticleSystem::start(double seconds) {
    // Any negative time becomes the endless marker -1; 0 emits nothing, and the next advance
    // completes if no particles are left.
    emission_left_ = seconds < 0 ? -1 : seconds;
    pending_ = 0;
    awaiting_complete_ = true;
}

// Without clear, the waiting flag stays as it was, so advance_time() still completes after the
// last particle dies.
void ParticleSystem::stop(bool clear) {
    emission_left_ = 0;
    pending_ = 0;
    if (clear) {
        particles_.clear();
        awaiting_complete_ = false;
    }
}

// Fills a newborn particle at age 0. Draws are taken in a fixed order, so adding or moving one
// changes what a given seed produces.
void ParticleSystem::spawn(Particle& p) {
    const ParticleConfig& c = config_;
    p.life = std::max(0.0, c.lifespan + c.lifespan_variance * random11());
    p.age = 0;
    // The emitter's position, not the scattered birth point, is the centre for radial and
    // tangential pull; it stays fixed when the emitter moves on.
    p.start_x = emitter_x_;
    p.start_y = emitter_y_;
    p.x = emitter_x_ + c.source_x_variance * random11();
    p.y = emitter_y_ + c.source_y_variance * random11();
    const double angle = (c.emit_angle + c.emit_angle_variance * random11()) * k_degrees;
    const double speed = c.speed + c.speed_variance * random11();
    p.vx = speed * std::cos(angle);
    p.vy = speed * std::sin(angle);
    p.radial = c.radial_accel + c.radial_accel_variance * random11();
    p.tangential = c.tangential_accel + c.tangential_accel_variance * random11();
    // Replaces a zero life, which would otherwise divide the changes per second by zero.
    const double life = p.life > 0 ? p.life : 1;
    const double start_size = std::max(k_min_size, c.start_size + c.start_size_variance * random11());
    const double end_size = std::max(k_min_size, c.end_size + c.end_size_variance * random11());
    p.size = start_size;
    // Change per second: from 20 to 10 over a life of 2 s gives -5.
    p.size_delta = (end_size - start_size) / life;
    auto vary = [this](const ColorF& base, const ColorF& var) {
        ColorF out;
        out.r = base.r + var.r * random11();
        out.g = base.g + var.g * random11();
        out.b = base.b + var.b * random11();
        out.a = base.a + var.a * random11();
        return out;
    };
    p.color = vary(c.start_color, c.start_color_variance);
    const ColorF end = vary(c.end_color, c.end_color_variance);
    p.color_delta = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                     (end.a - p.color.a) / life};
    const double start_rotation = (c.start_rotation + c.start_rotation_variance * random11()) * k_degrees;
    const double end_rotation = (c.end_rotation + c.end_rotation_variance * random11()) * k_degrees;
    p.rotation = start_rotation;
    p.rotation_delta = (end_rotation - start_rotation) / life;
}

// Velocity is updated before position, so the new speed already moves the particle in this step.
// Size, rotation and colour change by their fixed rates.
void ParticleSystem::step(Particle& p, double dt, double gravity_x, double gravity_y) {
    const double dx = p.x - p.start_x, dy = p.y - p.start_y;
    // The floor keeps the division defined for a particle sitting exactly on its centre; its
    // direction is then zero and only gravity acts.
    const double distance = std::max(0.01, std::sqrt(dx * dx + dy * dy));
    const double rx = dx / distance, ry = dy / distance;
    // The tangential push is the outward direction turned by 90 degrees: right of the centre (rx
    // 1, ry 0) a positive radial value pushes right and a positive tangential one pushes down.
    const double ax = gravity_x + rx * p.radial - ry * p.tangential;
    const double ay = gravity_y + ry * p.radial + rx * p.tangential;
    p.vx += dt * ax;
    p.vy += dt * ay;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.size += p.size_delta * dt;
    p.rotation += p.rotation_delta * dt;
    p.color.r += p.color_delta.r * dt;
    p.color.g += p.color_delta.g * dt;
    p.color.b += p.color_delta.b * dt;
    p.color.a += p.color_delta.a * dt;
    p.age += dt;
}

void ParticleSystem::advance_time(double seconds) {
    if (disposed() || !(seconds > k_time_epsilon)) return;
    const double gx = config_.gravity_x, gy = config_.gravity_y;
    // Those that reach the end of their life in this step die without being drawn again.
    std::erase_if(particles_, [&](Particle& p) {
        if (p.life - p.age <= seconds + k_time_epsilon) return true;
        step(p, seconds, gx, gy);
        return false;
    });

    if (emission_left_ != 0) {
        // Without a set rate, births balance deaths at full capacity: 100 particles living 2 s
        // need 50 per second.
        const double rate = config_.emission_rate > 0 ? config_.emission_rate
                                                      : (config_.lifespan > 0 ? capacity() / config_.lifespan : 0);
        const double window = emission_left_ > 0 ? std::min(seconds, emission_left_) : seconds;
        if (rate > 0) {
            // Each particle is born at its moment inside the step and has aged since then. Nothing dies inside
            // the step, so births past the capacity find no room and are dropped in one go: a rate so high that
            // one interval vanishes against pending_ would otherwise never bring it down.
            const double interval = 1.0 / rate;
            // At 10 per second, a first step of 0.25 s creates particles aged 0.25, 0.15 and 0.05
            // s and leaves -0.05, so the next birth waits until that 0.05 s has passed.
            pending_ += window;
            for (int owed = 0; pending_ > k_time_epsilon; ++owed) {
                if (owed > capacity()) {
                    pending_ = 0;
                    break;
                }
                // A birth that finds no room still uses up its interval below, so it is lost
                // rather than delayed, and it takes no random draws.
                if (num_particles() < capacity()) {
                    Particle p;
                    spawn(p);
                    const double age = std::min(pending_, seconds);
                    // A particle whose life would end within the step never appears, though its
                    // draws are spent.
                    if (p.life - age > k_time_epsilon) {
                        step(p, age, gx, gy);
                        particles_.push_back(p);
                    }
                }
                pending_ -= interval;
            }
        }
        // Stops at exactly 0; a negative remainder would read as endless emission.
        if (emission_left_ > 0)
            emission_left_ = emission_left_ - seconds > k_time_epsilon ? emission_left_ - seconds : 0;
        if (emission_left_ == 0) pending_ = 0;
    }
    if (awaiting_complete_ && emission_left_ == 0 && particles_.empty()) complete();
}

void ParticleSystem::complete() {
    // Cleared before the call, so a start() inside the callback can ask for a new completion.
    awaiting_complete_ = false;
    if (!on_complete_) return;
    const std::shared_ptr<const Callback> keep = on_complete_;
    (*keep)();
}

// With the flag and the callback cleared, particles removed here lead to no completion call.
void ParticleSystem::dispose() {
    particles_.clear();
    emission_left_ = 0;
    awaiting_complete_ = false;
    on_complete_.reset();
    DisplayObject::dispose();
}

double ParticleSystem::get_property(std::string_view name) const {
    if (name == "emitterX") return emitter_x_;
    if (name == "emitterY") return emitter_y_;
    return DisplayObject::get_property(name);
}

bool ParticleSystem::set_property(std::string_view name, double value) {
    if (name == "emitterX")
        set_emitter_x(value);
    else if (name == "emitterY")
        set_emitter_y(value);
    else
        return DisplayObject::set_property(name, value);
    return true;
}

Rect ParticleSystem::local_rect() const {
    Rect r;
    for (const Particle& p : particles_) {
        const double half = std::abs(p.size) / 2;
        r = r.united({p.x - half, p.y - half, 2 * half, 2 * half});
    }
    return r;
}

void ParticleSystem::render_self(RenderSupport& out, const Matrix& m, double alpha) {
    if (particles_.empty()) return;
    const BlendMode blend = config_.additive ? BlendMode::add : out.current_blend;
    const TextureSource* source = texture_ ? texture_->source().get() : nullptr;
    // The picture's placement around its centre, in its own pixels (trimmed pictures keep
    // their frame's centre).
    double fw = 1, fh = 1;
    // Without a usable picture these defaults draw a plain square centred on the particle, as wide
    // as its size.
    Rect local{-0.5, -0.5, 1, 1}, uv{0, 0, 1, 1};
    if (source && texture_->width() > 0 && texture_->height() > 0) {
        const Texture& t = *texture_;
        fw = t.width();
        fh = t.height();
        // A trimmed picture's offset moves it off centre: with width 100 and frame x -10, the left
        // edge lies at 10 - 50 = -40.
        const double ox = t.frame() ? -t.frame()->x : 0, oy = t.frame() ? -t.frame()->y : 0;
        local = {ox - fw / 2, oy - fh / 2, t.region().width, t.region().height};
        uv = {t.region().x / source->width(), t.region().y / source->height(), t.region().width / source->width(),
              t.region().height / source->height()};
    } else {
        source = nullptr;
    }
    for (const Particle& p : particles_) {
        // Size is the drawn width; height follows the picture, so size 20 on a 40 by 80 picture
        // gives scale 0.5 and 20 by 40.
        const double scale = p.size / fw;
        const double cs = std::cos(p.rotation) * scale, sn = std::sin(p.rotation) * scale;
        // Turns and scales around the picture's centre first, then moves to the particle, then
        // applies the system's matrix.
        const Matrix pm = m * Matrix{cs, sn, -sn, cs, p.x, p.y};
        const Color color{channel(p.color.r), channel(p.color.g), channel(p.color.b),
                          channel(p.color.a * std::clamp(alpha, 0.0, 1.0))};
        if (color.a == 0) continue;
        out.push(RenderSupport::make_quad(pm, local, source, uv, color, blend, true));
    }
}

}  // namespace platform
