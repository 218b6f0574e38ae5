#pragma once
// The game server's HTTP front, on asio: a few threads move bytes for every connection and frame whole
// requests (a strict head, then exactly the body its length names) under one deadline each; only complete
// requests reach the workers that run the handler. Waiting for a client's bytes holds no worker, so a client
// that trickles, or never sends, delays nobody else. Every request on a connection is answered in order; a
// request that cannot be framed is answered with its refusal and the connection is closed after it.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "standin/support/listener.hpp"

namespace standin {

struct HttpRequest {
    std::string method;
    std::string path;  // without its query, not decoded
    std::string content_type;
    std::string body;
    std::string remote_address;
};

struct HttpResponse {
    int status = 200;
    std::string content_type = "text/plain";
    std::string body;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 8470;  // 0: any free port
    // Workers running handlers. Most of a worker's time goes to waiting for its write's batch to be synced,
    // so there are many: the writes waiting together make the batches, and the batches the throughput.
    std::size_t threads = 128;
    std::size_t io_threads = 2;         // threads moving bytes and framing requests
    std::size_t queue = 512;            // complete requests waiting for a worker; one more is answered 503
    std::size_t max_head = 16 * 1024;   // request line and headers
    std::size_t max_body = 256 * 1024;  // the longest battle log fits many times over
    // From the moment the server is ready for a request (the connection's start, or the end of the previous
    // reply) until its last body byte; a connection that sends nothing in that time is closed.
    std::chrono::milliseconds request_deadline{10000};
    // Writing one reply.
    std::chrono::milliseconds write_deadline{10000};
    std::size_t per_address = 64;    // open connections from one address
    std::size_t connections = 4096;  // open connections in all
    // One line per refused or failed request (never a field's value); null for none.
    support::LogLine log;
};

class HttpFront : public support::Listener {
public:
    // The handler runs on a worker thread, many at once; it may also be given later, before run().
    explicit HttpFront(ServerOptions options, HttpHandler handler = nullptr);
    ~HttpFront() override;

    void handle_with(HttpHandler handler);

    int bind() override;
    void run() override;
    // Stops accepting, lets the handlers under way finish and their replies go out (up to a second), then
    // drops every connection: a client in the middle of sending never holds the stop up.
    void stop() override;

    std::size_t open_connections() const;
    const ServerOptions& options() const;

protected:
    bool serving() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace standin
