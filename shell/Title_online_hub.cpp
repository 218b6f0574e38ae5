// The hub's side of online play: it owns the online half (Title_online) for the run, lends it the set-up
// screen's match pop-up, keeps the online battle scene waiting behind the set-up screen until both
// peers are ready, and swaps the two under the cover when the battle starts.
#include <set>

#include "app/Google_analytics.hpp"
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "battle/Battle.hpp"
#include "battle/start.hpp"
#include "battle/view.hpp"
#include "engine/battle_engine.hpp"
#include "platform/application.hpp"
#include "platform/tween.hpp"
#include "shell/Battling.hpp"
#include "shell/Title.hpp"
#include "shell/Title_online.hpp"
#include "shell/Top.hpp"
#include "shell/online_swap.hpp"

namespace shell {

using app::S_d;

namespace {

std::shared_ptr<platform::Container> layer(Title& t, const char* name) {
    return t.sprite_A.find<platform::Container>(name);
}

}  // namespace

void Title::start_online() {
    OnlineSettings settings;
    settings.realtime = top.options().realtime;
    settings.probe = top.options().probe;
    online_ = std::make_unique<Title_online>(*this, settings);
    online_->start();
}

platform::MainQueue& Title::online_queue() {
    return app_.main_queue();
}

OnlinePopup* Title::online_popup() {
    if (mode_A.empty()) return nullptr;
    auto* battling = dynamic_cast<Battling*>(mode_A[0].get());
    return battling ? battling->online_popup() : nullptr;
}

battle::Battle* Title::online_battle() {
    for (const auto& scene : mode_A)
        if (auto* b = dynamic_cast<battle::Battle*>(scene.get())) return b;
    return nullptr;
}

bool Title::online_battle_shown() {
    return !mode_A.empty() && dynamic_cast<battle::Battle*>(mode_A[0].get()) != nullptr;
}

void Title::make_online_battle() {
    drop_online_battle();
    const auto& make = top.options().make_engine;
    auto scene = std::make_shared<battle::Battle>(*this, make ? make : battle::EngineFactory(engine::make_engine));
    mode_A.push_back(scene);
}

void Title::drop_online_battle() {
    // A swap to this battle under way is called off: its cover goes and the set-up screen stays.
    if (online_swap_ && online_swap_->running()) {
        online_swap_->cancel();
        if (auto sm = S_d::sound_managers(); sm && sm->soundIsPlaying("menu")) sm->tweenVolume("menu", 1, 0.5);
    }
    if (mode_A.size() < 2) return;
    for (std::size_t i = 1; i < mode_A.size(); ++i) {
        mode_A[i]->dispose();
        mode_A[i]->remove_from_parent();
    }
    mode_A.resize(1);
    battle::drop_battle();
}

void Title::show_online_battle() {
    if (auto sm = S_d::sound_managers()) {
        sm->tweenVolume("menu", 0, 1);
        sm->try_play("battle_start");
    }
    if (!online_swap_) online_swap_ = std::make_unique<OnlineSwap>(app_.clock());
    online_swap_->start(std::static_pointer_cast<platform::Container>(shared_from_this()), black_screen,
                        [this] { return swap_to_online_battle(); });
}

bool Title::swap_to_online_battle() {
    if (mode_A.size() < 2) return false;
    auto scene = std::dynamic_pointer_cast<battle::Battle>(mode_A[1]);
    if (!scene) return false;
    // The set-up screen goes and the battle scene takes its place at the bottom of the scene layer.
    auto setup = mode_A[0];
    setup->remove_from_parent();
    if (auto menu = layer(*this, "menu")) menu->remove_from_parent();
    mode_A.erase(mode_A.begin());
    setup->dispose();
    layer(*this, "back")->add_child_at(scene, 0);
    scene->game_start();
    S_d::add_trace("online battle started");
    // The battle's end closes the match: the room is left and deleted, the connection closed.
    online_end_hook_.start([this] {
        if (!battle::view::ended()) return;
        online_end_hook_.stop();
        if (online_) online_->close_connection();
    });
    return true;
}

// The battle's end leaves and deletes the room and closes the connection; a second call does nothing.
void Title::close_connection() {
    if (online_) online_->close_connection();
}

void Title::login_again(std::function<void(bool keys)> done) {
    top.login_again(std::move(done));
}

void Title::report_screen(const std::string& name) {
    if (auto a = S_d::analytics(); a && a->tracker()) a->screen(name);
}

}  // namespace shell
