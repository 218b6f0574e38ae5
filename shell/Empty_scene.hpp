#pragma once
// The scene of a tab whose screen is not part of this build yet: the menus' background and nothing
// else, so that the tab opens and closes like any other.
#include "kit/New_Sprite.hpp"

#include <string>

namespace shell {

class Empty_scene : public kit::New_Sprite {
public:
    explicit Empty_scene(std::string mode);

    const std::string& mode() const { return mode_; }

private:
    std::string mode_;
};

}  // namespace shell
