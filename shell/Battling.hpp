#pragma once
// The battle set-up screen on the hub's battle tab: the online tab with its three mode tiles, the CPU tab
// with the twelve opponents and the puzzle, the deck in use with the deck choice, the CPU pop-up with its
// level arrows and perks, and the tutorial offer. Built whole in its constructor; later steps only empty,
// refill and move its windows in and out of the window layer. CPU, puzzle and tutorial battles start
// through the hub.
#include "kit/New_Sprite.hpp"
#include "shell/Battling_online.hpp"
#include "shell/battle_tiles.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Clock;
struct TouchEvent;
}  // namespace platform

namespace shell {

class Title;

class Battling : public kit::New_Sprite, public PopupHost {
public:
    explicit Battling(Title& title);
    ~Battling() override;

    // The tab shown, "online" or "cpu".
    const std::string& mode() const { return mode_; }
    int deck_kosu() const { return deck_kosu_; }
    bool no_deck() const { return no_deck_; }
    int now_lv() const { return now_lv_; }
    // The twelve CPU tiles, then the puzzle tile.
    const std::vector<std::shared_ptr<Cpu_button>>& cpu_A() const { return cpu_A_; }
    // The window layer: the shown tab, a pop-up and its dimmer.
    const std::shared_ptr<platform::Container>& back() const { return back_; }
    // A control or picture by name, wherever it stands in the scene.
    platform::DisplayObject* find(const std::string& name) const;

    void dispose() override;

    // The match pop-up, which the hub and the realtime listener drive while this screen is shown.
    OnlinePopup* online_popup() { return online_.get(); }

private:
    // PopupHost (the online match pop-ups).
    platform::Container& window_layer() override { return *back_; }
    std::shared_ptr<platform::DisplayObject> dimmer() override { return black_back_; }
    Title_online* online() override;
    void online_tile(const std::string& kind);

    void make_window();
    void make_top_bar();
    void make_online_window();
    void make_cpu_window();
    void make_deck_area(kit::New_window& window, const std::string& tab, double y);
    void make_deck_window();
    void make_cpu_battle_window();
    void make_tutorial_window();
    void listen(const std::shared_ptr<platform::DisplayObject>& control) override;
    void touch_event(platform::DisplayObject& control, platform::TouchEvent& e);
    void act(const std::string& name);
    void release();
    // The common close: the lock released, the layer emptied, the tab's window back.
    void common_close() override;
    void tab_switch(const std::string& to);
    void open_deck_choice();
    void choose_deck(int slot);
    void cpu_tile(int n);
    void choose_cpu(int n);
    void fill_panel(platform::Container& panel, int level);
    void lv_change(bool up);
    void arrows_after_change();
    void close_pop_up(const std::shared_ptr<platform::DisplayObject>& window, std::function<void()> then);
    void start_battle();
    void no_deck_blink(const std::string& tab);
    void tutorial_offer();
    // The online battle the last run left unfinished: what became of it, and an OK (then the tutorial
    // offer, when it is due).
    void unfinished_notice(const std::string& text);
    // A window that opens with the screen's build, over the dimmer; the lock is released (and `told`
    // traced) once it stands.
    void open_at_build(const std::shared_ptr<platform::DisplayObject>& window, const std::string& told);
    void rating_prompt();
    void after(double seconds, std::function<void()> f);
    platform::Clock& clock() const;

    Title& title_;
    std::string mode_;
    int deck_kosu_ = 0;
    bool no_deck_ = false;
    // The opponent and level the CPU pop-up shows; the battle is told each change (the hub starts the
    // CPU battle from there).
    int now_cpu_ = 0;
    int now_lv_ = 0;
    bool change_switch_ = true;
    std::vector<std::shared_ptr<Cpu_button>> cpu_A_;
    std::vector<platform::Point> cpu_places_;
    std::vector<double> cpu_alphas_;
    std::shared_ptr<platform::Container> back_;
    std::shared_ptr<platform::Image> black_back_;
    std::shared_ptr<platform::Container> cpu_before_, cpu_after_;
    std::vector<std::shared_ptr<Deck_button_battling>> deck_tiles_;
    std::unique_ptr<Battling_online> online_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace shell
