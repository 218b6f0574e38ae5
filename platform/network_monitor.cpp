/*
 * Tries a TCP connection again and again on its own thread and reports changes of the answer to
 * the display side. start() and stop() hand the work to that thread, where a probe resolves,
 * connects, records its answer and sets the timer for the next. Both sides number the runs: the
 * network side ignores handlers of an older run, and the display side drops reports whose number
 * no longer matches when the queue drains.
 */
#include "platform/network_monitor.hpp"

#include <asio.hpp>

#include <optional>
#include <thread>

namespace platform {

using asio::ip::tcp;

struct NetworkMonitor::Impl {
    Impl(NetworkMonitor& o, std::string address, NetworkMonitorOptions opts)
        : owner(o), options(opts), guard(asio::make_work_guard(io)), timer(io) {
        if (const auto colon = address.rfind(':'); colon != std::string::npos) {
            host = address.substr(0, colon);
            port = address.substr(colon + 1);
        }
        // Started in the body, once every member is constructed; the guard keeps run() from
        // returning while nothing is pending.
        thread = std::thread([this] { io.run(); });
    }
    ~Impl() {
        // Halting happens on the network thread, where the sockets and timers are used; join then
        // waits until no handler can still use this object.
        asio::post(io, [this] {
            halt();
            io.stop();
        });
        guard.reset();
        thread.join();
    }

    // Network thread from here on.
    void begin(std::uint64_t run) {
        halt();
        current = run;
        last.reset();
        probe(run);
    }
    void halt() {
        // The new number makes handlers that are already queued, which a cancel no longer reaches,
        // return early.
        ++current;
        timer.cancel();
        if (socket) {
            std::error_code ignored;
            socket->close(ignored);
        }
        if (resolver) resolver->cancel();
    }

    void probe(std::uint64_t run) {
        if (run != current) return;
        auto s = std::make_shared<tcp::socket>(io);
        auto r = std::make_shared<tcp::resolver>(io);
        auto deadline = std::make_shared<asio::steady_timer>(io);
        socket = s;
        resolver = r;
        // Shared by the deadline and the connection: whichever ends first gives the answer, and
        // the error that closing the socket causes in the other is ignored.
        auto done = std::make_shared<bool>(false);
        auto finish = [this, run, s, r, deadline, done](bool ok) {
            if (*done) return;
            *done = true;
            deadline->cancel();
            std::error_code ignored;
            s->close(ignored);
            if (run != current) return;
            if (!last || *last != ok) {
                last = ok;
                owner_report(run, ok);
            }
            // Counted from the answer, not from the probe's start: with the default options,
            // probes that time out begin 2500 ms apart.
            timer.expires_after(options.interval);
            timer.async_wait([this, run](std::error_code ec) {
                if (!ec) probe(run);
            });
        };
        deadline->expires_after(options.timeout);
        deadline->async_wait([finish](std::error_code ec) {
            if (!ec) finish(false);
        });
        // An address without a colon leaves both empty and is reported as unavailable.
        if (host.empty() || port.empty()) {
            finish(false);
            return;
        }
        r->async_resolve(host, port, [s, finish](std::error_code ec, tcp::resolver::results_type results) {
            if (ec) {
                finish(false);
                return;
            }
            asio::async_connect(*s, results, [finish](std::error_code ec2, const tcp::endpoint&) { finish(!ec2); });
        });
    }

    void owner_report(std::uint64_t run, bool ok) {
        owner.queue_.post([token = token, run, ok, self = &owner] {
            // The monitor is gone, or this run was stopped or replaced: the report is stale.
            if (!token || *token != run) return;
            if (self->receiver_) self->receiver_(ok);
        });
    }

    NetworkMonitor& owner;
    NetworkMonitorOptions options;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> guard;
    asio::steady_timer timer;
    std::thread thread;
    std::string host, port;
    std::shared_ptr<tcp::socket> socket;
    std::shared_ptr<tcp::resolver> resolver;
    std::uint64_t current = 0;
    std::optional<bool> last;
    // A copy of the owner's run token, handed to each report; set once before the first start.
    std::shared_ptr<std::uint64_t> token;
};

NetworkMonitor::NetworkMonitor(std::string address, MainQueue& queue, NetworkMonitorOptions options)
    : queue_(queue),
      address_(address),
      run_(std::make_shared<std::uint64_t>(0)),
      impl_(std::make_unique<Impl>(*this, std::move(address), options)) {
    // Posted before a start() can post its begin(), so the token is in place for the first report.
    asio::post(impl_->io, [impl = impl_.get(), token = run_] { impl->token = token; });
}

// Runs count from 1, so 0 makes each queued report stale before the monitor goes.
NetworkMonitor::~NetworkMonitor() {
    *run_ = 0;
    impl_.reset();
}

void NetworkMonitor::on_status(std::function<void(bool)> receiver) {
    receiver_ = std::move(receiver);
}

void NetworkMonitor::start() {
    if (running_) return;
    running_ = true;
    // Runs are numbered from 1 on both sides: the display side's number names the run whose reports count.
    const std::uint64_t run = ++*run_;
    asio::post(impl_->io, [impl = impl_.get(), run] { impl->begin(run); });
}

void NetworkMonitor::stop() {
    if (!running_) return;
    running_ = false;
    ++*run_;
    asio::post(impl_->io, [impl = impl_.get()] { impl->halt(); });
}

}  // namespace platform
