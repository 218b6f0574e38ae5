#pragma once
// Where a standard button puts its label pictures: the eleven rules, first match wins.
// Kept apart from the button so that the rules can be read (and checked) as one table.
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct LabelPlace {
    std::string key;
    double x = 0;
    double y = 0;
    double scale = 1;
    bool operator==(const LabelPlace&) const = default;
};

// The label pictures in drawing order, each centred on its point in the button's own space.
std::vector<LabelPlace> button_labels(std::string_view label, std::string_view second_label, bool english,
                                      std::string_view atlas);

}  // namespace kit
