/*
 * Runs the program's main loop: it takes in SDL events, advances the clocks frame by frame and
 * draws the stage. In window mode run() keeps to 50 frames a second of real time, while the
 * headless modes step without waiting and draw only for a screenshot. open() makes the renderer,
 * and render_now does nothing without one. While suspended_ is set, new touches, clock_ and the
 * loop's drawing stop, but the queue and loop_clock_ carry on.
 */
#include "platform/application.hpp"

#include "platform/sdl_renderer.hpp"
#include "platform/soft_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

constexpr int k_min_window_width = 240;
constexpr int k_min_window_height = 400;

}  // namespace

// The initialisers read config_ because config has been moved from by then, so config_ has to stay
// declared ahead of stage_.
Application::Application(AppConfig config)
    : config_(std::move(config)),
      stage_(std::make_shared<Stage>(config_.stage_width, config_.stage_height)),
      native_root_(std::make_shared<Container>()) {
    stage_->set_viewport(
        show_all_viewport(config_.screen_width, config_.screen_height, config_.stage_width, config_.stage_height));
}

Application::~Application() {
    // The tree may hold pictures; drop them before SDL goes away.
    stage_->dispose();
    native_root_->dispose();
    clock_.purge();
    loop_clock_.purge();
    // The renderer goes before the window it draws to, and the window before SDL itself.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_up_) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

bool Application::open(std::string* error) {
    Uint32 flags = config_.mode == RenderMode::window ? SDL_INIT_VIDEO : 0;
    // SDL reads this hint when it chooses a video driver, so it has to be set before SDL_Init.
    if (config_.mode != RenderMode::window) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(flags) != 0) {
        if (error) *error = std::string("SDL cannot start: ") + SDL_GetError();
        return false;
    }
    // Set only once SDL has started, so the destructor shuts down nothing that never came up. A
    // later failure in this method leaves its clean-up to the destructor.
    sdl_up_ = true;
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    std::string err;
    switch (config_.mode) {
        case RenderMode::window: {
            window_ =
                SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 config_.screen_width, config_.screen_height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
            if (!window_) {
                if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
                return false;
            }
            // Below this the buttons grow too small to hit with a mouse.
            SDL_SetWindowMinimumSize(window_, k_min_window_width, k_min_window_height);
            renderer_ = SdlRenderer::for_window(window_, &err);
            break;
        }
        case RenderMode::software:
            renderer_ = std::make_unique<SoftRenderer>(config_.screen_width, config_.screen_height);
            break;
        case RenderMode::null:
            renderer_ = std::make_unique<NullRenderer>(config_.screen_width, config_.screen_height);
            break;
    }
    if (!renderer_) {
        if (error) *error = err;
        return false;
    }
    return true;
}

void Application::resize_screen(int width, int height) {
    // At least one pixel each way, so the viewport and the new renderer never get a zero or
    // negative size.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == config_.screen_width && height == config_.screen_height) return;
    config_.screen_width = width;
    config_.screen_height = height;
    stage_->set_viewport(show_all_viewport(width, height, config_.stage_width, config_.stage_height));
    // The window's renderer follows its window; the headless ones are made anew at the size.
    if (config_.mode == RenderMode::software) renderer_ = std::make_unique<SoftRenderer>(width, height);
    if (config_.mode == RenderMode::null) renderer_ = std::make_unique<NullRenderer>(width, height);
    // Called last, so the callback already finds the new viewport and renderer. An unchanged size
    // has returned above and does not reach it.
    if (auto cb = on_resize) cb();
}

void Application::pointer_down(double x, double y) {
    if (suspended_) return;
    pointer_down_ = true;
    const Point p = stage_->screen_to_stage({x, y});
    // Text input learns what lies under the pointer before the stage handles the touch, which may
    // change the tree.
    text_input_.touch_began(stage_->hit_test(p));
    stage_->touch_began(0, p);
}

void Application::pointer_move(double x, double y) {
    if (pointer_down_ && !suspended_) stage_->touch_moved(0, stage_->screen_to_stage({x, y}));
}

void Application::pointer_up(double x, double y) {
    // A release without a press is ignored. suspended_ is not tested here, unlike for a move, so a
    // touch begun before the suspension still gets its end and does not stay held on the stage.
    if (!pointer_down_) return;
    pointer_down_ = false;
    stage_->touch_ended(0, stage_->screen_to_stage({x, y}));
}

void Application::pump_events() {
    if (config_.mode != RenderMode::window) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Text input has the first call on every event, and one it takes goes no further, so
        // on_key does not hear it.
        if (text_input_.handle_event(ev)) continue;
        switch (ev.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) pointer_down(ev.button.x, ev.button.y);
                break;
            case SDL_MOUSEMOTION:
                pointer_move(ev.motion.x, ev.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT) pointer_up(ev.button.x, ev.button.y);
                break;
            case SDL_KEYDOWN:
                if (on_key) on_key(SDL_GetKeyName(ev.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        resize_screen(ev.window.data1, ev.window.data2);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Minimising a window can bring both events. active_ lets only the first
                        // through, so on_deactivate and on_activate take turns.
                        if (active_) {
                            active_ = false;
                            if (on_deactivate) on_deactivate();
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (!active_) {
                            active_ = true;
                            if (on_activate) on_activate();
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void Application::step() {
    // Queued work runs before the clocks, so what it starts or changes already counts in this
    // frame.
    queue_.drain();
    loop_clock_.advance_frame();
    if (!suspended_) clock_.advance_frame();
    // Suspended frames count as well, so a run with a frame budget still comes to its end.
    ++frames_done_;
}

void Application::suspend() {
    suspended_ = true;
}

void Application::resume() {
    if (!suspended_) return;
    suspended_ = false;
    render_now();
}

void Application::render_now() {
    if (!renderer_) return;
    support_.clear();
    // The stage is clipped to its viewport. native_root_ is drawn afterwards, in screen pixels and
    // without that clip, so it lies on top and may reach into the black bars around the stage.
    support_.current_clip = stage_->viewport();
    stage_->render(support_, stage_->stage_to_screen(), 1.0);
    support_.current_clip.reset();
    native_root_->render(support_, Matrix{}, 1.0);
    renderer_->draw(support_, Color{0, 0, 0, 255});
    renderer_->present();
}

bool Application::save_screenshot(const std::string& path, std::string* error) {
    if (!renderer_) return false;
    auto px = renderer_->read_pixels();
    if (px.empty()) {
        if (error) *error = "this renderer keeps no pixels (use the software renderer for screenshots)";
        return false;
    }
    return write_png(path, px, renderer_->output_width(), renderer_->output_height(), error);
}

int Application::run() {
    const bool realtime = config_.mode == RenderMode::window;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    // With a counter of 10,000,000 ticks a second, a frame is 200,000 ticks.
    const Uint64 frame_ticks = freq / 50;
    Uint64 next = SDL_GetPerformanceCounter();
    // A negative frame count means no limit.
    auto budget_spent = [&] { return config_.frames >= 0 && frames_done_ >= config_.frames; };
    while (!quit_ && !budget_spent()) {
        pump_events();
        if (quit_) break;
        if (realtime) {
            Uint64 now = SDL_GetPerformanceCounter();
            if (now < next) {
                // The wait is rounded down to whole milliseconds: 155,000 of those ticks give 15
                // ms. What remains passes in turns with no delay, and each turn takes in events
                // again before looking at the time.
                SDL_Delay(Uint32((next - now) * 1000 / freq));
                continue;
            }
            // Catch up at most a few frames after a stall; every frame is still a whole step.
            int steps = 0;
            while (now >= next && steps < 3 && !quit_ && !budget_spent()) {
                step();
                next += frame_ticks;
                ++steps;
            }
            // Still behind after three steps, the loop forgives the rest and starts a new
            // schedule. A stall of 200 ms therefore costs three quick steps, not ten.
            if (now >= next) next = now + frame_ticks;
            // One picture a turn, however many steps were caught up.
            if (!suspended_) render_now();
        } else {
            // Headless runs draw only when a picture is wanted, after the last frame.
            step();
        }
    }
    if (!config_.screenshot.empty()) {
        render_now();
        std::string err;
        if (!save_screenshot(config_.screenshot, &err)) {
            std::fprintf(stderr, "screenshot failed: %s\n", err.c_str());
            // An exit code that was already set wins over the 1 for a failed screenshot.
            return exit_code_ ? exit_code_ : 1;
        }
    }
    return exit_code_;
}

}  // namespace platform
