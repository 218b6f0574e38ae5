// The loading screen: the mirrored backdrop, four lamps, the three asset stages and the preparation,
// then the hub's start; erace takes the title screen away and fades the loading screen out.
#include "shell/Top.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "app/asset_paths.hpp"
#include "kit/fonts.hpp"
#include "kit/pictures.hpp"
#include "kit/while_alive.hpp"
#include "platform/asset_manager.hpp"
#include "platform/render_texture.hpp"
#include "platform/tween.hpp"
#include "shell/Title.hpp"

#include <cstdio>
#include <filesystem>

namespace shell {

using app::G_d;
using app::S_d;

namespace {

// The columns start 99 apart, so five of them take up 495 of the 500 pixels. The ninth row begins
// at 8 x 99 = 792, and the texture's height of 820 cuts it off after 28 pixels.
constexpr int k_backdrop_w = 500;
constexpr int k_backdrop_h = 820;
constexpr int k_backdrop_columns = 5;
constexpr int k_backdrop_rows = 9;
constexpr double k_backdrop_step = 99;
constexpr double k_lamp_y = 750;
// light_lamp accepts n from 0 to 3 to match these four entries, so a change in their number must
// be made in both places. Ten is added to each when drawing, which puts the first lamp at 320.
constexpr double k_lamp_x[4] = {310, 340, 370, 400};

// The extension is compared with its case and its dot: "a.ogg" counts as a sound, "a.OGG" does not
// and then skips the existence test in run_stage.
bool is_sound_file(const std::string& path) {
    const auto ext = std::filesystem::path(path).extension();
    return ext == ".wav" || ext == ".ogg" || ext == ".mp3";
}

}  // namespace

// Queues the files and starts the load, then returns; the outcome comes through the progress
// callback. done runs when the ratio reaches 1 with no new error and no missing sound. Since done
// is what starts the next stage, a failure ends the chain there.
void Top::run_stage(const std::shared_ptr<platform::AssetManager>& manager, const std::vector<std::string>& files,
                    std::function<void()> done) {
    // Sounds are only named here and opened when played: a missing one is found now, not at its first play.
    std::string missing;
    // The first missing sound is remembered for the message. It is still queued like the others,
    // and the failure is not shown until the load has ended.
    for (const std::string& f : files) {
        if (missing.empty() && is_sound_file(f) && !std::filesystem::exists(f)) missing = f;
        manager->enqueue(f);
    }
    // The manager's error list may already hold entries from earlier loads, so the count is taken
    // before this one starts. With 2 errors before and 3 after, entry 2 is the first that belongs
    // to this stage.
    const std::size_t errors_before = manager->errors().size();
    // The callback is handed to the manager itself, so it holds a weak pointer: a shared one could
    // keep the manager alive through its own callback.
    std::weak_ptr<platform::AssetManager> weak = manager;
    manager->load_queue(app_.clock(), kit::while_alive(alive_, [this, weak, errors_before, missing,
                                                                done = std::move(done)](double ratio) {
                            auto am = weak.lock();
                            // Partial progress is ignored, because the lamps move by whole stages.
                            // The load also ends silently here if the manager is gone.
                            if (ratio < 1.0 || !am) return;
                            // A loader error is reported ahead of a missing sound, so when both
                            // occur the player sees the loader's text.
                            if (am->errors().size() > errors_before) {
                                show_load_failure(am->errors()[errors_before]);
                                return;
                            }
                            if (!missing.empty()) {
                                show_load_failure("missing sound " + missing);
                                return;
                            }
                            done();
                        }));
}

// Records the failure in load_failure_, the trace and stderr, then lays a text over the screen.
// Nothing here resumes loading, so the lamps stay as they were when the stage failed.
void Top::show_load_failure(const std::string& what) {
    load_failure_ = what;
    const std::string line = "game files missing or damaged: " + what;
    S_d::add_trace(line);
    std::fprintf(stderr, "vexmoor: %s\n", line.c_str());
    // Without its pictures the screen can only say so in text.
    S_d::set_remove_quorrin(true);
    platform::TextFormat f;
    f.font = "yasashisa";
    f.size = 20;
    f.color = platform::Color::rgb(0xFFFFFF);
    f.outline = 2;
    f.align = platform::HAlign::center;
    const std::string text = S_d::english() ? "Some of the game's files are missing or damaged.\n"
                                              "Please install the game again.\n\n" +
                                                  what
                                            : "ゲームのファイルが見つからないか、壊れています。\n"
                                              "ゲームを入れ直してください。\n\n" +
                                                  what;
    // The text is 440 wide and starts at x 20, which leaves 20 on either side of the 480 wide
    // veil. It is added after the veil so that it is drawn over the darkening.
    auto message = platform::TextField::make(kit::kit_fonts(), 440, 300, text, f);
    message->set_position(20, 300);
    message->set_touchable(false);
    auto veil = platform::Quad::make(480, 800, 0x000000);
    veil->set_alpha(0.7);
    auto layer = std::make_shared<platform::Container>();
    layer->set_name("load_failure");
    layer->add_child(veil);
    layer->add_child(message);
    add_child(layer);
}

// Builds the whole loading screen at opacity 0 and fades it in, while the title music gives way to
// the menu music. The first asset stage starts when the fade is complete.
void Top::loading() {
    auto& clock = app_.clock();
    loading_sprite = std::make_shared<kit::New_Sprite>();
    loading_sprite->set_name("loading_sprite");
    loading_sprite->set_alpha(0);
    add_child(loading_sprite);
    if (auto sm = S_d::sound_managers()) sm->tweenVolume("title", 0, 0.3);
    // The wait equals the 0.3 seconds of the title's fade, so the menu music begins once the title
    // has gone quiet. It starts at volume 0 and rises to half; the last stage brings it to full.
    // The volume is touched only if the sound really started.
    clock.delayed_call(0.3, guarded([] {
                           if (auto sm = S_d::sound_managers()) {
                               sm->try_play("menu", 0, 100);
                               if (sm->soundIsPlaying("menu")) sm->tweenVolume("menu", 0.5, 0.3);
                           }
                       }),
                       this);

    // 3. The backdrop: the ground picture five by nine, every odd column and row mirrored.
    auto render = platform::RenderTexture::make(k_backdrop_w, k_backdrop_h);
    if (auto ground = kit::find_texture("asset_manager", "lo_change_ground")) {
        auto tile = platform::Image::make(ground);
        render->bundle([&] {
            for (int i = 0; i < k_backdrop_columns; ++i)
                for (int j = 0; j < k_backdrop_rows; ++j) {
                    // A scale of -1 flips the picture back across its origin, so an odd column or
                    // row is moved one step further to land in its own cell. For i = 1 the origin
                    // is 99 + 99 = 198 and the picture runs left from there towards 99, where
                    // column 0 ends.
                    const double sx = i % 2 ? -1 : 1, sy = j % 2 ? -1 : 1;
                    const platform::Matrix m{sx,
                                             0,
                                             0,
                                             sy,
                                             k_backdrop_step * i + k_backdrop_step * (i % 2),
                                             k_backdrop_step * j + k_backdrop_step * (j % 2)};
                    render->draw(*tile, &m);
                }
        });
    }
    // This is set even when the ground picture was not found; the texture then has no tiles drawn
    // on it.
    G_d::set_samune_render(render);
    loading_sprite->add_child(platform::Image::make(render));

    // 4. The progress lamps.
    auto words = kit::picture("asset_manager", "loading_str");
    kit::setting(*words, 300, 710, 0.5, 0.5);
    loading_sprite->add_child(words);
    lamps_.clear();
    for (double x : k_lamp_x) {
        auto off = kit::picture("asset_manager", "load_off", true);
        kit::setting(*off, x + 10, k_lamp_y, 0.5, 0.5);
        loading_sprite->add_child(off);
    }
    // The first lamp is lit before anything has loaded. The other three follow the end of stage 1,
    // the end of stage 2 and the start of the hub.
    light_lamp(0);

    clock.tween(loading_sprite, 0.6)->fade_to(1).on_complete(guarded([this] { loading_stage(1); }));
}

// Lays a lit picture over the dark one, which stays beneath it. n counts from 0 but the name
// counts from 1: light_lamp(2) draws at 370 + 10 = 380 and names the picture "load_on_3".
void Top::light_lamp(int n) {
    if (n < 0 || n > 3 || !loading_sprite) return;
    auto on = kit::picture("asset_manager", "load_on", true);
    kit::setting(*on, k_lamp_x[n] + 10, k_lamp_y, 0.5, 0.5);
    on->set_name("load_on_" + std::to_string(n + 1));
    loading_sprite->add_child(on);
    lamps_.push_back(on);
}

// Each case starts one load and returns at once; the callback lights the next lamp and calls this
// method with the following number. The stages therefore run strictly one after another, each with
// its own manager.
void Top::loading_stage(int stage) {
    const std::string& dir = options_.asset_dir;
    const bool english = S_d::english();
    switch (stage) {
        case 1:
            run_stage(G_d::asset_manager_2(), {app::atlas_path(dir, english, "tex_2")}, [this] {
                light_lamp(1);
                loading_stage(2);
            });
            return;
        case 2: {
            std::vector<std::string> files;
            for (const std::string& se : app::SoundManagerS::se_array) files.push_back(app::sound_path(dir, "se", se));
            files.push_back(app::sound_path(dir, "bgm", "battle"));
            files.push_back(app::atlas_path(dir, english, "effect"));
            run_stage(G_d::asset_manager(), files, [this] {
                light_lamp(2);
                loading_stage(3);
            });
            return;
        }
        case 3:
            run_stage(G_d::asset_manager_1(), {app::atlas_path(dir, english, "tex_1")}, [this] {
                // The preparation runs after all three stages have loaded, and before the fourth
                // lamp and the hub's start.
                S_d::prepare();
                // One more frame before the hub starts.
                app_.clock().delayed_call(0, guarded([this] { loading_stage(4); }), this);
            });
            return;
        default:
            // Stage 4 lands here. The title music was faded to 0 at the start of loading, so
            // stopping it now makes no audible cut.
            if (auto sm = S_d::sound_managers()) {
                sm->stopSound("title");
                sm->tweenVolume("menu", 1, 1);
            }
            light_lamp(3);
            if (title) title->start();
            return;
    }
}

// Drops the title screen at once and fades the loading screen over half a second. Both pointers
// are cleared after removal, so a later call finds nothing to do.
void Top::erace() {
    if (top_sprite) {
        top_sprite->remove_from_parent(true);
        top_sprite = nullptr;
    }
    if (!loading_sprite) return;
    add_child(loading_sprite);
    app_.clock().tween(loading_sprite, 0.5)->fade_to(0).on_complete(guarded([this] {
        // If erace is called again during the fade, two tweens can end on the same sprite; the
        // first clears the pointer and the second must stop here.
        if (!loading_sprite) return;
        loading_sprite->remove_from_parent(true);
        loading_sprite = nullptr;
    }));
}

}  // namespace shell
