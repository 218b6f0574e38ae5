#pragma once
// Callbacks left on the clock (tweens, delayed calls) by a scene that may be gone when they fire: the
// scene keeps a flag, and the callback runs only while the flag still says it lives.
#include <functional>
#include <memory>

namespace shell {

inline std::function<void()> guarded(const std::shared_ptr<bool>& alive, std::function<void()> f) {
    return [alive = std::weak_ptr<bool>(alive), f = std::move(f)] {
        auto a = alive.lock();
        if (a && *a && f) f();
    };
}

}  // namespace shell
