#pragma once
// A blocking line client over a plain socket for the room server's tests: every wait is bounded.
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/realtime_wire.hpp"

namespace standin_test {

struct ClientSocket {
    // The loopback address to connect from (any of 127/8 reaches the server): another "host".
    const char* from = nullptr;
    // A small receive buffer, set before connecting, so that a client that stops reading backs up the
    // server's output soon.
    int receive_buffer = 0;
};

class LineClient {
public:
    explicit LineClient(int port, ClientSocket how = {}) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (how.receive_buffer > 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &how.receive_buffer, sizeof how.receive_buffer);
        if (how.from) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, how.from, &local.sin_addr);
            ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        int one = 1;
        if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~LineClient() { close(); }
    LineClient(const LineClient&) = delete;
    LineClient& operator=(const LineClient&) = delete;

    bool open() const { return fd_ >= 0; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // False when the connection broke, or when the server took nothing for ten seconds.
    bool send_raw(const std::string& bytes) {
        std::size_t off = 0;
        while (off < bytes.size()) {
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 10000) <= 0) return false;
            const ssize_t n = ::send(fd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            if (n <= 0) return false;
            off += std::size_t(n);
        }
        return true;
    }
    bool send(const nlohmann::json& m) { return send_raw(m.dump() + "\n"); }
    // Every line that has come in already, waiting at most `quiet` for more after the last.
    std::vector<nlohmann::json> read_ready(std::chrono::milliseconds quiet = std::chrono::milliseconds(20)) {
        std::vector<nlohmann::json> out;
        while (auto m = read(quiet)) out.push_back(std::move(*m));
        return out;
    }
    // The next line, or nothing when the wait ran out or the server closed.
    std::optional<std::string> read_line(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || fd_ < 0) return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, int(left.count())) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) {
                closed_ = true;
                return std::nullopt;
            }
            buffer_.append(chunk, std::size_t(n));
        }
    }
    std::optional<nlohmann::json> read(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto line = read_line(limit);
        if (!line) return std::nullopt;
        return nlohmann::json::parse(*line);
    }
    // Reads until a message whose "re" or "ev" is `what` (others are dropped), bounded.
    std::optional<nlohmann::json> wait_for(const std::string& what,
                                           std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            auto m =
                read(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
            if (!m) return std::nullopt;
            if (m->value("re", "") == what || m->value("ev", "") == what) return m;
        }
        return std::nullopt;
    }
    // Takes the hello and connects as user; the connect reply's code.
    int login(const std::string& user, const std::string& key, const std::string& secret) {
        auto hello = read();
        if (!hello || !hello->contains("nonce")) return -1;
        send({{"op", "connect"},
              {"id", 1},
              {"user", user},
              {"key", key},
              {"proof", platform::realtime::connect_proof(secret, (*hello)["nonce"].get<std::string>(), user)}});
        auto r = wait_for("connect");
        return r ? (*r)["code"].get<int>() : -1;
    }
    // True once the server has ended the connection, seen without reading what it sent (a client that does
    // not read sees no goodbye; it sees the connection reset or shut).
    bool closed_without_reading(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        pollfd p{fd_, POLLRDHUP, 0};
        return ::poll(&p, 1, int(limit.count())) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
    }
    // True once the server has closed the connection (bounded wait).
    bool closed_by_server(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!closed_ && std::chrono::steady_clock::now() < until) read_line(std::chrono::milliseconds(100));
        return closed_;
    }

private:
    int fd_ = -1;
    bool closed_ = false;
    std::string buffer_;
};

}  // namespace standin_test
