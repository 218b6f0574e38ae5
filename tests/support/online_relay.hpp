#pragma once
// A TCP relay between game processes and the room server, for the two-process match tests and the
// online soak: it passes every line on, and can lose and repeat the peers' battle messages (seeded,
// never more than four lost in a row) or cut every connection and refuse new ones for a while.
#include <fcntl.h>
#include <asio.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace online_support {

class Relay {
public:
    struct Loss {
        bool on = false;
        std::uint64_t seed = 1;
        double drop = 0.3;       // chance that a battle message is lost
        double duplicate = 0.1;  // chance that one that passes goes twice
        int max_run = 4;         // never more lost in a row
    };

    Relay(int upstream_port, Loss loss) : upstream_(upstream_port), loss_(loss), random_(loss.seed), acceptor_(io_) {
        // A port below the range the system hands out for outgoing connections: while the relay is cut,
        // no connection may take it over.
        std::random_device seed;
        std::mt19937 pick(seed());
        for (int attempt = 0; attempt < 200 && port_ == 0; ++attempt)
            if (!listen(20000 + int(pick() % 10000))) port_ = 0;
        thread_ = std::thread([this] { io_.run(); });
    }
    ~Relay() {
        asio::post(io_, [this] {
            closing_ = true;
            close_all();
            io_.stop();
        });
        thread_.join();
    }
    int port() const { return port_; }
    int dropped() const { return dropped_; }
    int duplicated() const { return duplicated_; }

    // Every connection is cut and the port refuses new ones for `length`; then it listens again.
    void cut(std::chrono::milliseconds length) {
        asio::post(io_, [this, length] {
            close_all();
            std::error_code ignored;
            acceptor_.close(ignored);
            auto timer = std::make_shared<asio::steady_timer>(io_, length);
            timer->async_wait([this, timer](std::error_code) { relisten(); });
        });
    }

private:
    struct Pipe {
        explicit Pipe(asio::io_context& io) : client(io), server(io) {}
        asio::ip::tcp::socket client, server;
        asio::streambuf from_client, from_server;
        std::deque<std::string> to_client, to_server;
        bool writing_client = false, writing_server = false;
        bool dead = false;
    };
    using PipePtr = std::shared_ptr<Pipe>;

    bool listen(int port) {
        using asio::ip::tcp;
        const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
        std::error_code ec;
        acceptor_.open(at.protocol(), ec);
        // The game processes started after it must not inherit the listening socket: one they hold would
        // keep the port listening (and never answering) through a cut.
        if (!ec && ::fcntl(acceptor_.native_handle(), F_SETFD, FD_CLOEXEC) != 0)
            ec = std::error_code(errno, std::system_category());
        if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) acceptor_.bind(at, ec);
        if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            std::error_code ignored;
            acceptor_.close(ignored);
            return false;
        }
        port_ = acceptor_.local_endpoint().port();
        accept();
        return true;
    }

    // After a cut, the same port again (tried every 50 ms while something still holds it).
    void relisten() {
        if (closing_ || listen(port_)) return;
        auto timer = std::make_shared<asio::steady_timer>(io_, std::chrono::milliseconds(50));
        timer->async_wait([this, timer](std::error_code) { relisten(); });
    }

    void accept() {
        acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket s) {
            if (ec) return;
            auto p = std::make_shared<Pipe>(io_);
            p->client = std::move(s);
            pipes_.insert(p);
            p->server.async_connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(upstream_)},
                                    [this, p](std::error_code ec2) {
                                        if (ec2) return kill(p);
                                        read(p, true);
                                        read(p, false);
                                    });
            accept();
        });
    }

    void read(const PipePtr& p, bool from_client) {
        auto& sock = from_client ? p->client : p->server;
        auto& buf = from_client ? p->from_client : p->from_server;
        asio::async_read_until(sock, buf, '\n', [this, p, from_client](std::error_code ec, std::size_t n) {
            if (ec || p->dead) return kill(p);
            auto& b = from_client ? p->from_client : p->from_server;
            std::string line(asio::buffers_begin(b.data()), asio::buffers_begin(b.data()) + n);
            b.consume(n);
            int copies = 1;
            if (loss_.on && battle_message(line)) {
                if (run_ < loss_.max_run && chance() < loss_.drop) {
                    ++run_;
                    ++dropped_;
                    copies = 0;
                } else {
                    run_ = 0;
                    if (chance() < loss_.duplicate) {
                        ++duplicated_;
                        copies = 2;
                    }
                }
            }
            for (int i = 0; i < copies; ++i) send(p, !from_client, line);
            read(p, from_client);
        });
    }

    // A peer's message of the battle itself; the hand-shake and the surrender are left alone.
    static bool battle_message(const std::string& line) {
        const auto m = nlohmann::json::parse(line, nullptr, false);
        if (!m.is_object()) return false;
        const bool chat = m.value("ev", "") == "chat" || m.value("op", "") == "chat";
        if (!chat || !m.contains("text") || !m["text"].is_string()) return false;
        const auto t = nlohmann::json::parse(m["text"].get<std::string>(), nullptr, false);
        if (!t.is_object()) return false;
        const std::string type = t.value("type", "");
        return type == "marigan" || type == "execution" || type == "emotion" || type == "reconnect" ||
               type == "reconnect_back" || type == "resend";
    }

    double chance() { return std::uniform_real_distribution<double>(0, 1)(random_); }

    void send(const PipePtr& p, bool to_client, std::string line) {
        auto& q = to_client ? p->to_client : p->to_server;
        q.push_back(std::move(line));
        write(p, to_client);
    }

    void write(const PipePtr& p, bool to_client) {
        bool& busy = to_client ? p->writing_client : p->writing_server;
        auto& q = to_client ? p->to_client : p->to_server;
        if (busy || q.empty() || p->dead) return;
        busy = true;
        auto& sock = to_client ? p->client : p->server;
        asio::async_write(sock, asio::buffer(q.front()), [this, p, to_client](std::error_code ec, std::size_t) {
            (to_client ? p->writing_client : p->writing_server) = false;
            if (ec) return kill(p);
            (to_client ? p->to_client : p->to_server).pop_front();
            write(p, to_client);
        });
    }

    void kill(const PipePtr& p) {
        if (p->dead) return;
        p->dead = true;
        std::error_code ignored;
        p->client.close(ignored);
        p->server.close(ignored);
        pipes_.erase(p);
    }

    void close_all() {
        const auto all = pipes_;
        for (const auto& p : all) kill(p);
    }

    int upstream_;
    Loss loss_;
    std::mt19937_64 random_;
    int run_ = 0;
    std::atomic<int> dropped_{0}, duplicated_{0};
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::set<PipePtr> pipes_;
    std::thread thread_;
    int port_ = 0;
    bool closing_ = false;
};

}  // namespace online_support
