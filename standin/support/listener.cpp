/*
 * Binds on the caller's thread, then serves on a second one, polling until serving() holds or the
 * wait runs out.
 */
#include "standin/support/listener.hpp"

#include <chrono>

namespace standin::support {

Listener::~Listener() {
    join();
}

bool Listener::start() {
    if (bind() == 0) return false;
    thread_ = std::thread([this] { run(); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!serving() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return serving();
}

void Listener::join() {
    // Not joinable when no thread was started or an earlier join() took it, so repeated calls do
    // nothing.
    if (thread_.joinable()) thread_.join();
}

}  // namespace standin::support
