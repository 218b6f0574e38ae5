// What the local player may touch (place, column, hand and turn-end highlights), the arrow over
// a drag's target, and the stamps. Display only: the legal moves decide what is lit.
#include "battle/B_d.hpp"

#include "app/S_d.hpp"
#include "battle/Emotion.hpp"
#include "battle/board.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"

#include <array>
#include <string>
#include <string_view>

namespace battle {

namespace {

using app::S_d;

std::string place_key(std::string_view prefix, int seat, int place) {
    return std::string(prefix) + std::to_string(seat) + "_" + std::to_string(place);
}

void blink(const Board_imagePtr& image, double from, double to, std::uint32_t color, double leg) {
    stop_tweens(image.get());
    image->set_alpha(from);
    image->set_color(platform::Color::rgb(color));
    legs(image, leg, 1000, "easeInOut")->fade_to(to);
}

// Accepts a null picture, so callers can hand over the result of a lookup unchecked. Stopping the
// tweens comes first, or a running blink would raise the alpha again. Scale and colour stay as
// they were.
void off(const Board_imagePtr& image) {
    if (!image) return;
    stop_tweens(image.get());
    image->set_alpha(0);
}

// The stamp bubble's place over a hero, and the palette buttons' slide targets.
constexpr double k_bubble_x = 270;
constexpr double k_local_bubble_y = 575;
constexpr double k_enemy_bubble_y = 195;
constexpr double k_opener_x = 475;
constexpr double k_opener_y = 795;

}  // namespace

// Lights one mark on a seat's field. Mode 2 pulses the size of the mark at k_awake_place and
// ignores place, color and speed; mode 1 pulses the "effecting_" mark and ignores color and speed;
// any other mode blinks the "selectable_" mark with the values given. field_selectable_end puts
// out all of them.
void B_d::field_selectable_start(int seat, int place, std::uint32_t color, double speed, int mode) {
    if (!valid_seat(seat)) return;
    if (mode == 2) {
        auto mark = board::image(place_key("selectable_", seat, k_awake_place));
        if (!mark) return;
        stop_tweens(mark.get());
        mark->set_alpha(0.99);
        mark->set_color(platform::Color::rgb(0xFF7899));
        mark->set_scale(0.95 * mark->default_scale);
        legs(mark, 0.7, 1000, "easeInOutBack")->scale_to(mark->default_scale);
        return;
    }
    if (mode == 1) {
        auto mark = board::image(place_key("effecting_", seat, place));
        if (!mark) return;
        stop_tweens(mark.get());
        mark->set_alpha(1);
        mark->set_color(platform::Color::rgb(0x00FFFF));
        mark->set_scale(0.9 * mark->default_scale);
        // A pulse that only runs outwards: each cycle starts again from the small faint mark.
        tween(mark, 0.5, "easeOut")->scale_to(1.3 * mark->default_scale).fade_to(0).repeat_count(1000);
        return;
    }
    auto mark = board::image(place_key("selectable_", seat, place));
    if (!mark) return;
    // Mode 2 animates the scale of a "selectable_" mark and off does not restore it, so a blink
    // sets the size again first.
    mark->set_scale(mark->default_scale);
    blink(mark, 0.5, 0.8, color, speed);
}

void B_d::field_selectable_end() {
    // Runs before every record: one pass over the board's pictures instead of a lookup for each of
    // the 22 marks, taking for each mark's name the first live picture, as board::image would.
    if (!total_sprite) return;
    constexpr std::string_view k_prefixes[2] = {"selectable_", "effecting_"};
    // Places run from 0 to 5 for "selectable_" and 0 to 4 for "effecting_": 2 seats times 6 plus 2
    // times 5 makes the 22 marks.
    constexpr int k_last_place[2] = {5, 4};
    std::array<std::array<std::array<bool, 6>, 2>, 2> done{};
    for (const auto& item : total_sprite->image_A) {
        if (item->disposed()) continue;
        const std::string_view name = item->name();
        for (int kind = 0; kind < 2; ++kind) {
            const auto prefix = k_prefixes[std::size_t(kind)];
            // "<prefix><seat>_<place>", one digit each.
            if (name.size() != prefix.size() + 3 || !name.starts_with(prefix) || name[prefix.size() + 1] != '_')
                continue;
            const int seat = name[prefix.size()] - '0', place = name[prefix.size() + 2] - '0';
            if (seat < 0 || seat > 1 || place < 0 || place > k_last_place[std::size_t(kind)]) continue;
            bool& seen = done[std::size_t(kind)][std::size_t(seat)][std::size_t(place)];
            if (seen) continue;
            if (auto image = std::dynamic_pointer_cast<Board_image>(item)) {
                // Set only once the picture is of the right type, so an item of another type with
                // the same name does not use up the mark's turn.
                seen = true;
                off(image);
            }
        }
    }
}

// Columns are 0 to 2; any other value is ignored. line_selectable_end clears all three without
// needing to know which was lit.
void B_d::line_selectable_start(int col) {
    if (col < 0 || col > 2) return;
    if (auto mark = board::image("line_selectable_" + std::to_string(col))) blink(mark, 0.5, 0.8, 0x00FF00, 0.5);
}

void B_d::line_selectable_end() {
    for (int col = 0; col < 3; ++col) off(board::image("line_selectable_" + std::to_string(col)));
}

// Goes through both hands, not only the local player's, and ends the highlight through each card's
// own end().
void B_d::hand_selectable_end() {
    for (const auto& hand : hand_A)
        for (const auto& card : hand)
            if (card) card->end();
}

// While a replay runs, the mark lights only if the caller passes true; outside a replay the
// argument makes no difference.
void B_d::turn_selectable_start(bool replay) {
    if (S_d::replay() && !replay) return;
    auto mark = board::image("turnend_selectable");
    if (!mark) return;
    stop_tweens(mark.get());
    mark->set_alpha(0.8);
    legs(mark, 0.5, 1000, "easeInOut")->fade_to(1);
}

void B_d::turn_selectable_end() {
    off(board::image("turnend_selectable"));
}

// Points at one of the field places 0 to 4. The arrow starts 90 above the place and moves towards
// 70 above it, repeating until remove_arrow.
void B_d::add_arrow(int seat, int place) {
    auto arrow = board::image("arrow");
    if (!arrow || !valid_seat(seat) || place < 0 || place > 4) return;
    const Place at = field_card_place_A[std::size_t(seat)][std::size_t(place)];
    // Without this, the y animation for an earlier target would keep pulling the arrow to its old
    // height.
    stop_tweens(arrow.get());
    arrow->set_position(at.x, at.y - 90);
    arrow->set_alpha(1);
    legs(arrow, 0.3, 1000, "easeInOut")->animate("y", at.y - 70);
}

void B_d::remove_arrow() {
    off(board::image("arrow"));
}

// Opens the stamp palette: buttons 1 to 3 slide out sideways from the opener's position, and one
// mute button slides along y. Six buttons are required because index 5 may be used.
void B_d::set_emotion() {
    auto layer = board::layer("emotion");
    if (!layer || emotion_button_A.size() < 6) return;
    static constexpr double slide_x[] = {395, 315, 235};
    for (int i = 1; i <= 3; ++i) {
        auto& b = emotion_button_A[std::size_t(i)];
        stop_tweens(b.get());
        b->set_alpha(0);
        b->set_position(k_opener_x, k_opener_y);
        layer->add_child(b);
        tween(b, 0.2, "easeOut")->animate("x", slide_x[i - 1]).fade_to(1);
    }
    // Button 4 while _emotion is on, button 5 while it is off. The choice is made on opening;
    // use_emotion flips the flag but does not exchange the button.
    auto& mute = emotion_button_A[_emotion ? 4 : 5];
    stop_tweens(mute.get());
    mute->set_alpha(0);
    mute->set_position(k_opener_x, k_opener_y);
    layer->add_child(mute);
    tween(mute, 0.2, "easeOut")->animate("y", 731).fade_to(1);
}

// Takes the palette off the screen. With keep, button 0, the opener, stays in place; its tweens
// are stopped all the same. The buttons remain in emotion_button_A for the next opening.
void B_d::erace_emotion(bool keep) {
    for (std::size_t i = 0; i < emotion_button_A.size(); ++i) {
        auto& b = emotion_button_A[i];
        stop_tweens(b.get());
        if (!(keep && i == 0)) b->remove_from_parent();
    }
}

// Puts the opener, button 0, back at its place and fades it in, from where set_emotion can spread
// the others.
void B_d::emotion_start() {
    auto layer = board::layer("emotion");
    if (!layer || emotion_button_A.empty()) return;
    auto& opener = emotion_button_A[0];
    stop_tweens(opener.get());
    opener->set_position(k_opener_x, k_opener_y);
    opener->set_alpha(0);
    layer->add_child(opener);
    tween(opener, 0.2)->fade_to(1);
}

// Shows a stamp over the local or the enemy hero, or, for 4, handles the mute choice. emotion_A
// holds eight bubbles: 0 to 3 local, 4 to 7 enemy. Each side clears only its own four, so both
// heroes can show a stamp at once.
void B_d::use_emotion(int n, bool enemy) {
    // Stamp numbers come from the peer: only 0 to 4 name anything.
    if (n < 0 || n > 4) {
        S_d::add_trace("B_d: stamp " + std::to_string(n) + " refused");
        return;
    }
    auto layer = board::layer("used");
    if (!layer || emotion_A.size() < 8) return;
    const std::size_t first = enemy ? 4 : 0;
    auto take_off = [first] {
        for (std::size_t i = first; i < first + 4; ++i) {
            stop_tweens(emotion_A[i].get());
            emotion_A[i]->remove_from_parent();
        }
    };
    take_off();
    if (n == 4) {
        // Only the local player's choice flips the flag; a 4 from the peer merely clears its
        // bubble.
        if (!enemy) _emotion = !_emotion;
        return;
    }
    // Bubbles are stored in reverse order of the stamp numbers: local stamp 0 is index 3, and
    // enemy stamp 1 is 4 + 2 = 6.
    auto& bubble = emotion_A[first + std::size_t(3 - n)];
    bubble->set_position(k_bubble_x, enemy ? k_enemy_bubble_y : k_local_bubble_y);
    bubble->set_scale(0.8);
    bubble->set_alpha(1);
    layer->add_child(bubble);
    // Counted from the start of the entry animation, so it must be longer than that: 1 second
    // against 0.2, or 1.2 against 0.4 for the slower entries.
    double hold = 1;
    switch (n) {
        case 0:
            bubble->set_scale(0);
            tween(bubble, 0.2, "easeOut")->scale_to(0.8);
            break;
        case 1:
            bubble->set_alpha(0);
            tween(bubble, 0.4, "easeOut")->fade_to(1);
            hold = 1.2;
            break;
        case 2:
            bubble->set_scale_y(0.5);
            bubble->set_alpha(0);
            tween(bubble, 0.2, "easeOut")->animate("scaleY", 0.8).fade_to(1);
            break;
        default:
            bubble->set_scale(0);
            tween(bubble, 0.4, "easeOutBack")->scale_to(0.8);
            hold = 1.2;
            break;
    }
    tween(bubble, 0.2)->fade_to(0).delay(hold).on_complete([first] {
        // Runs well after this call has returned, so first is captured by value and the list's
        // size is tested again.
        for (std::size_t i = first; i < first + 4 && i < emotion_A.size(); ++i) emotion_A[i]->remove_from_parent();
    });
}

}  // namespace battle
