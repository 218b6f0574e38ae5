#pragma once
// Callbacks a scene leaves behind (touch listeners, tweens, delayed calls, frame hooks, replies) may
// fire after the scene is gone: the scene keeps a flag that says it lives, and the callback runs only
// while the flag still holds. A scene clears the flag (or drops it) when it is disposed.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kit {

namespace detail {
template <class F>
struct is_std_function : std::false_type {};
template <class R, class... A>
struct is_std_function<std::function<R(A...)>> : std::true_type {};
}  // namespace detail

// f, called with whatever the callback is given, while alive holds true; an empty std::function is
// never called.
template <class F>
auto while_alive(const std::shared_ptr<bool>& alive, F f) {
    return [alive = std::weak_ptr<bool>(alive), f = std::move(f)](auto&&... args) {
        const auto a = alive.lock();
        if (!a || !*a) return;
        if constexpr (detail::is_std_function<F>::value)
            if (!f) return;
        f(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace kit
