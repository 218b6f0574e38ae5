#pragma once
// The one door between threads: other threads post work here, and the display thread runs
// it at the start of the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    // Display thread only. Work posted while draining runs on the next drain.
    void drain() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(pending_);
        }
        for (auto& fn : now) fn();
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
