// The hub's side of online play: it owns the online half (Title_online) for the run, lends it the set-up
// screen's match pop-up, keeps the online battle scene waiting behind the set-up screen until both
// peers are ready, and swaps the two under the cover when the battle starts.
#include <set>

#include "app/Google_analytics.hpp"
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "engine/battle_engine.hpp"
#include "platform/application.hpp"
#include "platform/tween.hpp"
#include "shell/Battling.hpp"
#include "shell/Title.hpp"
#include "shell/Title_online.hpp"
#include "shell/Top.hpp"

namespace shell {

using app::S_d;
using battle::B_d;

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
    if (mode_A.size() < 2) return;
    for (std::size_t i = 1; i < mode_A.size(); ++i) {
        mode_A[i]->dispose();
        mode_A[i]->remove_from_parent();
    }
    mode_A.resize(1);
    B_d::drop_battle();
}

void Title::show_online_battle() {
    if (auto sm = S_d::sound_managers()) {
        sm->tweenVolume("menu", 0, 1);
        sm->try_play("battle_start");
    }
    app_.clock().remove_tweens(black_screen.get());
    black_screen->set_alpha(0);
    add_child(black_screen);
    app_.clock().tween(black_screen, 0.3)->fade_to(1).delay(1).on_complete(guarded([this] {
        if (mode_A.size() < 2) return;
        // The set-up screen goes and the battle scene takes its place at the bottom of the scene layer.
        auto setup = mode_A[0];
        setup->remove_from_parent();
        if (auto menu = layer(*this, "menu")) menu->remove_from_parent();
        mode_A.erase(mode_A.begin());
        setup->dispose();
        auto scene = std::dynamic_pointer_cast<battle::Battle>(mode_A[0]);
        if (!scene) return;
        layer(*this, "back")->add_child_at(scene, 0);
        scene->game_start();
        S_d::add_trace("online battle started");
        app_.clock().tween(black_screen, 0.05)->fade_to(0).on_complete(guarded([this] {
            black_screen->remove_from_parent();
        }));
        // The battle's end closes the match: the room is left and deleted, the connection closed.
        online_end_hook_.start([this] {
            if (!B_d::end()) return;
            online_end_hook_.stop();
            if (online_) online_->close_connection();
        });
    }));
}

// The battle's end leaves and deletes the room and closes the connection; a second call does nothing.
void Title::close_connection() {
    if (online_) online_->close_connection();
}

void Title::report_screen(const std::string& name) {
    if (auto a = S_d::analytics(); a && a->tracker()) a->screen(name);
}

}  // namespace shell
