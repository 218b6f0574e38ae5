/*
 * Carries JSON messages between threads and runs a worker's body on its own thread. A sent message
 * goes to the main queue while a listener is set, and otherwise waits in the deque for a receive
 * or a later listen. One mutex guards the deque, the closed flag and the listener pointer.
 */
#include "platform/worker.hpp"

#include <system_error>

namespace platform {

void Channel::post_locked(nlohmann::json message) {
    // The call shares ownership of the listener, so the handler survives unlisten, and live is
    // tested when the call runs, not when it is posted.
    queue_->post([listener = listener_, m = std::move(message)]() {
        if (listener->live) listener->handler(m);
    });
}

void Channel::send(nlohmann::json message) {
    std::unique_lock lock(mutex_);
    // A message sent after the close is dropped silently.
    if (closed_) return;
    if (queue_ && listener_) {
        post_locked(std::move(message));
        return;
    }
    messages_.push_back(std::move(message));
    lock.unlock();
    cv_.notify_one();
}

std::optional<nlohmann::json> Channel::receive() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return closed_ || !messages_.empty(); });
    // Messages left at the close are still handed out; nullopt comes only once the deque is empty.
    if (messages_.empty()) return std::nullopt;
    auto m = std::move(messages_.front());
    messages_.pop_front();
    return m;
}

std::optional<nlohmann::json> Channel::try_receive() {
    std::lock_guard lock(mutex_);
    if (messages_.empty()) return std::nullopt;
    auto m = std::move(messages_.front());
    messages_.pop_front();
    return m;
}

void Channel::listen(MainQueue& queue, std::function<void(const nlohmann::json&)> handler) {
    std::lock_guard lock(mutex_);
    if (listener_) listener_->live = false;
    queue_ = &queue;
    listener_ = std::make_shared<Listener>(Listener{std::move(handler), true});
    // Messages that arrived before anyone listened are not lost, and go ahead of any sent from now on:
    // a sender on another thread waits for the lock.
    std::deque<nlohmann::json> waiting;
    waiting.swap(messages_);
    for (auto& m : waiting) post_locked(std::move(m));
}

void Channel::unlisten() {
    std::lock_guard lock(mutex_);
    if (listener_) listener_->live = false;
    queue_ = nullptr;
    listener_.reset();
}

void Channel::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    // Wakes every waiting receiver, as each has to see the close.
    cv_.notify_all();
}

bool Channel::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

Worker::Worker(ChannelPtr to_child, ChannelPtr to_main, WorkerBody body)
    : to_child_(std::move(to_child)), to_main_(std::move(to_main)), body_(std::move(body)) {}

Worker::~Worker() {
    // Must precede the join: a body blocked in receive would otherwise never return.
    if (to_child_) to_child_->close();
    if (thread_.joinable()) thread_.join();
}

bool Worker::start(std::string* error) {
    if (thread_.joinable()) return true;
    if (!to_child_ || !to_main_ || !body_) {
        if (error) *error = "the worker has no channels or no body";
        return false;
    }
    try {
        // The thread gets its own copies of the channel pointers and the body, so it touches no
        // member of the worker.
        thread_ = std::thread([c = to_child_, m = to_main_, b = body_]() { b(*c, *m); });
    } catch (const std::system_error& e) {
        if (error) *error = std::string("cannot start the worker thread: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace platform
