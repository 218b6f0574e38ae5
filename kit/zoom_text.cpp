#include "kit/zoom_text.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kit {

namespace {

// Half a pixel of slack: the layout's pixel rounding must not count as running out.
constexpr double k_slack = 0.5;

struct OwnFormat {
    std::weak_ptr<platform::TextField> field;
    platform::TextFormat format;
};

// The fields live for the run (they belong to G_d), so the list stays as short as they are few.
platform::TextFormat own_format(const std::shared_ptr<platform::TextField>& field) {
    static std::vector<OwnFormat> known;
    std::erase_if(known, [](const OwnFormat& k) { return k.field.expired(); });
    for (const auto& k : known)
        if (k.field.lock() == field) return k.format;
    known.push_back({field, field->format()});
    return field->format();
}

platform::TextFormat at_size(const platform::TextFormat& own, double size) {
    platform::TextFormat f = own;
    f.size = size;
    f.leading = own.leading * size / own.size;  // the lines keep their proportions
    return f;
}

}  // namespace

bool text_fits(const platform::TextField& field) {
    const platform::Rect b = field.text_bounds();
    return b.y + b.height <= field.box_height() + k_slack && b.x + b.width <= field.box_width() + k_slack;
}

void set_zoom_text(const std::shared_ptr<platform::TextField>& field, std::string_view text) {
    if (!field) return;
    const platform::TextFormat own = own_format(field);
    field->set_format(own);
    field->set_text(text);
    if (own.size <= 0) return;
    const double smallest = std::ceil(own.size * k_zoom_text_min_share);
    for (double size = std::ceil(own.size) - 1; !text_fits(*field) && size >= smallest; --size)
        field->set_format(at_size(own, size));
}

}  // namespace kit
