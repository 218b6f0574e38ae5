#include "app/Main.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "app/upload.hpp"
#include "platform/font.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace app {

Bands letterbox_bands(int W, int H) {
    Bands b;
    b.tate = int(std::trunc((H - W * 800.0 / 480.0) / 2));
    b.yoko = int(std::trunc((W - H * 480.0 / 800.0) / 2));
    if (b.tate >= 0)
        b.top_bottom = b.tate > 30;
    else
        b.sides = b.yoko > 30;
    return b;
}

double splash_scale(int W, int H, double pw, double ph) {
    int tate = letterbox_bands(W, H).tate;
    // Half the screen wide on a tall screen, else a twentieth of its height.
    if (tate > 0) return (W / 2.0) / pw;
    return (H / 20.0) / ph;
}

void apply_config_settings(const std::map<int, std::string>& config_text) {
    if (config_text.empty()) return;
    Table rows = S_d::crypt_data();
    for (const auto& [row, text] : config_text) {
        if (row < 0 || std::size_t(row) >= rows.size()) {
            S_d::add_trace("setting for configuration row " + std::to_string(row) + " ignored: no such row");
            continue;
        }
        if (rows[row].cells.size() < 2) rows[row].cells.resize(2, std::string());
        rows[row].cells[1] = text;
    }
    S_d::set_crypt_data(std::move(rows));
}

Main::Main(platform::Application& app, MainOptions options) : app_(app), options_(std::move(options)) {}

Main::~Main() {
    if (quorrin_handler_.valid()) app_.clock().remove_frame_handler(quorrin_handler_);
    if (!started_) return;
    // The key handler points at this object; the application may well take events after it.
    app_.on_key = nullptr;
    app_.on_deactivate = nullptr;
    app_.on_activate = nullptr;
    app_.on_resize = nullptr;
    // Its posts deliver through the application's queue, which goes with the application.
    UploadService::stop();
}

void Main::init() {
    if (started_) return;
    started_ = true;
    S_d::bind_display_thread();

    // 1. Platform: the desktop keeps the initial device name.
    S_d::set_plathome("desktop");
    // 2. Audio mixes with other programs' sound: nothing to select on the desktop.
    // 3. Tables, in the start order; the glossary is sorted and the CPU name rows appended.
    S_d::set_tables(parse_all_tables([](std::string_view name) { return std::string(embedded_file(name)); }));
    apply_config_settings(options_.config_text);
    // The embedded fonts, which every text format names.
    auto fonts = std::make_shared<platform::FontRegistry>();
    fonts->register_default_fonts(options_.asset_dir);
    fonts->set_log_hook([](std::string_view line) { S_d::add_trace(std::string(line)); });
    G_d::set_fonts(fonts);
    // 4. Bands, then the splash (5. the CPU caption rows came with the tables).
    make_bands();
    make_splash();
    // 6.
    S_d::set_default_height(app_.screen_height());
    // 7. The root scene on the stage; the stage's show-all viewport is the application's.
    if (options_.make_root) {
        game_ = options_.make_root();
        if (game_) app_.stage().add_child(game_);
    }
    // 8.
    S_d::add_trace(S_d::plathome());
    // 9. The desktop keeps running when the window is in the background.
    app_.on_key = [this](const std::string& key) { onKeyDown(key); };
    app_.on_deactivate = [] { onDeactivate(); };
    app_.on_activate = [] { onActivate(); };
    // A window the player resizes keeps its bricks in the new bands.
    app_.on_resize = [this] { fit_screen(); };
    UploadService::start(app_.main_queue());
    // 10. The worker module, always requested at start.
    platform::WorkerBody body;
    if (options_.load_worker) body = options_.load_worker(options_.worker_module);
    if (!body) {
        std::string msg =
            "CPU worker module \"" + options_.worker_module + "\" could not be loaded: CPU battles will get no answers";
        S_d::add_trace(msg);
        std::fprintf(stderr, "vexmoor: %s\n", msg.c_str());
        return;
    }
    loadComplete(std::move(body));
}

void Main::loadComplete(platform::WorkerBody body) {
    auto to_child = std::make_shared<platform::Channel>();
    auto to_main = std::make_shared<platform::Channel>();
    S_d::set_toChild(to_child);
    S_d::set_toMain(to_main);
    worker_ = std::make_unique<platform::Worker>(to_child, to_main, std::move(body));
    std::string err;
    if (!worker_->start(&err)) {
        // A worker that cannot start must not leave CPU battles waiting silently.
        std::string msg = "CPU worker could not start (" + err + "): CPU battles will get no answers";
        S_d::add_trace(msg);
        std::fprintf(stderr, "vexmoor: %s\n", msg.c_str());
    }
}

void Main::onKeyDown(const std::string& key) {
    S_d::add_trace("key down: " + key);
    if (key == "Menu") S_d::add_trace("menu key");
    if (key == "AC Search") S_d::add_trace("search key");
    // The back key's default action (leaving the application) never happens: nothing else reacts.
}

void Main::fit_screen() {
    make_bands();
    place_splash();
}

void Main::make_bands() {
    for (const auto& band : bands_) remove_child(band.get(), true);
    bands_.clear();
    const int W = app_.screen_width(), H = app_.screen_height();
    Bands b = letterbox_bands(W, H);
    if (!b.top_bottom && !b.sides) return;
    auto brick = platform::TextureSource::load_png(options_.asset_dir + "/embed/I_renga.png");
    if (!brick) {
        S_d::add_trace("no brick picture: letterbox bands left black");
        return;
    }
    auto tex = platform::Texture::from_source(brick);
    // Each band's picture has its top edge on the screen's outer edge and its bottom edge
    // against the game area.
    auto band = [&](double w, double h) {
        auto img = platform::Image::make(tex);
        img->set_local_size(w, h);
        img->set_touchable(false);
        // Under the splash, also when a resize makes them anew.
        add_child_at(img, int(bands_.size()));
        bands_.push_back(img);
        return img;
    };
    constexpr double quarter = std::numbers::pi / 2;
    if (b.top_bottom) {
        band(W, b.tate);
        auto bottom = band(W, b.tate);
        bottom->set_scale_y(-1);
        bottom->set_y(H);
    } else {
        auto left = band(H, b.yoko);
        left->set_rotation(quarter);
        left->set_scale_y(-1);
        auto right = band(H, b.yoko);
        right->set_rotation(quarter);
        right->set_x(W);
    }
    S_d::set_skip_frame(false);
}

void Main::place_splash() {
    if (!quorrin_ || !quorrin_->texture()) return;
    const int W = app_.screen_width(), H = app_.screen_height();
    const double pw = quorrin_->texture()->width(), ph = quorrin_->texture()->height();
    const double s = splash_scale(W, H, pw, ph);
    quorrin_->set_scale(s);
    quorrin_->set_position((W - pw * s) / 2, (H - ph * s) / 2);
}

void Main::make_splash() {
    auto pic = platform::TextureSource::load_png(options_.asset_dir + "/embed/I_quorrin.png");
    if (!pic) {
        S_d::add_trace("no splash picture");
        return;
    }
    quorrin_ = platform::Image::make(platform::Texture::from_source(pic));
    place_splash();
    quorrin_->set_touchable(false);
    add_child(quorrin_);
    quorrin_alpha_ = 1;
    quorrin_handler_ = app_.clock().add_frame_handler([this]() { remove_quorrin(); });
}

void Main::remove_quorrin() {
    if (!S_d::remove_quorrin() || !quorrin_) return;
    // About a second of fading once the root scene has its first atlases.
    quorrin_alpha_ -= 0.02;
    if (quorrin_alpha_ < 0) {
        app_.clock().remove_frame_handler(quorrin_handler_);
        remove_child(quorrin_.get());
        quorrin_.reset();
        return;
    }
    quorrin_->set_alpha(quorrin_alpha_);
}

}  // namespace app
