#pragma once
// The room server's network side: asio on one thread, TCP, one JSON object per line each way. Each
// connection gets a challenge, has its lines bounded in size, its unsent output bounded, and is closed
// when it stays silent too long; the rules are Rooms'.
#include <chrono>
#include <memory>
#include <string>

#include "standin/room_server/rooms.hpp"
#include "standin/support/listener.hpp"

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
    // A connection being closed gets this long to take its goodbye and what was queued before it.
    std::chrono::milliseconds farewell{5000};
    Limits limits;
    // One line per refused or closed connection (never a chat text or a secret); null for none.
    support::LogLine log;
};

class RoomServer final : public support::Listener {
public:
    RoomServer(std::string key, std::string secret, ServerOptions options);
    ~RoomServer() override;

    int bind() override;
    void run() override;
    void stop() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace standin::room
