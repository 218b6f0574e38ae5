// The CPU opponent's host on the battle's side: the set-up message, the requests with their
// snapshots and the replies, which come back as one action record each. Normally the CPU runs on
// the background worker and its replies arrive between frames; in the developer mode it answers
// at once, in the display thread.
//
// Every request carries a tag [battle number, request number] that its reply must carry back: a
// reply to an earlier request or an earlier battle is dropped, and only one request waits at a time.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/cpu_snapshot.hpp"
#include "battle/flow_helpers.hpp"
#include "cpu/host.hpp"
#include "kit/while_alive.hpp"
#include "platform/worker.hpp"

namespace battle {

using app::S_d;
using nlohmann::json;

namespace {

// Battles get their numbers in the order they are built, for the whole run.
long long next_cpu_battle() {
    static long long battles = 0;
    return ++battles;
}

void trace_notes(cpu::Host& host) {
    std::string notes = host.take_notes();
    std::size_t from = 0;
    while (from < notes.size()) {
        const auto end = notes.find('\n', from);
        S_d::add_trace(notes.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
}

bool kind_answers(int kind, bool target) {
    if (target) return kind == RecordKind::effect_target;
    switch (kind) {
        case RecordKind::summon:
        case RecordKind::turn_end:
        case RecordKind::move:
        case RecordKind::attack:
        case RecordKind::force:
        case RecordKind::spell:
        case RecordKind::awakening:
            return true;
        default:
            return false;
    }
}

}  // namespace

void Battle::start_cpu_host() {
    cpu_battle_ = next_cpu_battle();
    cpu_seat_ = 1 - B_d::player();
    cpu_request = [this](bool target) { send_cpu_request(target); };
    // The set-up carries both tables whole: it is built only when a host is there to take it.
    if (S_d::debug()) {
        ai_host_ = std::make_unique<cpu::Host>();
        ai_host_->receive(cpu_setup_message(cpu_seat_, cpu_battle_));
        trace_notes(*ai_host_);
        return;
    }
    auto to_child = S_d::toChild();
    auto to_main = S_d::toMain();
    if (!to_child || !to_main) {
        flow::trace("no CPU worker channels");
        return;
    }
    to_child->send(cpu_setup_message(cpu_seat_, cpu_battle_));
    // Replies waiting from an earlier battle never reach this one (their tags would not match either).
    while (auto stale = to_main->try_receive()) flow::trace("stale CPU reply dropped " + stale->dump());
    to_main->listen(title.main_queue(),
                    kit::while_alive(alive_, [this](const json& m) { toMain_channelMessageHandler(m); }));
    listening_ = true;
}

void Battle::stop_cpu_host() {
    if (!listening_) return;
    listening_ = false;
    if (auto to_main = S_d::toMain()) to_main->unlisten();
}

void Battle::ask_cpu(bool target) {
    const char* what = target ? "target" : "action";
    if (cpu_waiting_) {
        flow::trace(std::string("CPU ") + what + " request refused: request " + std::to_string(cpu_waiting_->request) +
                    " still waits for its answer");
        return;
    }
    cpu_waiting_ = CpuWaiting{++cpu_request_no_, target};
    if (cpu_request)
        cpu_request(target);
    else
        flow::trace(std::string("CPU ") + what + " request: no CPU host");
}

json Battle::cpu_tag() const {
    return json::array({cpu_battle_, cpu_waiting_ ? cpu_waiting_->request : 0});
}

json Battle::cpu_reply(const Record& record) const {
    json out = json::array();
    for (int v : record) out.push_back(v);
    out.push_back(cpu_tag());
    return out;
}

void Battle::send_cpu_request(bool target) {
    json m = cpu_request_message(cpu_seat_, ability.get(), target);
    m.push_back(cpu_tag());
    if (ai_host_) {
        S_d::set_time();
        auto reply = ai_host_->receive(m);
        S_d::get_time();
        trace_notes(*ai_host_);
        if (reply) toMain_channelMessageHandler(cpu::reply_to_json(*reply));
        return;
    }
    if (auto to_child = S_d::toChild())
        to_child->send(std::move(m));
    else
        flow::trace("CPU request: no CPU worker channel");
}

void Battle::toMain_channelMessageHandler(const json& message) {
    if (B_d::end()) {
        flow::trace("CPU reply after the end dropped");
        return;
    }
    const bool tagged = message.is_array() && message.size() >= 6;
    if (!tagged || !cpu_waiting_ || message[5] != cpu_tag()) {
        flow::trace("CPU reply dropped: " + message.dump() +
                    (cpu_waiting_ ? " does not answer " + cpu_tag().dump() : " answers no request"));
        return;
    }
    const bool target = cpu_waiting_->target;
    cpu_waiting_.reset();
    if (message.size() > 6 && message[6].is_string()) S_d::add_trace(message[6].get<std::string>());
    json values = json::array();
    for (std::size_t i = 0; i < 5; ++i) values.push_back(message[i]);
    std::string why;
    auto entry = entry_from_json(values, &why);
    if (entry && !*entry) why = "null record";
    Record record;
    if (entry && *entry && record_shape_ok(**entry, &why) && kind_answers((**entry)[0], target)) {
        record = **entry;
    } else {
        if (why.empty()) why = "not an answer to this request";
        // What the time limit would make: the turn end, or the engine's own target.
        record = target ? effect_target_record(cpu_seat_, -1, 0) : turn_end_record();
        ++refused_records_;
        flow::trace("CPU reply refused (" + why + ") " + values.dump());
    }
    submit(std::move(record));
}

}  // namespace battle
