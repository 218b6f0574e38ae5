#pragma once
// The game module's entry object: learns the platform, parses the tables, covers the spare
// screen bands with bricks, shows the maker's splash until the root scene has its first
// atlases, starts the root scene on the 480x800 stage and the CPU worker with its channels.
#include "platform/application.hpp"
#include "platform/display_object.hpp"
#include "platform/image.hpp"
#include "platform/worker.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace app {

struct MainOptions {
    std::string asset_dir;                                  // holds embed/I_renga.png and embed/I_quorrin.png
    std::function<platform::DisplayObjectPtr()> make_root;  // the root scene, put on the stage
    // The worker module by name; empty body: the module cannot be had and CPU battles get no answers.
    std::string worker_module;
    std::function<platform::WorkerBody(const std::string& module)> load_worker;
    // Settings that replace the configuration table's text column, by row.
    std::map<int, std::string> config_text;
};

// Letterbox arithmetic: tate (top and bottom bands) and yoko (side bands), cut toward zero.
struct Bands {
    int tate = 0;
    int yoko = 0;
    bool top_bottom = false;  // bands above and below are drawn
    bool sides = false;       // bands left and right are drawn
};
Bands letterbox_bands(int screen_w, int screen_h);
// Replaces the text column of configuration rows with the settings' values.
void apply_config_settings(const std::map<int, std::string>& config_text);
// The splash's uniform scale on a screen of w x h for a picture of pw x ph.
double splash_scale(int screen_w, int screen_h, double pw, double ph);

class Main : public platform::Container {
public:
    Main(platform::Application& app, MainOptions options);
    ~Main() override;

    // The start sequence; runs once.
    void init();
    // The worker module is there: make the worker and start it.
    void loadComplete(platform::WorkerBody body);
    // The application key handler.
    void onKeyDown(const std::string& key);

    platform::DisplayObjectPtr game() const { return game_; }
    platform::ImagePtr quorrin() const { return quorrin_; }
    platform::Worker* worker() const { return worker_.get(); }
    const std::vector<platform::ImagePtr>& bands() const { return bands_; }

private:
    // The bands and the splash for the screen's size now (again after each resize).
    void fit_screen();
    void make_bands();
    void make_splash();
    void place_splash();
    void remove_quorrin();

    platform::Application& app_;
    MainOptions options_;
    bool started_ = false;
    platform::DisplayObjectPtr game_;
    platform::ImagePtr quorrin_;
    double quorrin_alpha_ = 1;
    platform::FrameHandlerId quorrin_handler_{};
    std::vector<platform::ImagePtr> bands_;
    std::unique_ptr<platform::Worker> worker_;
};

}  // namespace app
