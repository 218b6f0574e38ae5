#pragma once
// A stand-in for the game server inside a test: an HTTP server on loopback (a free port) that
// records the form fields of every post to one path and answers each with the status the test
// chooses and a URL-encoded reply.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class FormServer {
public:
    using Fields = std::map<std::string, std::string>;

    explicit FormServer(const std::string& path, std::string reply = "result=ok") : reply_(std::move(reply)) {
        server_.Post(path, [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            Fields fields;
            for (const auto& [name, value] : req.params) fields[name] = value;
            posts_.push_back(std::move(fields));
            res.status = status_;
            res.set_content(reply_, "application/x-www-form-urlencoded");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~FormServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    FormServer(const FormServer&) = delete;
    FormServer& operator=(const FormServer&) = delete;

    bool running() const { return port_ > 0 && server_.is_running(); }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>/": what S_d::domain takes.
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void set_status(int status) { status_ = status; }
    std::vector<Fields> posts() const {
        std::lock_guard lock(mutex_);
        return posts_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> status_{200};
    std::string reply_;
    mutable std::mutex mutex_;
    std::vector<Fields> posts_;
};

}  // namespace test_support
