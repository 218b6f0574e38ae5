#pragma once
// One background worker with two one-way channels of JSON arrays (passed by value).
#include "platform/main_queue.hpp"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

class Channel {
public:
    void send(nlohmann::json message);
    // Worker side: waits for the next message; nullopt once the channel is closed.
    std::optional<nlohmann::json> receive();
    std::optional<nlohmann::json> try_receive();
    // Display side: messages are handed to the handler through the main queue, between frames, in the
    // order they were sent. After unlisten (or a new listen) the old handler gets nothing more, not even
    // what already waits in the queue.
    void listen(MainQueue& queue, std::function<void(const nlohmann::json&)> handler);
    void unlisten();
    void close();
    bool closed() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<nlohmann::json> messages_;
    bool closed_ = false;
    struct Listener {
        std::function<void(const nlohmann::json&)> handler;
        bool live = true;  // read and written on the display thread only
    };
    // Under the lock: posting there keeps the queue in sending order.
    void post_locked(nlohmann::json message);

    MainQueue* queue_ = nullptr;
    std::shared_ptr<Listener> listener_;
};

using ChannelPtr = std::shared_ptr<Channel>;

// The worker's body: takes messages from to_child, answers on to_main, returns when to_child closes.
using WorkerBody = std::function<void(Channel& to_child, Channel& to_main)>;

class Worker {
public:
    Worker(ChannelPtr to_child, ChannelPtr to_main, WorkerBody body);
    ~Worker();  // closes to_child and joins
    // Starts the thread; false (with the reason) when the system refuses a thread.
    bool start(std::string* error = nullptr);
    bool running() const { return thread_.joinable(); }

private:
    ChannelPtr to_child_, to_main_;
    WorkerBody body_;
    std::thread thread_;
};

}  // namespace platform
