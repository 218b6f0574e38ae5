#pragma once
// The online half of the menu hub: matchmaking through the realtime room service (the search pair, the
// choice, the own room, the opponent check and the research), the connection state, the watch over the
// connection in battle with its reconnection, and the peer protocol in both directions: the sending
// side (ready, the mulligan list, the records, the surrender, send_emotion, the start of the battle;
// Title_online_protocol_send.cpp) and the receiving side (the check of every message, the hand-shake,
// the peer's battle messages; Title_online_protocol_receive.cpp). RealtimeListener_match hands over
// what the room service reports; all of it runs on the display thread only. The hub (Title) owns one
// for the run.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/action_record.hpp"
#include "battle/board_types.hpp"
#include "kit/frame_hook.hpp"
#include "platform/network_monitor.hpp"
#include "platform/realtime_client.hpp"
#include "shell/Online_hub.hpp"
#include "shell/online_match.hpp"

namespace shell {

class RealtimeListener_match;

struct OnlineSettings {
    std::string realtime;  // the realtime room server, "host:port"
    std::string probe;     // where the monitor checks the network; empty: the realtime server
    platform::NetworkMonitorOptions monitor;
    platform::RealtimeOptions client;
};

class Title_online {
public:
    Title_online(OnlineHub& hub, OnlineSettings settings);
    ~Title_online();
    Title_online(const Title_online&) = delete;
    Title_online& operator=(const Title_online&) = delete;

    // The hub's start: the monitor, and the client with its five listeners when the login gave keys.
    void start();

    // ---------------------------------------------------------------- called by the set-up screen
    void battle_connection();
    void battle_cancel();

    // ---------------------------------------------------------------- matchmaking
    void net_status_monitor(bool available);
    void searching_room();
    void researching_room();
    void cancel_ok();
    void checking_opponent();
    void remove_checking_opponent();
    void waiting_opponent();
    void network_error();
    void making_game();
    void battle_reconnect_add();
    // A new loss of the connection in battle: its tries start afresh, then as battle_reconnect_add.
    void battle_reconnect_start();
    void battle_response_add();
    void battle_response_remove();
    // This side came back into the room and its "reconnect" is not answered yet.
    bool awaiting_reconnect_answer() const { return response_hook_.running(); }
    // The own room: created under room_name, then joined and subscribed.
    void make_room();
    // What the choice among rooms reads of this player now.
    online::Searcher searcher() const;
    // The host waiting in its own room looks again now and then: two players who searched at the same
    // moment have each made a room, and the one whose room is younger goes to the older one.
    void host_waiting();
    // The second result of a host's look: the room to move to, if one qualifies and is older.
    void host_recheck(const std::vector<std::string>& first, const std::vector<platform::RealtimeRoom>& rooms);
    // A match that went wrong after the seats were agreed (the peer left, or the hand-shake stalled):
    // the waiting scene goes, the last opponent is forgotten again, the search starts over.
    void abandon_match(const std::string& why);
    // Everything one match leaves behind: its kept messages and their counters, the pair of "ready"s,
    // the hand-shake's reply and the hooks that repeat or watch them. A new match starts from none of
    // it (a re-send of the last battle's record in the next room would end the next battle).
    void forget_match();

    // ---------------------------------------------------------------- the peer protocol, sending side
    // The battle scene's calls (battle::Shell).
    void ready();
    void send_marigan(const battle::IntList& list);
    void send_surrender();
    // The log's last records before end, with this side's time when they end its turn.
    void send_records(const battle::Log& log, std::size_t end);
    void send_emotion(int num);
    void start_net_battle();
    // The battle's end, online: the last message goes out again, four times at once and then every 100
    // frames (nothing after it would repeat it: a lost final record would leave the peer waiting), and
    // the monitor stops. The room is kept a while (until the peer leaves it, at most 500 frames): a peer
    // that had the final record late is still running it, and a leave seen before its end would end its
    // battle as a disconnection instead. Then the room is left, deleted and the connection closed.
    void close_connection();
    // The room kept after the battle's end is left now (when the peer has left it, or a new match
    // begins); nothing when none is kept.
    void leave_finished_room();
    // The room kept after the battle's end, or empty; whether it is still kept.
    const std::string& finished_room() const { return finished_room_; }
    bool keeping_finished_room() const { return farewell_hook_.running(); }
    void net_battle_start();
    // The message goes into send_object of S_d and out as one chat text.
    void send(const nlohmann::json& message);
    // A gap of more than five records: the records from that log index are asked for, again every
    // 100 frames; if they have not come within 500 frames the battle is lost as a disconnection.
    void ask_for_records(int from);
    void records_arrived();
    // The peer asked for the records from that index: they go out as "execution" messages of five.
    void send_records_from(int from);

    // ---------------------------------------------------------------- the peer protocol, receiving side
    // A chat text of the room: checked (sender, room, type, every field), then acted on by its type. A
    // stranger's is turned away; the opponent's broken one ends what it belongs to.
    void receive_chat(const std::string& room, const std::string& sender, const std::string& text);

    // ---------------------------------------------------------------- shared with the listener
    OnlineHub& hub() { return hub_; }
    platform::RealtimeClient* realtime_client() { return client_.get(); }
    platform::NetworkMonitor* monitor() { return monitor_.get(); }
    // The battle scene while it is the shown scene: only then does the receiver act on it.
    battle::Battle* shown_battle();
    // Ends the running battle as a broken peer (a message that failed its check).
    void broken_peer(const std::string& why);
    // The hand-shake moved on: its watchdog starts over.
    void handshake_progress();
    // The opponent's ID before the match (restored when a match is abandoned).
    std::string previous_opponent;
    // The game_ready_return sent, for a repeated game_ready.
    nlohmann::json last_profile_reply;

    // The own profile fields of "game_ready" and "game_ready_return".
    void own_profile(nlohmann::json& m) const;
    // The peer sent its mulligan list again: ours may not have reached it.
    void resend_last_marigan();
    // A "ready" in battle: answered while the peer shows no sign of its battle yet.
    void answer_ready();
    // Something of the peer's battle (its mulligan list or records) has come.
    bool peer_battle_seen = false;

    // A reconnect's connect is under way (the listener clears it at its result).
    bool connecting = false;

    bool monitor_first = false;
    bool game_ready = false;
    bool game_enemy_ready = false;
    int ios_count = 0;
    int check_count = 0;
    int research_count = 0;
    int re_send = 0;

private:
    // The realtime client with its five listeners, once the keys are known.
    void make_client();
    // The match requested: the monitor starts afresh, and its first report connects.
    void start_monitor();
    // Each request and each cancel: a late answer of the login again acts only for its own request.
    int request_ = 0;
    // The battle's part of forget_match: what was sent and is repeated, what was seen of the peer's battle.
    void forget_battle_messages();
    void each_re_send();
    // The message the battle's end repeats: the surrender, the log closed by a disconnection's ending,
    // else the last record sent.
    nlohmann::json final_message() const;
    void send_search_pair();
    // A message that passed its check, by its type.
    void receive(const nlohmann::json& m);
    void receive_execution(const nlohmann::json& m);
    // The peer's log closed with its ending.
    void peer_ended(const battle::Record& ending);
    // Both seats of the battle from the own save and the peer's profile, the shared generator from the
    // seed, then the battle scene.
    void set_battle_data(const nlohmann::json& m);

    OnlineHub& hub_;
    OnlineSettings settings_;
    std::unique_ptr<platform::NetworkMonitor> monitor_;
    std::unique_ptr<platform::RealtimeClient> client_;
    std::vector<std::shared_ptr<RealtimeListener_match>> listeners_;
    kit::FrameHook check_hook_;
    kit::FrameHook research_hook_;
    kit::FrameHook re_send_hook_;
    kit::FrameHook reconnect_hook_;
    kit::FrameHook response_hook_;
    kit::FrameHook ios_hook_;
    kit::FrameHook gap_hook_;
    kit::FrameHook handshake_hook_;
    kit::FrameHook host_hook_;
    kit::FrameHook farewell_hook_;
    std::string finished_room_;
    int farewell_frames_ = 0;
    int host_frames_ = 0;
    double own_room_made_ms_ = 0;
    // Inside making_game, while the scene's construction reports ready.
    bool constructing_ = false;
    int handshake_frames_ = 0;
    int ready_frames_ = 0;
    std::uint64_t ready_answered_ = 0;
    // The last mulligan or execution message, for the re-sends; null before the battle's first.
    nlohmann::json last_battle_message_;
    int repeats_ = 0;
    int reconnect_frames_ = 0;
    // The counter's value at the last reconnection try (none yet: above any it reaches).
    int last_try_count_ = 1;
    int gap_from_ = -1;
    int gap_frames_ = 0;
    int resends_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace shell
