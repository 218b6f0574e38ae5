#pragma once
// Easing curves: map the linear progress of a tween (0 at its start, 1 at its end) to the
// share of the way its properties have moved. Built-in curves end exactly at 0 and 1;
// the back curves overshoot in between.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Easing = std::function<double(double)>;

namespace easing {

// Overshoot of the back curves (about 10 %).
inline constexpr double k_back_overshoot = 1.70158;

double linear(double t);
double ease_in(double t);           // t^3
double ease_out(double t);          // mirror of ease_in
double ease_in_out(double t);       // ease_in for the first half, ease_out for the second
double ease_in_back(double t);      // swings back below the start, then runs to the end
double ease_out_back(double t);     // overshoots the end, then settles
double ease_in_out_back(double t);  // swings back at the start and overshoots the end
double ease_out_bounce(double t);   // lands on the end value and bounces, each time lower

}  // namespace easing

struct EasingLookup {
    Easing curve;
    bool known = false;  // false: the name was not registered and `curve` is linear
};

// Curves by name. Starts with "linear", "easeIn", "easeOut", "easeInOut", "easeInBack",
// "easeOutBack" and "easeInOutBack"; callers add their own curves under names of their choosing.
class EasingRegistry {
public:
    EasingRegistry();

    // Adds or replaces a curve. Refused (false) for an empty name or an empty function.
    bool register_easing(std::string name, Easing curve);
    bool has(std::string_view name) const;
    // Never fails: an unknown name gives linear with `known` false, for the caller to report.
    EasingLookup find(std::string_view name) const;

private:
    struct Named {
        std::string name;
        Easing curve;
    };
    const Named* named(std::string_view name) const;
    // A handful, asked for by name at every tween: a scan that compares lengths first beats a tree of names.
    std::vector<Named> curves_;
};

}  // namespace platform
