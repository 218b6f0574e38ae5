#pragma once
// The online side of the battle set-up screen: the match pop-ups of rate and free matches (net_battle)
// and of room matches (friend_battle, which first asks for the room password), their searching, found
// and error states, and the four operations the hub and the realtime listener call on them. The screen
// keeps one for its life; its one touch handler passes the pop-ups' buttons here after the tap test,
// the sound, the bounce and the input lock.
#include <memory>
#include <string>

#include "kit/New_button.hpp"
#include "kit/New_window.hpp"
#include "kit/Pixels.hpp"
#include "kit/frame_hook.hpp"
#include "platform/image.hpp"
#include "platform/text_input.hpp"
#include "shell/Online_hub.hpp"

namespace shell {

class Title_online;

// What the pop-ups need of the set-up screen that holds them.
class PopupHost {
public:
    virtual ~PopupHost() = default;
    // The window layer: the shown tab window, a pop-up and its dimmer.
    virtual platform::Container& window_layer() = 0;
    // The dimmer black_back.
    virtual std::shared_ptr<platform::DisplayObject> dimmer() = 0;
    // The screen's one touch handler takes the control's taps.
    virtual void listen(const std::shared_ptr<platform::DisplayObject>& control) = 0;
    // The screen's common close: the lock released, the layer emptied, the tab's window back.
    virtual void common_close() = 0;
    virtual Title_online* online() = 0;
};

class Battling_online final : public OnlinePopup {
public:
    explicit Battling_online(PopupHost& host);
    ~Battling_online() override;

    // A tap on battle_rate, battle_free or battle_friend that passed the deck and ban tests: the match
    // is requested and its pop-up opens.
    void open(const std::string& kind);
    // friend_kettei, net_cancel or net_ryokai, after the screen's tap handling; false for other names.
    bool touch(const std::string& name);

    void making_online_battle(const std::string& kind);
    void battle_ready();
    void break_net_battle();

    // OnlinePopup.
    void cancel_ok() override;
    void waiting_for_opponent() override;
    void network_error() override;
    void found_opponent() override;
    void searching_again() override;

    // The pop-up of the match kind now set in S_d.
    const kit::New_windowPtr& open_window() const;

    int count = 0;
    std::shared_ptr<platform::TextInput> text_input;
    kit::PixelsPtr searching_opponent;
    kit::PixelsPtr waiting_opponent;
    kit::New_windowPtr net_battle;
    kit::New_windowPtr friend_battle;
    kit::New_buttonPtr friend_kettei;
    kit::New_buttonPtr net_cancel;
    kit::New_buttonPtr net_ryokai;
    platform::ImagePtr found_opponent_picture;
    platform::ImagePtr friend_password;

private:
    void password_ok();
    void leave();
    void title_of(kit::New_window& w, const std::string& kind);
    void put(kit::New_window& w, const platform::DisplayObjectPtr& piece, double x, double y);
    // Below the password field in a room match, in the middle of the rate and free pop-up.
    double status_y() const;

    PopupHost& host_;
    double found_scale_ = 0.6;
    kit::FrameHook ready_hook_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace shell
