/*
 * Routes SDL text, IME and key events to the one focused input and switches SDL text input on and
 * off with the focus. The input is held weakly, so focus does not keep it alive. Events go through
 * live, which checks the input afresh and blurs it if it has lost its focus flag or is no longer
 * shown.
 */
#include "platform/text_input_router.hpp"

#include "platform/text_input.hpp"

#include <SDL.h>

#include <cstring>

namespace platform {

namespace {

bool shown_on_stage(DisplayObject& o) {
    if (o.disposed() || !o.is_on_stage()) return false;
    // A hidden ancestor hides the input as well, so the whole parent chain has to be visible.
    for (const DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

}  // namespace

void TextInputRouter::set_platform_text_input(bool on) {
    // Only a window has an IME to switch; headless runs have no video.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void TextInputRouter::focus(const std::shared_ptr<TextInput>& input) {
    if (!input) return blur();
    auto old = focused_.lock();
    if (old == input) {
        input->set_focused(true);
        return;
    }
    // The old input is blurred first, so two inputs never show a caret at once.
    if (old) old->set_focused(false);
    focused_ = input;
    input->set_focused(true);
    set_platform_text_input(true);
}

void TextInputRouter::blur() {
    auto old = focused_.lock();
    focused_.reset();
    if (!old) return;
    old->set_focused(false);
    set_platform_text_input(false);
}

std::shared_ptr<TextInput> TextInputRouter::live() {
    auto in = focused_.lock();
    if (!in) return nullptr;
    if (!in->focused() || !shown_on_stage(*in)) {
        blur();
        return nullptr;
    }
    return in;
}

TextInput* TextInputRouter::focused() {
    // The temporary owner ends with this call, so the pointer is good only while something else
    // owns the input.
    return live().get();
}

void TextInputRouter::touch_began(DisplayObject* hit) {
    for (DisplayObject* o = hit; o; o = o->parent()) {
        if (auto* in = dynamic_cast<TextInput*>(o)) {
            // focus needs a shared owner; an input without one ends the walk and is treated like a
            // touch elsewhere, which blurs.
            if (auto owned = std::static_pointer_cast<TextInput>(in->weak_from_this().lock())) return focus(owned);
            break;
        }
    }
    blur();
}

bool TextInputRouter::handle_event(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_TEXTINPUT: {
            auto in = live();  // held: a change handler may drop the input
            if (!in) return false;
            // The length is bounded by the event's fixed array, so reading stops there even
            // without a terminator.
            in->insert_text(std::string_view(ev.text.text, strnlen(ev.text.text, sizeof ev.text.text)));
            return true;
        }
        case SDL_TEXTEDITING: {
            auto in = live();
            if (!in) return false;
            in->set_composition(std::string_view(ev.edit.text, strnlen(ev.edit.text, sizeof ev.edit.text)));
            return true;
        }
#if SDL_VERSION_ATLEAST(2, 0, 22)
        case SDL_TEXTEDITING_EXT: {
            // The long form carries a heap copy that the receiver frees.
            auto in = live();
            if (in && ev.editExt.text) in->set_composition(ev.editExt.text);
            // Freed even when no input took the text, since the event's copy would leak otherwise.
            SDL_free(ev.editExt.text);
            return in != nullptr;
        }
#endif
        case SDL_KEYDOWN: {
            const SDL_Keycode key = ev.key.keysym.sym;
            if (key != SDLK_BACKSPACE && key != SDLK_RETURN && key != SDLK_KP_ENTER) return false;
            auto in = live();
            if (!in) return false;
            // The key counts as handled even if backspace returns false, as it does during a
            // composition.
            if (key == SDLK_BACKSPACE)
                in->backspace();
            else
                in->commit();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace platform
