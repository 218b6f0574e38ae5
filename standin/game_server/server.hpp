#pragma once
// The HTTP side of the game server: cpp-httplib on a pool of request threads, every POST endpoint of
// Endpoints plus the pictures of the seed folder, with bounded bodies and time limits.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "standin/game_server/endpoints.hpp"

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
    std::function<void(const std::string&)> log;
};

class GameServer {
public:
    GameServer(Endpoints& endpoints, ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the address; the port actually bound (useful with port 0), or 0 when it cannot be bound.
    int bind();
    // Serves until stop(); blocks.
    void run();
    // bind() then run() on a thread of its own; false when the address cannot be bound.
    bool start();
    void stop();
    int port() const { return port_; }

private:
    void route();

    Endpoints& endpoints_;
    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    int listen_socket_ = -1;
};

}  // namespace standin
