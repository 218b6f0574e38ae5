#pragma once
// Sends typing to the one focused text input. The application hands it every touch that
// begins (a touch on an input focuses it, any other touch blurs it) and every SDL event
// before its own handling; text, IME composition, backspace and return go to the focused
// input. An input that was disposed or has left the stage (or is hidden) gets nothing.
#include <memory>

union SDL_Event;

namespace platform {

class DisplayObject;
class TextInput;

class TextInputRouter {
public:
    void focus(const std::shared_ptr<TextInput>& input);
    void blur();
    // The focused input, if it can still take typing.
    TextInput* focused();

    // `hit`: what the touch began on (null: nothing).
    void touch_began(DisplayObject* hit);
    // True when the focused input took the event (the application then ignores it).
    bool handle_event(const SDL_Event& event);

private:
    void set_platform_text_input(bool on);
    std::shared_ptr<TextInput> live();

    std::weak_ptr<TextInput> focused_;
};

}  // namespace platform
