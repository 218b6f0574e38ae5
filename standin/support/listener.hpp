#pragma once
// The lifecycle both stand-in servers follow: bind an address, then serve on the calling thread or on one of
// the server's own, until stopped.
#include <functional>
#include <string>
#include <thread>

namespace standin::support {

// Takes one line of a program's log.
using LogLine = std::function<void(const std::string&)>;

class Listener {
public:
    Listener() = default;
    virtual ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Binds the address; the port actually bound (useful with port 0), or 0 when it cannot be bound.
    virtual int bind() = 0;
    // Serves until stop(); blocks.
    virtual void run() = 0;
    // bind() then run() on a thread of its own; false when the address cannot be bound.
    bool start();
    // Ends run(); callable from any thread but run()'s own.
    virtual void stop() = 0;
    int port() const { return port_; }
    // Why the last bind() failed ("Address already in use"); empty when it did not fail or gave no reason.
    const std::string& bind_error() const { return bind_error_; }

protected:
    // Waits for the thread start() began; a server calls it, after stop(), before its own members go.
    void join();
    // Whether run() on start()'s thread is serving yet; start() waits up to ten seconds for it.
    virtual bool serving() const { return true; }

    int port_ = 0;
    std::string bind_error_;

private:
    std::thread thread_;
};

}  // namespace standin::support
