#pragma once
// One touch (the mouse on the desktop) as display objects see it.
#include "platform/geometry.hpp"

namespace platform {

class DisplayObject;

enum class TouchPhase { began, moved, ended };

struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
    int id = 0;
    Point global;                             // stage coordinates
    Point previous_global;                    // where the touch was on the previous event
    DisplayObject* target = nullptr;          // the object hit when the touch began
    DisplayObject* current_target = nullptr;  // the object whose handler runs
    bool stopped = false;                     // set by a handler to stop the bubbling

    Point location_in(const DisplayObject& space) const;
    void stop() { stopped = true; }
};

}  // namespace platform
