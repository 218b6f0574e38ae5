#pragma once
// The menu hub as far as an online match needs one, for a headless game process that plays a whole
// online match with the CPU answering for its own seat: the battle scene waiting behind the set-up
// screen and then shown, the battle state reset, and a match pop-up that reports what it is told on
// standard output. The online half of the hub (Title_online) and the listener are the game's own.
#include <memory>
#include <optional>
#include <string>

#include "battle/Battle.hpp"
#include "battle/Shell.hpp"
#include "platform/application.hpp"
#include "shell/Online_hub.hpp"
#include "shell/Title_online.hpp"
#include "shell/online_swap.hpp"

namespace online_peer {

// The scene with the engine's finish noted: the losing seat it names.
class PeerBattle final : public battle::Battle {
public:
    using Battle::Battle;
    void game_end(int losing_seat) override;
    std::optional<int> losing;
};

class PeerPopup final : public shell::OnlinePopup {
public:
    void cancel_ok() override;
    void network_error() override;
    void waiting_for_opponent() override;
    void found_opponent() override;
    void searching_again() override;
    bool error = false;
    int found = 0;
};

// A player's save for an online match: the first save of a new player under that ID and name, the
// rating, one deck drawn under the deck rules from the seed (every card owned twice), the matchmaking
// table at 5 for every hour and the wall at 200.
void make_save(const std::string& id, const std::string& name, int rate, std::uint64_t deck_seed);

class PeerHub final : public battle::Shell, public shell::OnlineHub {
public:
    explicit PeerHub(platform::Application& app);
    ~PeerHub() override;

    void attach(shell::Title_online& online) { online_ = &online; }

    // battle::Shell.
    void load_ready() override {}
    void execution(bool start, const std::optional<battle::IntList>& marigan, bool surrender) override;
    void battle_end() override {}
    void send_emotion(int num) override;
    // The battle's end, as the game's hub closes it: the last message again, the room kept a while.
    void close_connection() override;
    platform::MainQueue& main_queue() override { return app_.main_queue(); }

    // shell::OnlineHub.
    platform::MainQueue& online_queue() override { return app_.main_queue(); }
    void online_battle_reset() override;
    shell::OnlinePopup* online_popup() override { return shown_ ? nullptr : &popup; }
    void make_online_battle() override;
    battle::Battle* online_battle() override { return battle_.get(); }
    bool online_battle_shown() override { return shown_ && battle_; }
    void show_online_battle() override;
    void drop_online_battle() override;
    void report_screen(const std::string& name) override;

    PeerBattle* battle() { return battle_.get(); }
    // The start's black cover is on the stage (the swap under it, as the game's hub runs it).
    bool covered() const { return cover_->parent() != nullptr; }
    PeerPopup popup;
    // Set when the shown battle should be answered by the CPU from now on.
    bool just_shown = false;

private:
    platform::Application& app_;
    shell::Title_online* online_ = nullptr;
    std::shared_ptr<PeerBattle> battle_;
    bool shown_ = false;
    std::shared_ptr<platform::Quad> cover_;
    shell::OnlineSwap swap_;
};

}  // namespace online_peer
