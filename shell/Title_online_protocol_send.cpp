// The peer protocol's sending side: the ready pair and the start of the battle, the mulligan list,
// each local record with the log's tail, the re-sends while the peer owes an answer, stamps, the
// surrender, and the records a peer that found a gap asks for. Title_online_protocol_receive.cpp is
// the other direction of the same messages.
#include "shell/Title_online.hpp"

#include <algorithm>

#include "app/S_d.hpp"
#include "battle/Battle.hpp"
#include "battle/online.hpp"
#include "battle/view.hpp"
#include "kit/juggler.hpp"
#include "shell/online_match.hpp"
#include "shell/online_states.hpp"
#include "shell/online_trace.hpp"
#include "shell/unfinished_battle.hpp"

namespace shell {

using app::S_d;
namespace view = battle::view;

namespace {

using online::trace;

nlohmann::json tail_of(const battle::Log& log, std::size_t end) {
    const std::size_t from = end > 5 ? end - 5 : 0;
    auto out = nlohmann::json::array();
    for (std::size_t i = from; i < end; ++i) out.push_back(battle::entry_to_json(log[i]));
    return out;
}

constexpr int k_resend_frames = 200;
constexpr int k_gap_ask_frames = 100;
constexpr int k_gap_limit_frames = 500;
constexpr int k_ready_frames = 100;
// The battle's last message goes this many times more.
constexpr int k_final_repeats = 4;
// Frames the room is kept after the battle's end while the peer stays in it, the last message going
// again every 100 of them.
constexpr int k_farewell_frames = 500;
constexpr int k_farewell_repeat_frames = 100;
// A gap of any size is sent in at most this many messages.
constexpr int k_max_chunks = 40;

}  // namespace

void Title_online::send(const nlohmann::json& message) {
    S_d::set_send_object(message);
    if (client_) client_->send_chat(message.dump());
}

void Title_online::ready() {
    game_ready = true;
    // Still inside the scene's construction: making_game comes back here once it stands.
    if (constructing_) return;
    if (game_enemy_ready) start_net_battle();
    send({{"type", "ready"}});
    // Until the peer's "ready" comes, ours goes again now and then: it may have been lost.
    ready_frames_ = k_ready_frames;
    re_send_hook_.start([this] { each_re_send(); });
}

void Title_online::send_marigan(const battle::IntList& list) {
    nlohmann::json m{{"type", "marigan"}, {"array", list}, {"seed", view::seed()}};
    send(m);
    last_battle_message_ = m;
    re_send = k_resend_frames;
    re_send_hook_.start([this] { each_re_send(); });
}

void Title_online::send_surrender() {
    send({{"type", "surrender"}, {"seed", view::seed()}});
}

void Title_online::send_records(const battle::Log& log, std::size_t end) {
    end = std::min(end, log.size());
    const int time = battle::online::spend_turn_time(log, end);
    nlohmann::json m{
        {"type", "execution"}, {"length", end}, {"phase", tail_of(log, end)}, {"time", time}, {"seed", view::seed()}};
    send(m);
    last_battle_message_ = m;
    // Not only a turn end: any record after which this side waits for the peer (an answer to the
    // peer's choice, a hand choice that ends the turn) leaves both waiting if it is lost.
    re_send = k_resend_frames;
    repeats_ = 0;
    re_send_hook_.start([this] { each_re_send(); });
}

// While the peer owes an answer the last message goes again: the "ready" every 100 frames until the
// battle starts; the last record (a turn end, or any other after which the peer is to move) after
// 201 frames if the peer has not moved, and again every 200 frames while this side waits for it (the
// repeats carry no time: it was counted once; a round that finds this side to move sends nothing and
// leaves the next round to look again); the mulligan list every 200 frames until the peer's list is
// here.
void Title_online::each_re_send() {
    const int state = S_d::battle_mode();
    if (online::agreed(state)) {
        if (--ready_frames_ <= 0) {
            ready_frames_ = k_ready_frames;
            send({{"type", "ready"}});
        }
        return;
    }
    if (state != online::in_battle || view::ended() || last_battle_message_.is_null()) {
        re_send_hook_.stop();
        return;
    }
    if (--re_send >= 0) return;
    re_send = k_resend_frames - 1;
    if (last_battle_message_["type"] == "marigan") {
        const battle::Log& log = view::log();
        const int peer = 1 - view::local_seat();
        if (log.size() > std::size_t(peer) && log[std::size_t(peer)]) {
            re_send_hook_.stop();
            return;
        }
        send(last_battle_message_);
        return;
    }
    // This side to move: nothing is owed to it yet, but the record may still be running and hand the
    // turn over when it ends (a hand choice at the own turn's end), so the next round looks again; a
    // new record of this side takes the hook over.
    if (!battle::online::waits_for_peer(shown_battle())) return;
    nlohmann::json m = last_battle_message_;
    m["type"] = "execution";
    m["length"] = view::log_length();
    m["phase"] = tail_of(view::log(), view::log_length());
    if (repeats_++ > 0) m["time"] = 0;
    send(m);
    last_battle_message_ = m;
}

void Title_online::answer_ready() {
    // The peer is still waiting for our "ready" (it sends its own again) and nothing of its battle has
    // come yet: once more, but not more than once every 100 frames, and only once the own battle scene
    // stands (before that, our "ready" would tell the peer of a battle this side cannot yet play).
    const std::uint64_t frame = kit::juggler().frame_count();
    if (!game_ready || peer_battle_seen || (ready_answered_ != 0 && ready_answered_ + k_ready_frames > frame)) return;
    ready_answered_ = frame;
    send({{"type", "ready"}});
}

void Title_online::resend_last_marigan() {
    if (last_battle_message_.is_object() && last_battle_message_["type"] == "marigan") send(last_battle_message_);
}

void Title_online::broken_peer(const std::string& why) {
    if (auto* b = shown_battle()) {
        battle::online::end_by_broken_message(*b, why);
        return;
    }
    abandon_match("the opponent sent a broken message: " + why);
}

void Title_online::send_emotion(int num) {
    send({{"type", "emotion"}, {"num", num}});
}

void Title_online::start_net_battle() {
    if (!game_ready) {
        game_enemy_ready = true;
        return;
    }
    handshake_hook_.stop();
    const std::string key = "battle_" + S_d::connect_type();
    auto counts = S_d::load_data(key).value_or(nlohmann::json::array({0, 0}));
    if (!counts.is_array() || counts.empty() || !counts[0].is_number_integer()) counts = nlohmann::json::array({0, 0});
    counts[0] = counts[0].get<int>() + 1;
    const int own = view::local_seat();
    const bool rated = S_d::connect_type() == "rate";
    const int stake = rated ? online::rate_stake(view::rate(own), view::rate(1 - own)) : 0;
    // Until the battle's end the save knows it runs: a start after a kill can then say how it ended.
    UnfinishedBattle note;
    note.type = S_d::connect_type();
    note.opponent = view::name(1 - own);
    note.room = S_d::room_id();
    note.seed = view::seed();
    const auto saved_rate = S_d::load_data("rate");
    note.rate_before =
        saved_rate && saved_rate->is_number() ? int(std::clamp(saved_rate->get<double>(), -1e9, 1e9)) : 0;
    note.stake = stake;
    note_battle_started(note, {{key, counts}});
    if (rated) {
        S_d::change_rate(-stake);
        trace("the rated match stakes " + std::to_string(stake));
    }
    net_battle_start();
}

void Title_online::close_connection() {
    if (S_d::battle_mode() == online::battle_over) return;
    note_battle_ended(S_d::room_id());
    re_send_hook_.stop();
    gap_hook_.stop();
    reconnect_hook_.stop();
    response_hook_.stop();
    if (monitor_) monitor_->stop();
    finished_room_ = S_d::room_id();
    S_d::set_room_id("");
    S_d::set_battle_mode(online::battle_over);
    farewell_frames_ = 0;
    // The last message is made on the next frame: the battle closes its log with its ending after this
    // call, and a disconnection's ending is what the peer must hear.
    auto last = std::make_shared<nlohmann::json>();
    farewell_hook_.start([this, last] {
        ++farewell_frames_;
        if (farewell_frames_ == 1) {
            *last = final_message();
            if (last->is_object())
                for (int i = 0; i < k_final_repeats; ++i) send(*last);
            return;
        }
        if (farewell_frames_ >= k_farewell_frames) {
            leave_finished_room();
            return;
        }
        // Spread over the wait as well: losses come in runs, and a run can take the first burst whole.
        if (last->is_object() && farewell_frames_ % k_farewell_repeat_frames == 0) send(*last);
    });
}

nlohmann::json Title_online::final_message() const {
    if (view::surrendered(view::local_seat())) return {{"type", "surrender"}, {"seed", view::seed()}};
    // Ended by a disconnection (either side's, or a broken peer): the whole tail with the ending, so that
    // a peer still in the room, or back in it, ends its battle the same way.
    const battle::Log& log = view::log();
    if (log.size() > 2 && log.back() && !log.back()->empty() && (*log.back())[0] == battle::RecordKind::disconnect_loss)
        return {{"type", "execution"},
                {"length", log.size()},
                {"phase", tail_of(log, log.size())},
                {"time", 0},
                {"seed", view::seed()}};
    return last_battle_message_;
}

void Title_online::leave_finished_room() {
    if (!farewell_hook_.running()) return;
    farewell_hook_.stop();
    if (client_ && !finished_room_.empty()) {
        client_->leave_room(finished_room_);
        client_->delete_room(finished_room_);
    }
    finished_room_.clear();
    if (client_) client_->disconnect();
}

void Title_online::net_battle_start() {
    hub_.show_online_battle();
}

void Title_online::ask_for_records(int from) {
    if (gap_from_ == from && gap_hook_.running()) return;
    trace("more than five records are missing: the records from " + std::to_string(from) + " are asked for");
    gap_from_ = from;
    gap_frames_ = 0;
    send({{"type", "resend"}, {"from", from}});
    gap_hook_.start([this] {
        ++gap_frames_;
        if (gap_frames_ >= k_gap_limit_frames) {
            gap_hook_.stop();
            gap_from_ = -1;
            trace("the missing records did not come: the battle is lost as a disconnection");
            if (auto* b = shown_battle()) b->disconnect_lose();
            return;
        }
        if (gap_frames_ % k_gap_ask_frames == 0) send({{"type", "resend"}, {"from", gap_from_}});
    });
}

void Title_online::records_arrived() {
    if (gap_from_ < 0) return;
    gap_hook_.stop();
    gap_from_ = -1;
}

void Title_online::send_records_from(int from) {
    const battle::Log& log = view::log();
    const int length = int(log.size());
    if (from >= length) return;
    // Each message is the tail of the log as it stood at its end: five new entries at a time; a first
    // one that starts before entry 2 carries the whole log so far, both mulligan lists in it.
    int end = std::min(length, std::max(from, 0) + 5);
    for (int chunks = 0; chunks < k_max_chunks; ++chunks) {
        send({{"type", "execution"},
              {"length", end},
              {"phase", tail_of(log, std::size_t(end))},
              {"time", 0},
              {"seed", view::seed()}});
        if (end >= length) return;
        end = std::min(length, end + 5);
    }
    trace("the records asked for were cut at " + std::to_string(k_max_chunks) + " messages");
}

}  // namespace shell
