#include "standin/room_server/server.hpp"

#include <asio.hpp>

#include <algorithm>
#include <deque>
#include <istream>
#include <unordered_map>

#include "platform/realtime_wire.hpp"
#include "standin/room_server/request_line.hpp"

namespace standin::room {

namespace rt = platform::realtime;
using asio::ip::tcp;

namespace {

std::string dump_line(const json& message) {
    // Texts were checked on the way in; replace keeps a stray byte from throwing all the same.
    std::string line = message.dump(-1, ' ', false, json::error_handler_t::replace);
    line += '\n';
    return line;
}

// What the per-address caps count by: an IPv4 address (an IPv4-mapped one too) as it is, an IPv6 one by
// its /64, the block a single host is commonly handed.
std::string address_key(const asio::ip::address& a) {
    if (a.is_v6() && !a.to_v6().is_v4_mapped()) {
        asio::ip::address_v6::bytes_type bytes = a.to_v6().to_bytes();
        std::fill(bytes.begin() + 8, bytes.end(), 0);
        return asio::ip::address_v6(bytes).to_string() + "/64";
    }
    return a.is_v6() ? asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6()).to_string() : a.to_string();
}

}  // namespace

struct RoomServer::Impl : Sink {
    struct Connection {
        SessionId id = 0;
        tcp::socket socket;
        asio::streambuf input{rt::max_line_bytes};
        asio::steady_timer idle;
        std::deque<std::string> output;
        std::string sending;
        std::size_t queued = 0;
        bool writing = false;
        bool closing = false;
        Connection(asio::io_context& io) : socket(io), idle(io) {}
    };
    using ConnectionPtr = std::shared_ptr<Connection>;

    Impl(std::string key, std::string secret, ServerOptions o)
        : options(std::move(o)),
          rooms(std::move(key), std::move(secret), options.limits, *this),
          acceptor(io),
          sweeper(io) {}

    void log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    // ------------------------------------------------------------------ Sink
    void send(SessionId to, const json& message) override {
        auto it = connections.find(to);
        if (it == connections.end() || it->second->closing) return;
        enqueue(it->second, dump_line(message));
    }
    void send_all(const std::vector<SessionId>& to, const json& message) override {
        const std::string line = dump_line(message);
        for (SessionId s : to) {
            auto it = connections.find(s);
            if (it != connections.end() && !it->second->closing) enqueue(it->second, line);
        }
    }
    void close(SessionId session, const std::string& reason) override {
        auto it = connections.find(session);
        if (it == connections.end()) return;
        finish(it->second, reason);
    }

    // ------------------------------------------------------------------ connections
    void accept() {
        acceptor.async_accept([this](std::error_code ec, tcp::socket socket) {
            if (ec) {
                if (ec != asio::error::operation_aborted) accept();
                return;
            }
            std::error_code gone;
            const tcp::endpoint peer = socket.remote_endpoint(gone);
            if (connections.size() >= options.max_connections) {
                log("refused a connection: " + std::to_string(connections.size()) + " are open already");
                std::error_code ignored;
                socket.close(ignored);
            } else if (!gone) {
                auto c = std::make_shared<Connection>(io);
                c->socket = std::move(socket);
                c->id = next_id++;
                std::error_code ignored;
                c->socket.set_option(tcp::no_delay(true), ignored);
                connections[c->id] = c;
                arm_idle(c);
                rooms.opened(c->id, rt::make_nonce(), address_key(peer.address()));
                read(c);
            }
            accept();
        });
    }

    void arm_idle(const ConnectionPtr& c) {
        c->idle.expires_after(options.idle);
        c->idle.async_wait([this, c](std::error_code ec) {
            if (ec || c->closing) return;
            log("closed an idle connection of " + describe(c));
            rooms.closed(c->id);
            finish(c, "idle");
        });
    }

    std::string describe(const ConnectionPtr& c) const {
        std::string user = rooms.user_of(c->id);
        if (!user.empty()) return user;
        user = "connection ";
        user += std::to_string(c->id);
        return user;
    }

    void read(const ConnectionPtr& c) {
        asio::async_read_until(c->socket, c->input, '\n', [this, c](std::error_code ec, std::size_t n) {
            if (c->closing) return;
            if (ec) {
                if (ec == asio::error::not_found) {
                    // The line outgrew the buffer's limit: the peer is not speaking this protocol.
                    log("closed " + describe(c) + ": a line over " + std::to_string(rt::max_line_bytes) + " bytes");
                    rooms.closed(c->id);
                    finish(c, "line too long");
                } else {
                    drop(c);
                }
                return;
            }
            std::string line(asio::buffers_begin(c->input.data()), asio::buffers_begin(c->input.data()) + n);
            c->input.consume(n);
            line.pop_back();
            arm_idle(c);
            if (const std::optional<json> request = read_request_line(line)) rooms.request(c->id, *request);
            if (!c->closing) read(c);
        });
    }

    void enqueue(const ConnectionPtr& c, std::string line) {
        if (c->queued + line.size() > options.max_queued_bytes) {
            // A goodbye would only queue behind what it does not read: it is cut off. The rooms drop it
            // once the request that is sending this is over.
            log("closed " + describe(c) + ": it does not read what it is sent");
            rooms.closed(c->id);
            cut(c);
            return;
        }
        c->queued += line.size();
        c->output.push_back(std::move(line));
        write(c);
    }

    void write(const ConnectionPtr& c) {
        if (c->writing) return;
        if (c->output.empty()) {
            if (c->closing) shut(c);
            return;
        }
        c->writing = true;
        // Everything queued goes in one write: under load a line each would cost a system call each.
        c->sending.clear();
        while (!c->output.empty()) {
            c->sending += c->output.front();
            c->output.pop_front();
        }
        asio::async_write(c->socket, asio::buffer(c->sending), [this, c](std::error_code ec, std::size_t) {
            c->writing = false;
            if (ec) {
                c->output.clear();
                if (c->closing)
                    shut(c);
                else
                    drop(c);
                return;
            }
            c->queued -= c->sending.size();
            write(c);
        });
    }

    // Says why, lets the queue drain for a little while, then closes.
    void finish(const ConnectionPtr& c, const std::string& reason) {
        if (c->closing) return;
        std::string line = dump_line(json{{"ev", "bye"}, {"reason", reason}});
        c->queued += line.size();
        c->output.push_back(std::move(line));
        c->closing = true;
        // A peer that does not take its goodbye must not keep the socket, its slot and its output.
        c->idle.expires_after(options.farewell);
        c->idle.async_wait([this, c](std::error_code ec) {
            if (ec || !connections.count(c->id)) return;
            log("cut off " + describe(c) + ": it did not take its goodbye");
            cut(c);
        });
        // Nothing more is read; what was asked before the goodbye has been answered already.
        std::error_code ignored;
        c->socket.shutdown(tcp::socket::shutdown_receive, ignored);
        write(c);
    }

    // Closes at once, whatever is still queued or under way; the handlers then see the connection closing.
    // A reset, not a shutdown: a peer that reads nothing would hold a shut socket in the kernel, with its
    // unsent bytes, for as long as it keeps its window closed.
    void cut(const ConnectionPtr& c) {
        c->closing = true;
        c->output.clear();
        std::error_code ignored;
        c->socket.set_option(asio::socket_base::linger(true, 0), ignored);
        c->idle.cancel();
        c->socket.close(ignored);
        connections.erase(c->id);
    }

    void shut(const ConnectionPtr& c) {
        c->idle.cancel();
        std::error_code ignored;
        c->socket.shutdown(tcp::socket::shutdown_both, ignored);
        c->socket.close(ignored);
        connections.erase(c->id);
    }

    // The connection broke: its user drops out of its rooms.
    void drop(const ConnectionPtr& c) {
        rooms.closed(c->id);
        c->closing = true;
        c->idle.cancel();
        shut(c);
    }

    void sweep() {
        sweeper.expires_after(std::chrono::seconds(5));
        sweeper.async_wait([this](std::error_code ec) {
            if (ec) return;
            rooms.sweep();
            sweep();
        });
    }

    ServerOptions options;
    asio::io_context io;
    Rooms rooms;
    tcp::acceptor acceptor;
    asio::steady_timer sweeper;
    std::unordered_map<SessionId, ConnectionPtr> connections;
    SessionId next_id = 1;
};

RoomServer::RoomServer(std::string key, std::string secret, ServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(key), std::move(secret), std::move(options))) {}

RoomServer::~RoomServer() {
    stop();
    join();
}

int RoomServer::bind() {
    std::error_code ec;
    const auto address = asio::ip::make_address(impl_->options.address, ec);
    if (ec) return 0;
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(impl_->options.port));
    auto& a = impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    if (ec) return 0;
    a.set_option(tcp::acceptor::reuse_address(true), ec);
    a.bind(endpoint, ec);
    if (ec) return 0;
    a.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return 0;
    port_ = a.local_endpoint().port();
    return port_;
}

void RoomServer::run() {
    impl_->accept();
    impl_->sweep();
    impl_->io.run();
}

void RoomServer::stop() {
    impl_->io.stop();
}

}  // namespace standin::room
