#pragma once
// A property bag that tweens can drive, for tests that need no display tree.
#include "platform/property_target.hpp"

#include <map>
#include <string>

namespace platform::testing {

class FakeTarget final : public PropertyTarget {
public:
    double get_property(std::string_view name) const override {
        auto it = values.find(name);
        return it == values.end() ? 0.0 : it->second;
    }
    bool set_property(std::string_view name, double value) override {
        auto it = values.find(name);
        if (it == values.end()) return false;
        it->second = value;
        ++writes;
        return true;
    }
    double operator[](std::string_view name) const { return get_property(name); }

    std::map<std::string, double, std::less<>> values{{"x", 0}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}};
    int writes = 0;
};

}  // namespace platform::testing
