// The CPU opponent's host: the set-up message on the worker's channel and its replies, which
// come back between frames as one action record each.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "platform/worker.hpp"

namespace battle {

using app::S_d;

namespace {

nlohmann::json rows(const app::Table& table) {
    auto out = nlohmann::json::array();
    for (const auto& row : table) out.push_back(row.to_json());
    return out;
}

}  // namespace

void Battle::start_cpu_host() {
    if (S_d::debug()) {
        // The in-thread host of the developer mode belongs to the CPU opponent.
        S_d::add_trace("Battle: no in-thread CPU host in this build");
        return;
    }
    auto to_child = S_d::toChild();
    auto to_main = S_d::toMain();
    if (!to_child || !to_main) {
        S_d::add_trace("Battle: no CPU worker channels");
        return;
    }
    const int cpu = 1 - B_d::player();
    to_child->send(nlohmann::json::array({0, cpu, B_d::gem(cpu), rows(S_d::skill_data()), rows(S_d::card_data())}));
    // Replies waiting from an earlier battle would otherwise reach this one.
    while (auto stale = to_main->try_receive()) S_d::add_trace("Battle: stale CPU reply dropped " + stale->dump());
    to_main->listen(title.main_queue(), [alive = std::weak_ptr<bool>(alive_), this](const nlohmann::json& m) {
        auto a = alive.lock();
        if (a && *a) toMain_channelMessageHandler(m);
    });
    listening_ = true;
}

void Battle::stop_cpu_host() {
    if (!listening_) return;
    listening_ = false;
    if (auto to_main = S_d::toMain()) to_main->unlisten();
}

void Battle::toMain_channelMessageHandler(const nlohmann::json& message) {
    if (B_d::end()) {
        S_d::add_trace("Battle: CPU reply after the end dropped");
        return;
    }
    if (cpu_requests_ <= 0) {
        S_d::add_trace("Battle: CPU reply without a request dropped " + message.dump());
        return;
    }
    std::string why;
    auto entry = entry_from_json(message, &why);
    if (entry && !*entry) why = "null record";
    if (!entry || !*entry || !record_shape_ok(**entry, &why)) {
        S_d::add_trace("Battle: CPU reply refused (" + why + ") " + message.dump());
        return;
    }
    --cpu_requests_;
    B_d::mut_phase().push_back(std::move(*entry));
    network_message();
}

}  // namespace battle
