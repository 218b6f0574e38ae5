#pragma once
// A game server on a loopback port that answers every login with the same small reply (no presents,
// no news, a matchmaking table and the realtime keys), for the start-up benches.
#include "platform/http.hpp"

#include <httplib.h>

#include <string>
#include <thread>

namespace bench {

class LoopbackLogin {
public:
    LoopbackLogin() {
        server_.Post("/login.php", [](const httplib::Request&, httplib::Response& res) {
            const platform::FormFields reply{
                {"player", "[{}]"},
                {"times", "2024-05-01T10:00:00"},
                {"present", "no_result"},
                {"news", "no_result"},
                {"twitter", "no_result"},
                {"tumemasu", "no_result"},
                {"version", R"([{"battle_match":"[1,2,3,4,5,4,3,2,1,0,1,2,0,0,0,0,0,0,0,0,0,0,0,0]",)"
                            R"("battle_wall":"200","api":"k","secret":"s","season":"1"}])"}};
            res.set_content(platform::encode_form(reply), "application/x-www-form-urlencoded");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackLogin() {
        server_.stop();
        thread_.join();
    }
    LoopbackLogin(const LoopbackLogin&) = delete;
    LoopbackLogin& operator=(const LoopbackLogin&) = delete;

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace bench
