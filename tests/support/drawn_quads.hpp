#pragma once
// What a display object draws, as the quads the renderer would get: each picture told apart by the
// key it was added under, with its extent, alpha and tint.
#include "platform/display_object.hpp"
#include "platform/render_support.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace test_support {

struct Drawn {
    std::string key;
    double x = 0, y = 0, width = 0, height = 0;  // the corners' extent in the space drawn into
    std::uint8_t alpha = 255;
    platform::Color color;
    bool smoothing = true;
    double cx() const { return x + width / 2; }
    double cy() const { return y + height / 2; }
};

// The quads the object draws in its parent's space; a picture missing from `keys` shows as "?".
inline std::vector<Drawn> drawn_quads(platform::DisplayObject& object,
                                      const std::map<const platform::TextureSource*, std::string>& keys) {
    platform::RenderSupport out;
    object.render(out, platform::Matrix{}, 1.0);
    std::vector<Drawn> result;
    for (const auto& q : out.quads()) {
        Drawn d;
        auto it = keys.find(q.source);
        d.key = it == keys.end() ? "?" : it->second;
        double l = q.x[0], t = q.y[0], r = q.x[0], b = q.y[0];
        for (int i = 1; i < 4; ++i) {
            l = std::min<double>(l, q.x[i]);
            r = std::max<double>(r, q.x[i]);
            t = std::min<double>(t, q.y[i]);
            b = std::max<double>(b, q.y[i]);
        }
        d.x = l;
        d.y = t;
        d.width = r - l;
        d.height = b - t;
        d.alpha = q.color[0].a;
        d.color = q.color[0];
        d.smoothing = q.smoothing;
        result.push_back(d);
    }
    return result;
}

}  // namespace test_support
