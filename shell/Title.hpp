#pragma once
// The menu hub: the menu bar with its four tabs and exactly one shown scene, the cover between scenes,
// the sound queue that plays the one queued effect at most every second frame, the catalogue order of
// the cards, and every battle's set-up and teardown. Made by the root scene at the tap on the title
// screen and started once the game's assets are in; it lives for the rest of the run.
#include "battle/Shell.hpp"
#include "battle/start.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/Pixels.hpp"
#include "kit/frame_hook.hpp"
#include "options/Hub.hpp"
#include "shell/Online_hub.hpp"
#include "shell/guard.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Application;
}

namespace shell {

class Top;
class Title_online;
class OnlineSwap;

class Title : public kit::New_Sprite, public battle::Shell, public OnlineHub, public options::Hub {
public:
    Title(Top& top, platform::Application& app);
    ~Title() override;

    // Called once by the root scene when the fourth loading stage is over.
    void start();

    // ---------------------------------------------------------------- scenes
    // Removes and disposes the shown scene.
    void destroy_before();
    // Fills the catalogue order of S_d.
    static void card_sort();
    // The scene a tab shows ("battle", "deck", "shop", "option"), made anew.
    std::shared_ptr<kit::New_Sprite> make_scene(const std::string& mode);

    // ---------------------------------------------------------------- battles
    // Covers the screen and, 0.35 s later, builds the battle: a replay when S_d::replay is set, else a
    // CPU battle against the opponent and level the set-up screen chose (the tutorial and the puzzle by
    // their S_d flags).
    void battle_start() override;
    // The battle state's start values before a battle; also releases the input lock and the mulligan count.
    static void battle_reset();
    // The CPU battle to start as the menus chose it (the tutorial's and the puzzle's first stage too):
    // the own seat from the save's deck in use, avatar and name, the CPU seat from the chosen opponent and
    // level, seat and seed drawn.
    static battle::Start cpu_start();
    // Starts the battle state of a replay from the last record of S_d::replay_A; false, traced, when the
    // record cannot be played (nothing is changed then).
    static bool replay_set_up();

    // battle::Shell.
    void load_ready() override;
    void ready() override;
    void send_marigan(const battle::IntList& list) override;
    void send_surrender() override;
    void send_records(const battle::Log& log, std::size_t end) override;
    void battle_end() override;
    void close_connection() override;
    void send_emotion(int num) override;
    platform::MainQueue& main_queue() override;

    // ---------------------------------------------------------------- online (Title_online_hub.cpp)
    // The online half: matchmaking, the connection, the peer protocol's sending side; null before start.
    Title_online* online() { return online_.get(); }
    platform::MainQueue& online_queue() override;
    void online_battle_reset() override { battle_reset(); }
    OnlinePopup* online_popup() override;
    void make_online_battle() override;
    battle::Battle* online_battle() override;
    bool online_battle_shown() override;
    void show_online_battle() override;
    void drop_online_battle() override;
    void report_screen(const std::string& name) override;
    void login_again(std::function<void(bool keys)> done) override;

    // options::Hub: the options screen's line, server and links.
    std::shared_ptr<kit::Pixels> connecting_line() override { return now_connecting; }
    platform::HttpClient& game_server() override;
    bool open_url(const std::string& url) override;

    // ---------------------------------------------------------------- sound queue
    // One frame of the sound queue (a frame handler for the rest of the run).
    void sound_making();

    // ---------------------------------------------------------------- state
    Top& top;
    std::string mode;
    // mode_A[0] is the shown scene.
    std::vector<std::shared_ptr<kit::New_Sprite>> mode_A;
    int switch_count = 0;
    int count = 0;
    int sound_count = 0;
    std::shared_ptr<platform::Quad> black_screen;
    std::shared_ptr<kit::Pixels> now_connecting;
    void dispose() override;

private:
    void make_menu();
    void top_erace();
    void option_touch(kit::Menu_button& tab, platform::TouchEvent& e);
    void switch_scene(const std::string& new_mode);
    void uncover_switch();
    void battle_start_1();
    void battle_start_2();
    void battle_end_2();
    void battle_end_3();
    void battle_end_4();
    // Whether the scene now shown waits for a first-visit window and keeps the input lock.
    bool first_visit_pending() const;
    void hold_after_switch();
    // The online flow a battle's call goes to; null, traced, outside an online battle.
    Title_online* online_for(const char* what);

    platform::Application& app_;
    std::unique_ptr<Title_online> online_;
    // Online: the battle's end closes the match's connection once.
    kit::FrameHook online_end_hook_;
    // The cover over the start of an online battle, and the swap under it.
    std::unique_ptr<OnlineSwap> online_swap_;
    // Under the cover: the set-up screen goes and the waiting battle scene is shown; false when the
    // match was given up meanwhile and there is nothing to show.
    bool swap_to_online_battle();
    void start_online();
    kit::FrameHook sound_hook_;
    kit::FrameHook erace_hook_;
    kit::FrameHook switch_hook_;
    kit::FrameHook load_hook_;
    std::shared_ptr<platform::Image> cover_;
    // Late callbacks (tweens, delayed calls) do nothing once the hub is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::function<void()> guarded(std::function<void()> f) { return shell::guarded(alive_, std::move(f)); }
    // Puts the scene in mode_A[0].
    void show(std::shared_ptr<kit::New_Sprite> scene);
    // Lets `frames` more frames begin (counted down in `counter`), then stops the hook and runs `then`.
    void after_frames(kit::FrameHook& hook, int& counter, int frames, std::function<void()> then);
};

}  // namespace shell
