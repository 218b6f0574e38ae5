#pragma once
// The HTTP side of the game server: cpp-httplib on a pool of request threads, every POST endpoint of
// Endpoints plus the pictures of the seed folder, with bounded bodies and time limits.
#include <memory>
#include <string>

#include "standin/game_server/endpoints.hpp"
#include "standin/support/listener.hpp"

namespace httplib {
class Server;
}

namespace standin {

struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 8470;  // 0: any free port
    std::size_t threads = 32;
    std::size_t max_body = 256 * 1024;  // the longest battle log fits many times over
    int timeout_seconds = 10;
    // One line per refused or failed request (never a field's value); null for none.
    support::LogLine log;
};

class GameServer final : public support::Listener {
public:
    GameServer(Endpoints& endpoints, ServerOptions options);
    ~GameServer() override;

    int bind() override;
    void run() override;
    void stop() override;

private:
    bool serving() const override;
    void route();

    Endpoints& endpoints_;
    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    int listen_socket_ = -1;
};

}  // namespace standin
