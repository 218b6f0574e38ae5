#include "platform/device.hpp"

#include <SDL.h>

namespace platform {

bool open_url(const std::string& url) {
    // Only web addresses leave the game; anything else could name a program or a file.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

bool mail_composer_available() {
    return false;
}

bool rating_prompt_available() {
    return false;
}

}  // namespace platform
