#pragma once
// Whether the network reaches a service: a TCP connection to a configurable address is tried at a fixed
// interval on a thread of its own, and the answer is reported through the main queue once after each
// start and again whenever it changes. Reports of a run that has been stopped never arrive.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/main_queue.hpp"

namespace platform {

struct NetworkMonitorOptions {
    std::chrono::milliseconds interval{1000};
    // A probe that has not connected by then counts as unavailable.
    std::chrono::milliseconds timeout{1500};
};

class NetworkMonitor {
public:
    // address: "host:port" to probe.
    NetworkMonitor(std::string address, MainQueue& queue, NetworkMonitorOptions options = {});
    ~NetworkMonitor();
    NetworkMonitor(const NetworkMonitor&) = delete;
    NetworkMonitor& operator=(const NetworkMonitor&) = delete;

    // Display thread: the receiver of every report (true: available).
    void on_status(std::function<void(bool available)> receiver);
    // Starts probing (again); the first probe's answer is always reported. Starting a running monitor
    // changes nothing.
    void start();
    void stop();
    bool running() const { return running_; }
    const std::string& address() const { return address_; }

private:
    struct Impl;
    MainQueue& queue_;
    std::string address_;
    std::function<void(bool)> receiver_;
    bool running_ = false;
    // Display thread only: the run whose reports are current, and whether the monitor still exists.
    std::shared_ptr<std::uint64_t> run_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
