#pragma once
// The room server's network side: asio on one thread, TCP, one JSON object per line each way. Each
// connection gets a challenge, has its lines bounded in size, its unsent output bounded, and is closed
// when it stays silent too long; the rules are Rooms'.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "standin/room_server/rooms.hpp"

namespace standin::room {

struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 8471;  // 0: any free port
    // A connection that sends nothing for this long is closed (the client pings well within it).
    std::chrono::milliseconds idle{60000};
    std::size_t max_connections = 4096;
    // Output a slow reader has not taken yet; past it the connection is closed rather than the server's
    // memory growing.
    std::size_t max_queued_bytes = 1 << 20;
    Limits limits;
    // One line per refused or closed connection (never a chat text or a secret); null for none.
    std::function<void(const std::string&)> log;
};

class RoomServer {
public:
    RoomServer(std::string key, std::string secret, ServerOptions options);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds the address; the port actually bound (useful with port 0), or 0 when it cannot be bound.
    int bind();
    // Serves until stop(); blocks.
    void run();
    // bind() then run() on a thread of its own; false when the address cannot be bound.
    bool start();
    // Safe from any thread.
    void stop();
    int port() const { return port_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace standin::room
