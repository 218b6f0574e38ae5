#pragma once
// Anything whose numeric properties a tween can drive by name ("x", "alpha", ...).
#include <string_view>

namespace platform {

class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;
    // Unknown names read as 0 and are ignored on write (set_property returns false).
    virtual double get_property(std::string_view name) const = 0;
    virtual bool set_property(std::string_view name, double value) = 0;
};

}  // namespace platform
