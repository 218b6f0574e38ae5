#include "shell/online_battle_calls.hpp"

#include "app/S_d.hpp"
#include "battle/Battle.hpp"
#include "battle/prompt_ids.hpp"

namespace shell {

using battle::B_d;

// Until the battle scene's own endings are in, the same steps: once, the input stopped, the message,
// the engine's finish for the losing seat, the ending record.
namespace {
void end_by_disconnection(battle::Battle& scene, int losing_seat, int prompt) {
    if (B_d::end()) return;
    scene.game_end_remove();
    B_d::message_change(prompt, true);
    if (losing_seat != B_d::player()) B_d::set_finish_type("disconnect");
    if (scene.ability) scene.ability->finish(losing_seat);
    B_d::mut_phase().push_back(battle::disconnect_loss_record(losing_seat));
}
}  // namespace

void lose_by_disconnection(battle::Battle& scene) {
    end_by_disconnection(scene, B_d::player(), battle::prompt::lost_by_time_out);
}

void win_by_disconnection(battle::Battle& scene) {
    end_by_disconnection(scene, 1 - B_d::player(), battle::prompt::won_by_time_out);
}

void end_as_broken_peer(battle::Battle& scene, const std::string& why) {
    app::S_d::add_trace("online: the opponent's message breaks the battle, it ends: " + why);
    if (B_d::end()) return;
    const int peer = 1 - B_d::player();
    B_d::mut_phase().push_back(battle::disconnect_loss_record(peer));
    B_d::message_change(battle::prompt::replay_timed_out);
    scene.game_end_remove();
    if (scene.ability) scene.ability->finish(peer);
}

void online::trace(const std::string& line) {
    app::S_d::add_trace("online: " + line);
}

}  // namespace shell
