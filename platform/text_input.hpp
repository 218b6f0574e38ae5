#pragma once
// The text input field: a box that shows what the player types, with a length limit in
// characters and a set of allowed characters. Typed text arrives through the
// TextInputRouter (SDL text and IME events for the focused input) or, in tests, through
// insert_text, backspace and commit directly. The limits apply to typing only; set_text
// puts any text in, as the platform's fields do.
#include "platform/image.hpp"
#include "platform/text_field.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Allowed characters written as the platform's "restrict" property writes them: single
// characters and ranges ("a-zA-Z0-9", "ぁ-ん"); a leading "^" starts from every character
// and takes away what follows, a later "^" switches between adding and taking away, and a
// backslash makes the next character plain ("\\-", "\\^", "\\\\"). Later entries win. An
// empty pattern allows everything.
class CharacterSet {
public:
    CharacterSet() = default;
    static CharacterSet parse(std::string_view pattern);
    bool allows(char32_t c) const;
    bool allows_all() const { return ranges_.empty() && start_allowed_; }

private:
    struct Range {
        char32_t low, high;
        bool allow;
    };
    std::vector<Range> ranges_;
    bool start_allowed_ = true;
};

class TextInput : public DisplayObject {
public:
    TextInput(std::shared_ptr<FontRegistry> fonts, double width, double height, TextFormat format = {});
    static std::shared_ptr<TextInput> make(std::shared_ptr<FontRegistry> fonts, double width, double height,
                                           TextFormat format = {}) {
        return std::make_shared<TextInput>(std::move(fonts), width, height, std::move(format));
    }

    const std::string& text() const { return text_; }
    // Replaces the text (and any composition) without the limits; on_change when it differs.
    void set_text(std::string_view text);
    // 0: no limit. Counted in characters (code points), not bytes.
    int max_chars() const { return max_chars_; }
    void set_max_chars(int n) { max_chars_ = n > 0 ? n : 0; }
    const std::string& restrict_pattern() const { return restrict_; }
    void set_restrict(std::string_view pattern);
    const CharacterSet& allowed() const { return allowed_; }

    const TextFormat& format() const { return format_; }
    void set_format(TextFormat format);
    // Drawn under the text, stretched to the box; a box of size 0 takes the picture's size.
    void set_background(TexturePtr picture);
    // Space between the box's sides and the text, design pixels.
    void set_padding(double padding);
    double box_width() const { return w_; }
    double box_height() const { return h_; }
    void set_box_size(double width, double height);

    // The router focuses and blurs inputs; a focused input shows its caret.
    bool focused() const { return focused_; }
    void set_focused(bool on);

    // Typing. insert_text keeps only allowed, printable characters up to the limit and
    // ends any composition; it returns how many characters went in.
    std::size_t insert_text(std::string_view utf8);
    // Removes the last character; false when there is none or an IME composition owns the key.
    bool backspace();
    // The return key: ends any composition and calls on_enter.
    void commit();
    // IME text being composed: shown after the text, not part of it until inserted.
    void set_composition(std::string_view utf8);
    const std::string& composition() const { return composition_; }

    std::function<void()> on_change;  // after every change of text()
    // Typed characters that the allowed set kept out (not those past the length limit), so that the
    // screen can say what the field takes instead of dropping keys without a word.
    std::function<void()> on_refuse;
    std::function<void()> on_enter;

    // The field that shows the text (for tests and fine tuning).
    TextField& field() { return *field_; }
    const TextField& field() const { return *field_; }

    void dispose() override;

protected:
    Rect local_rect() const override { return {0, 0, w_, h_}; }
    void render_self(RenderSupport& out, const Matrix& m, double alpha) override;

private:
    void refresh();
    void changed();

    std::shared_ptr<FontRegistry> fonts_;
    double w_, h_;
    double padding_ = 4;
    TextFormat format_;
    std::string text_;
    std::string composition_;
    std::string restrict_;
    CharacterSet allowed_;
    int max_chars_ = 0;
    bool focused_ = false;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Image> background_;
    std::shared_ptr<Quad> caret_;
    std::shared_ptr<Quad> underline_;
};

using TextInputPtr = std::shared_ptr<TextInput>;

}  // namespace platform
