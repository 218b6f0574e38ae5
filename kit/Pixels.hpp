#pragma once
// An animated status line ("now connecting", "searching for opponent") of letter pictures
// "pixel_" + letter: hidden at first, faded in and waved every 2 s, or shown still.
#include "platform/clock.hpp"
#include "platform/display_object.hpp"
#include "platform/image.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kit {

class Pixels : public platform::Container {
public:
    // top: the letters of the title atlas, else of the menu atlas.
    Pixels(bool top, std::string text);
    ~Pixels() override;

    // Fades in over 0.2 s, then waves every 2 s while shown.
    void start();
    // Shown at once, still.
    void add();
    // Waves end, every letter goes back on its line, and the line fades out over 0.3 s.
    void stop();

    const std::vector<platform::ImagePtr>& letters() const { return letters_; }
    bool waving() const { return wave_call_.valid(); }

    void dispose() override;

private:
    void halt();
    void wave();

    std::vector<platform::ImagePtr> letters_;
    platform::DelayedCallId wave_call_{};
};

using PixelsPtr = std::shared_ptr<Pixels>;

}  // namespace kit
