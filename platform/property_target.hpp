#pragma once
// Anything whose numeric properties a tween can drive by name ("x", "alpha", ...).
#include <cstdint>
#include <string_view>

namespace platform {

class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;
    // Unknown names read as 0 and are ignored on write (set_property returns false).
    virtual double get_property(std::string_view name) const = 0;
    virtual bool set_property(std::string_view name, double value) = 0;

private:
    friend class Clock;
    // Tweens of this target on any clock: stopping the tweens of a target that has none (most calls: every
    // mark and picture is stopped before it is shown again) needs no walk through a clock.
    mutable std::uint32_t tweens_on_clocks_ = 0;
};

}  // namespace platform
