#pragma once
// The frame loop: a real window paced at 50 frames a second, or headless as fast as possible.
// Either way every frame is the same step: drain the main queue, advance the clock, draw.
#include "platform/clock.hpp"
#include "platform/main_queue.hpp"
#include "platform/render_support.hpp"
#include "platform/stage.hpp"
#include "platform/text_input_router.hpp"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

enum class RenderMode { window, software, null };

struct AppConfig {
    std::string title = "Vexmoor";
    int screen_width = 480;  // device pixels: the window, or the headless screen
    int screen_height = 800;
    RenderMode mode = RenderMode::window;
    long long frames = -1;   // stop after this many frames (-1: run until closed)
    std::string screenshot;  // PNG of the whole screen after the last frame
    double stage_width = 480;
    double stage_height = 800;
};

class Application {
public:
    explicit Application(AppConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Brings up SDL and the renderer; false with the reason on failure.
    bool open(std::string* error = nullptr);
    // Runs until the window closes, quit() is called or the frame budget is spent. Returns the exit code.
    int run();
    void quit(int code = 0) {
        quit_ = true;
        exit_code_ = code;
    }
    // One frame, exactly as run() does it (tests drive this directly).
    void step();
    void render_now();
    bool save_screenshot(const std::string& path, std::string* error = nullptr);

    const AppConfig& config() const { return config_; }
    int screen_width() const { return config_.screen_width; }
    int screen_height() const { return config_.screen_height; }
    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stage_ptr() { return stage_; }
    // Drawn above the stage, in device pixels (letterbox bands, splash).
    Container& native_root() { return *native_root_; }
    Clock& clock() { return clock_; }
    MainQueue& main_queue() { return queue_; }
    Renderer* renderer() { return renderer_.get(); }
    // Typing goes to the text input focused here.
    TextInputRouter& text_input() { return text_input_; }
    long long frame_count() const { return frames_done_; }

    // Suspending stops the game's clock, its input and its drawing (a video on top of the game) while the
    // loop goes on draining the main queue, so the services that answer meanwhile are heard. Resuming
    // draws one frame at once.
    void suspend();
    void resume();
    bool suspended() const { return suspended_; }
    // Advances on every frame of the loop, suspended or not: time limits on services that must answer
    // while the game's clock stands still.
    Clock& loop_clock() { return loop_clock_; }
    // Skipping the drawing of frames in which nothing changed. The desktop draws every frame; the switch
    // records what the game asks for.
    void set_skip_unchanged_frames(bool on) { skip_unchanged_ = on; }
    bool skip_unchanged_frames() const { return skip_unchanged_; }

    // The window (or the headless screen) takes a new size in device pixels: the stage keeps its show-all
    // place in it, touches are read through that place, and on_resize lets the native layer (the
    // letterbox bands) follow. A window the player resizes comes here.
    void resize_screen(int width, int height);
    std::function<void()> on_resize;

    // Application events: a key's name, losing and regaining the foreground.
    std::function<void(const std::string& key)> on_key;
    std::function<void()> on_deactivate;
    std::function<void()> on_activate;

    // Pointer input in device pixels (the window's events land here; tests call them too).
    void pointer_down(double x, double y);
    void pointer_move(double x, double y);
    void pointer_up(double x, double y);

private:
    void pump_events();

    AppConfig config_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<Container> native_root_;
    Clock clock_;
    Clock loop_clock_;
    MainQueue queue_;
    TextInputRouter text_input_;
    std::unique_ptr<Renderer> renderer_;
    RenderSupport support_;
    SDL_Window* window_ = nullptr;
    bool sdl_up_ = false;
    bool quit_ = false;
    bool active_ = true;
    bool pointer_down_ = false;
    bool suspended_ = false;
    bool skip_unchanged_ = false;
    int exit_code_ = 0;
    long long frames_done_ = 0;
};

}  // namespace platform
