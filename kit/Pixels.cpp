#include "kit/Pixels.hpp"

#include "kit/juggler.hpp"
#include "kit/pictures.hpp"

#include "platform/tween.hpp"
#include "platform/utf8.hpp"

#include <cmath>

namespace kit {

namespace {
constexpr double k_wave_period = 2.0;
constexpr double k_letter_step = 0.2;
}  // namespace

Pixels::Pixels(bool top, std::string text) {
    const char* manager = top ? "asset_manager" : "asset_manager_1";
    int pen = 0;
    for (const auto& ch : platform::decode_utf8(text)) {
        if (ch.code == U' ') {
            pen += 10;
            continue;
        }
        std::string key = "pixel_";
        platform::append_utf8(key, ch.code);
        auto letter = picture(manager, key);
        letter->set_position(pen, 0);
        add_child(letter);
        letters_.push_back(letter);
        pen += int(std::trunc(letter->local_width() + 4));
    }
    set_touchable(false);
    set_scale(0.5);
    set_alpha(0);
}

Pixels::~Pixels() {
    juggler().remove_delayed_calls_to(this);
}

void Pixels::dispose() {
    halt();
    platform::Container::dispose();
}

// Stops the line's own motion and puts every letter back on its line.
void Pixels::halt() {
    juggler().remove_delayed_calls_to(this);
    wave_call_ = {};
    juggler().remove_tweens(this);
    for (auto& letter : letters_) {
        juggler().remove_tweens(letter.get());
        letter->set_y(0);
    }
}

void Pixels::start() {
    halt();
    set_alpha(0);
    auto self = weak_from_this().lock();
    if (!self) return;
    juggler().tween(self, 0.2, "easeOut")->fade_to(1).on_complete([this]() {
        wave();
        // Later waves start while the last letters of a long line still move: each letter's
        // own rise and fall never overlaps itself, so they are simply added.
        wave_call_ = juggler().repeat_call(
            k_wave_period, [this]() { wave(); }, 0, this);
    });
}

void Pixels::wave() {
    for (std::size_t k = 0; k < letters_.size(); ++k) {
        juggler()
            .tween(letters_[k], k_letter_step, "easeOut")
            ->animate("y", -10)
            .delay(k_letter_step * double(k))
            .repeat_count(2)
            .reverse(true);
    }
}

void Pixels::add() {
    halt();
    set_alpha(1);
}

void Pixels::stop() {
    halt();
    auto self = weak_from_this().lock();
    if (!self) {
        set_alpha(0);
        return;
    }
    juggler().tween(self, 0.3, "linear")->fade_to(0);
}

}  // namespace kit
