#pragma once
// What the online half of the menu hub needs of the hub itself and of the battle set-up screen's match
// pop-up. Title implements OnlineHub; Battling implements OnlinePopup while it is the shown scene.
#include <functional>
#include <memory>
#include <string>

namespace platform {
class MainQueue;
}
namespace battle {
class Battle;
}

namespace shell {

// The four operations the hub and the realtime listener call on the shown set-up screen, and one
// more: a match whose opponent went away after the seats were agreed searches again.
class OnlinePopup {
public:
    virtual ~OnlinePopup() = default;
    virtual void cancel_ok() = 0;
    virtual void network_error() = 0;
    virtual void waiting_for_opponent() = 0;
    virtual void found_opponent() = 0;
    virtual void searching_again() = 0;
};

class OnlineHub {
public:
    virtual ~OnlineHub() = default;
    virtual platform::MainQueue& online_queue() = 0;
    // The battle state back to its start values (the hub's battle_reset).
    virtual void online_battle_reset() = 0;
    // The match pop-up, while the set-up screen is shown; null otherwise.
    virtual OnlinePopup* online_popup() = 0;
    // Builds the online battle scene with the hub and keeps it waiting behind the set-up screen
    // (mode_A[1]); its construction reports ready through ready().
    virtual void make_online_battle() = 0;
    // The online battle scene, shown or waiting; null when there is none.
    virtual battle::Battle* online_battle() = 0;
    // Whether that scene is the shown one (mode_A[0]).
    virtual bool online_battle_shown() = 0;
    // The start of the battle on screen: the cover, the set-up screen swapped for the battle scene,
    // its game_start, the uncover.
    virtual void show_online_battle() = 0;
    // A match that ends before its battle began: the waiting scene and its board are disposed.
    virtual void drop_online_battle() = 0;
    // The screen name for the analytics tracker, when it is on.
    virtual void report_screen(const std::string& name) = 0;
    // Online play found no realtime keys (the login at the start did not give them): log in again; `done`
    // learns whether the keys are known now. A hub that cannot log in answers no at once.
    virtual void login_again(std::function<void(bool keys)> done) { done(false); }
};

}  // namespace shell
