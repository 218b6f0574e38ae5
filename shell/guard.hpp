#pragma once
// Callbacks left on the clock (tweens, delayed calls) by a scene that may be gone when they fire: the
// scene keeps a flag, and the callback runs only while the flag still says it lives.
#include "kit/while_alive.hpp"

#include <functional>
#include <memory>

namespace shell {

inline std::function<void()> guarded(const std::shared_ptr<bool>& alive, std::function<void()> f) {
    return kit::while_alive(alive, std::move(f));
}

}  // namespace shell
