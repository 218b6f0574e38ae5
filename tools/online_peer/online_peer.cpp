// online_peer: one side of an online match, headless, with the CPU answering for its own seat. It logs
// in to nothing: the save is made here (ID, name, rating, one deck drawn under the deck rules), the
// realtime keys come from the environment (VEXMOOR_REALTIME_KEY, VEXMOOR_REALTIME_SECRET), and the
// match is requested as the set-up screen's pop-up requests it. Matchmaking, the peer protocol, the
// battle scene and the engine are the game's own. Output, one line each:
//   STATE <n>            the connection state changed
//   TURN <n>             a turn began
//   NET lost, NET back   the own connection was lost, and rejoined; PEER away, PEER back the same of the peer
//                        (with where the battle stood)
//   RESULT {json}        the battle ended: losing seat, own seat, seed, rule digest, log length, rating
// and exit 0; a network error exits 3, the time limit 4 (after a LIMIT line with where the battle stood).
//
//   online_peer --realtime HOST:PORT --id ID [--probe HOST:PORT] [--name N] [--rate R] [--type rate|free|friend]
//               [--password P] [--deck-seed N] [--random-seed N] [--speed X] [--limit SECONDS]
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "battle/B_d.hpp"
#include "battle/action_record.hpp"
#include "engine/battle_engine.hpp"
#include "engine/digest.hpp"
#include "platform/random_source.hpp"
#include "tools/drivers/agents.hpp"
#include "tools/drivers/world.hpp"
#include "tools/online_peer/peer_hub.hpp"

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;

struct Options {
    std::string realtime, probe, id, name = "Peer", type = "rate", password;
    int rate = 1500;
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
        else
            return false;
    }
    return !o.realtime.empty() && !o.id.empty() && o.speed > 0 && o.limit > 0;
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
    online_peer::make_save(o.id, o.name, o.rate, o.deck_seed);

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
    S_d::set_ai(false);
    S_d::set_debug(false);
    S_d::set_replay(false);
    S_d::set_connect_type(o.type);
    S_d::set_battle_password(o.password);
    S_d::set_battle_mode(-1);
    S_d::set_exe(true);
    online.battle_connection();

    drivers::CpuAgent cpu;
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    int state = S_d::battle_mode(), turn = -1;
    bool lost = false, away = false;
    std::cout << "STATE " << state << std::endl;
    for (;;) {
        // Real time while either side's connection is down: the disconnection counters are the rules'.
        const bool down = B_d::net_disconnect() || B_d::net_disconnect_enemy();
        next += std::chrono::microseconds(static_cast<long long>(20000 / (down ? 1 : o.speed)));
        std::this_thread::sleep_until(next);
        if (std::chrono::steady_clock::now() > next + std::chrono::milliseconds(200))
            next = std::chrono::steady_clock::now();
        app.step();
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
            cpu.begin(*scene, local);
        }
        if (B_d::now_turn() != turn && B_d::now_phase() >= 2) {
            turn = B_d::now_turn();
            std::cout << "TURN " << turn << std::endl;
        }
        if (B_d::end()) break;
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
        if (r) scene->submit(*r);
    }
    auto* scene = hub.battle();
    json result{{"losing", scene->losing ? *scene->losing : -2},
                {"player", B_d::player()},
                {"seed", B_d::seed()},
                {"digest", std::to_string(digest(*scene))},
                {"log", B_d::phase().size()},
                {"turns", B_d::now_turn()},
                {"finish", B_d::finish_type()}};
    // The battle's end has closed the match as the game closes it (the hub's close_connection): the
    // room is kept until the peer leaves it (or a while), then the connection closes; then whatever the
    // save holds.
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
    return 0;
}
