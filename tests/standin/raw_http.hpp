#pragma once
// HTTP bytes as a hostile or careless client sends them, over a plain socket: whatever framing it likes,
// trickled or all at once, and the replies read back one by one. Every wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

namespace standin_test {

struct RawReply {
    int status = 0;
    std::string head;  // status line and headers
    std::string body;
    bool closes() const { return head.find("Connection: close") != std::string::npos; }
};

class RawHttp {
public:
    explicit RawHttp(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) close();
        int one = 1;
        if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~RawHttp() { close(); }
    RawHttp(RawHttp&& o) noexcept : fd_(o.fd_), eof_(o.eof_), buffer_(std::move(o.buffer_)) { o.fd_ = -1; }
    RawHttp(const RawHttp&) = delete;
    RawHttp& operator=(const RawHttp&) = delete;

    bool open() const { return fd_ >= 0; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool send(const std::string& bytes) {
        std::size_t off = 0;
        while (fd_ >= 0 && off < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return false;
            off += std::size_t(n);
        }
        return fd_ >= 0;
    }

    // The next whole reply, or nothing when the wait ran out or the server closed first.
    std::optional<RawReply> reply(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        std::size_t end;
        while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!fill(until)) return std::nullopt;
        RawReply r;
        r.head = buffer_.substr(0, end + 2);
        if (r.head.rfind("HTTP/1.1 ", 0) != 0 || r.head.size() < 12) return std::nullopt;
        r.status = std::stoi(r.head.substr(9, 3));
        std::size_t length = 0;
        if (const auto at = r.head.find("Content-Length: "); at != std::string::npos)
            length = std::stoul(r.head.substr(at + 16));
        while (buffer_.size() < end + 4 + length)
            if (!fill(until)) return std::nullopt;
        r.body = buffer_.substr(end + 4, length);
        buffer_.erase(0, end + 4 + length);
        return r;
    }

    // True once the server has closed the connection (within the wait); bytes that come first are kept.
    bool closed_by_server(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (fill(until)) {
        }
        return eof_;
    }

private:
    bool fill(std::chrono::steady_clock::time_point until) {
        if (fd_ < 0 || eof_) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0) return false;
        char chunk[16384];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        buffer_.append(chunk, std::size_t(n));
        return true;
    }

    int fd_ = -1;
    bool eof_ = false;
    std::string buffer_;
};

// A POST as the game's client frames it, with a body of its own.
inline std::string raw_post(const std::string& path, const std::string& body, const std::string& extra_headers = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           extra_headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace standin_test
