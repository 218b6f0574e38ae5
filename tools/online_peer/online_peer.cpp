// online_peer: one side of an online match, headless, with the CPU answering for its own seat. It logs
// in to nothing: the save is made here (ID, name, rating, one deck drawn under the deck rules), the
// realtime keys come from the environment (VEXMOOR_REALTIME_KEY, VEXMOOR_REALTIME_SECRET), and the
// match is requested as the set-up screen's pop-up requests it. Matchmaking, the peer protocol, the
// battle scene and the engine are the game's own. Output, one line each:
//   STATE <n>            the connection state changed
//   TURN <n>             a turn began
//   NET lost, NET back   the own connection was lost, and rejoined; PEER away, PEER back the same of the peer
//                        (with where the battle stood)
//   TICK <frames> <state> <covered>   every 50 frames: the frame count, the connection state and whether
//                        the start's black cover is on the stage (a watchdog's view of a live process)
//   UNFINISHED {json}    at the start: the save's note of an online battle the last run left in the middle
//   RESULT {json}        a battle ended: losing seat, own seat, seed, rule digest, log length, rating
// and, once the matches asked for are played, exit 0; a network error exits 3, the time limit 4 (after a
// LIMIT line with where the battle stood).
//
//   online_peer --realtime HOST:PORT --id ID [--probe HOST:PORT] [--name N] [--rate R] [--type rate|free|friend]
//               [--password P] [--deck-seed N] [--random-seed N] [--speed X] [--limit SECONDS]
//               [--server URL] [--data-dir DIR] [--matches N]
// --server posts the battle's end to that game server (registering the ID there first when the save is
// new); --data-dir keeps the save there across runs (a new save only when none is there); --matches plays
// that many matches one after another in the one run (0: until stopped), as a player taps the tile again.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"
#include "app/account_token.hpp"
#include "app/base645.hpp"
#include "app/save_store.hpp"
#include "app/upload.hpp"
#include "battle/B_d.hpp"
#include "battle/action_record.hpp"
#include "engine/battle_engine.hpp"
#include "engine/digest.hpp"
#include "platform/http.hpp"
#include "platform/random_source.hpp"
#include "shell/account_rules.hpp"
#include "shell/server_keys.hpp"
#include "shell/unfinished_battle.hpp"
#include "tools/drivers/agents.hpp"
#include "tools/drivers/world.hpp"
#include "tools/online_peer/peer_hub.hpp"

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;

struct Options {
    std::string realtime, probe, id, name = "Peer", type = "rate", password, server, data_dir;
    int rate = 1500;
    int matches = 1;
    std::uint64_t deck_seed = 1, random_seed = 1;
    double speed = 4;
    double limit = 600;
    int monitor_ms = 500;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--realtime")
            o.realtime = v;
        else if (a == "--probe")
            o.probe = v;
        else if (a == "--id")
            o.id = v;
        else if (a == "--name")
            o.name = v;
        else if (a == "--rate")
            o.rate = std::atoi(v.c_str());
        else if (a == "--type")
            o.type = v;
        else if (a == "--password")
            o.password = v;
        else if (a == "--deck-seed")
            o.deck_seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--random-seed")
            o.random_seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--speed")
            o.speed = std::atof(v.c_str());
        else if (a == "--limit")
            o.limit = std::atof(v.c_str());
        else if (a == "--monitor-ms")
            o.monitor_ms = std::atoi(v.c_str());
        else if (a == "--server")
            o.server = v;
        else if (a == "--data-dir")
            o.data_dir = v;
        else if (a == "--matches")
            o.matches = std::atoi(v.c_str());
        else
            return false;
    }
    return !o.realtime.empty() && !o.id.empty() && o.speed > 0 && o.limit > 0 && o.matches >= 0;
}

// A new player's registration at the game server, as the title screen's registration posts it, keeping
// the account's token the reply hands out (the posts of the battle's end carry it); the frames run until
// the answer (false when it never comes or names no player).
bool register_at_server(platform::Application& app, const Options& o) {
    platform::HttpClient client(o.server, app.main_queue());
    shell::NewLogin fresh;
    fresh.id = o.id;
    fresh.password = "peer1234";
    fresh.device = "4711";
    platform::SeededRandomSource random(o.random_seed);
    const std::string all = app::Base645::encrypts(shell::login_request_text(fresh), shell::scrambler_key(),
                                                   shell::scrambler_marker(), random);
    std::optional<bool> answered;
    client.post_form("login.php", {{"all", all}}, [&](platform::HttpReply reply) {
        answered = reply.ok && reply.body.find("player=") != std::string::npos;
        if (!*answered) return;
        const auto vars = platform::parse_urlencoded(reply.body);
        const auto token = vars.find(app::k_token_field);
        if (token != vars.end() && app::is_account_token(token->second))
            S_d::save_data({{app::k_token_field, token->second}});
    });
    for (int i = 0; i < 1000 && !answered; ++i) {
        app.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return answered.value_or(false);
}

std::uint64_t digest(battle::Battle& scene) {
    auto* host = dynamic_cast<engine::EngineHost*>(scene.ability.get());
    return engine::rule_digest(host ? &host->ability() : nullptr);
}

// Where the battle stands, to tell a stall from a slow battle.
std::string where() {
    std::ostringstream o;
    o << "state " << S_d::battle_mode() << " turn " << B_d::now_turn() << " owner " << B_d::turn_owner() << " seat "
      << B_d::player() << " log " << B_d::phase().size() << " ran " << B_d::now_phase() << " waiting " << B_d::taiki()
      << " target " << B_d::effect_exe() << " hand " << B_d::selecting_exe() << " exe " << S_d::exe() << " held "
      << B_d::wait_reconnect();
    if (!B_d::phase().empty()) o << " last " << battle::entry_to_json(B_d::phase().back()).dump();
    return o.str();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: online_peer --realtime HOST:PORT --id ID [options]\n";
        return 2;
    }
    drivers::World world;
    auto& app = world.app();
    S_d::set_plathome("desktop");
    S_d::set_device("desktop");
    S_d::set_english(true);
    B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(o.random_seed));
    const char* key = std::getenv("VEXMOOR_REALTIME_KEY");
    const char* secret = std::getenv("VEXMOOR_REALTIME_SECRET");
    S_d::set_realtime_api(key ? key : "");
    S_d::set_realtime_secret(secret ? secret : "");
    if (!o.data_dir.empty()) {
        app::save_store::close();
        app::save_store::set_data_dir(o.data_dir);
    }
    const bool new_player = !app::save_store::has_save();
    if (new_player) online_peer::make_save(o.id, o.name, o.rate, o.deck_seed);
    if (!o.server.empty()) {
        S_d::set_domain(o.server);
        app::UploadService::start(app.main_queue());
        if (new_player && !register_at_server(app, o)) {
            std::cerr << "online_peer: " << o.id << " could not be registered at " << o.server << "\n";
            return 5;
        }
    }
    if (auto note = shell::take_unfinished_battle()) {
        const auto rate_now = S_d::load_data("rate");
        std::cout << "UNFINISHED "
                  << json{{"type", note->type},
                          {"opponent", note->opponent},
                          {"room", note->room},
                          {"seed", note->seed},
                          {"rate_before", note->rate_before},
                          {"stake", note->stake},
                          {"rate_now", rate_now ? *rate_now : json(nullptr)}}
                         .dump()
                  << std::endl;
    }

    online_peer::PeerHub hub(app);
    shell::OnlineSettings settings;
    settings.realtime = o.realtime;
    settings.probe = o.probe;
    settings.monitor.interval = std::chrono::milliseconds(o.monitor_ms);
    settings.monitor.timeout = std::chrono::milliseconds(std::max(200, o.monitor_ms));
    shell::Title_online online(hub, settings);
    hub.attach(online);
    online.start();

    // As the pop-up requests it: the kind, the password, the connection 20 frames later.
    const auto request_match = [&] {
        S_d::set_ai(false);
        S_d::set_debug(false);
        S_d::set_replay(false);
        S_d::set_connect_type(o.type);
        S_d::set_battle_password(o.password);
        S_d::set_battle_mode(-1);
        S_d::set_exe(true);
        online.battle_connection();
    };
    request_match();

    drivers::CpuAgent cpu;
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    int state = S_d::battle_mode(), turn = -1, played = 0;
    bool lost = false, away = false;
    std::uint64_t frames = 0;
    std::cout << "STATE " << state << std::endl;
    for (;;) {
        // Real time while either side's connection is down: the disconnection counters are the rules'.
        const bool down = B_d::net_disconnect() || B_d::net_disconnect_enemy();
        next += std::chrono::microseconds(static_cast<long long>(20000 / (down ? 1 : o.speed)));
        std::this_thread::sleep_until(next);
        if (std::chrono::steady_clock::now() > next + std::chrono::milliseconds(200))
            next = std::chrono::steady_clock::now();
        app.step();
        if (++frames % 50 == 0)
            std::cout << "TICK " << frames << " " << S_d::battle_mode() << " " << (hub.covered() ? 1 : 0) << std::endl;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > o.limit) {
            std::cout << "LIMIT " << where() << std::endl;
            for (const auto& line : S_d::for_trace()) std::cerr << line << "\n";
            return 4;
        }
        if (S_d::battle_mode() != state) {
            state = S_d::battle_mode();
            std::cout << "STATE " << state << std::endl;
        }
        if (B_d::net_disconnect() != lost) {
            lost = B_d::net_disconnect();
            std::cout << (lost ? "NET lost" : "NET back") << std::endl;
        }
        if (B_d::net_disconnect_enemy() != away) {
            away = B_d::net_disconnect_enemy();
            std::cout << (away ? "PEER away " : "PEER back ") << where() << std::endl;
        }
        if (hub.popup.error) {
            for (const auto& line : S_d::for_trace()) std::cerr << line << "\n";
            return 3;
        }
        auto* scene = hub.battle();
        if (!scene || !hub.online_battle_shown()) continue;
        const int local = B_d::player();
        if (hub.just_shown) {
            hub.just_shown = false;
            turn = -1;
            cpu.begin(*scene, local);
        }
        if (B_d::now_turn() != turn && B_d::now_phase() >= 2) {
            turn = B_d::now_turn();
            std::cout << "TURN " << turn << std::endl;
        }
        if (B_d::end()) {
            json result{{"losing", scene->losing ? *scene->losing : -2},
                        {"player", B_d::player()},
                        {"seed", B_d::seed()},
                        {"digest", std::to_string(digest(*scene))},
                        {"log", B_d::phase().size()},
                        {"turns", B_d::now_turn()},
                        {"finish", B_d::finish_type()},
                        {"type", S_d::connect_type()},
                        {"opponent", B_d::player_id(1 - B_d::player())},
                        {"match", played}};
            // The battle's end has closed the match as the game closes it (the hub's close_connection):
            // the room is kept until the peer leaves it (or a while), then the connection closes; then
            // whatever the save holds, the posts to the game server gone out.
            for (int i = 0; i < 2000 && online.keeping_finished_room(); ++i) {
                app.step();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            for (int i = 0; i < 100; ++i) {
                app.step();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            const auto rate = S_d::load_data("rate");
            result["rate"] = rate ? *rate : json(nullptr);
            std::cout << "RESULT " << result.dump() << std::endl;
            if (o.matches != 0 && ++played >= o.matches) break;
            if (o.matches == 0) ++played;
            // The player leaves the result screen and taps the tile again.
            hub.drop_online_battle();
            request_match();
            continue;
        }
        if (B_d::now_phase() < 2) {
            if (B_d::marigan_rest() > 0 && !S_d::exe()) scene->marigan_decide();
            continue;
        }
        if (B_d::phase().size() != std::size_t(B_d::now_phase()) || B_d::turn_owner() != local) continue;
        std::optional<battle::Record> r;
        if (B_d::effect_exe())
            r = cpu.target(*scene, local);
        else if (B_d::selecting_exe())
            r = cpu.hand_card(*scene, local);
        else if (!S_d::exe() && !B_d::next_function())
            r = cpu.act(*scene, local);
        if (r) {
            B_d::mut_phase().push_back(*r);
            scene->network_message();
        }
    }
    if (!o.server.empty()) app::UploadService::stop();
    return 0;
}
