#pragma once
// The short scale pop of the digit renderers: to a scale and back, in two legs of 0.15 s.
// A pop that starts while the last one runs restarts from the resting scale instead of from
// wherever the last one had got to, so repeated pops never leave a number shrunk.
#include "platform/display_object.hpp"
#include "platform/tween.hpp"

#include <memory>

namespace kit {

class Pop {
public:
    void play(platform::DisplayObject& target, double to_scale);
    bool running() const;
    void stop(platform::DisplayObject& target);

private:
    std::weak_ptr<platform::Tween> tween_;
    double rest_x_ = 1;
    double rest_y_ = 1;
};

}  // namespace kit
