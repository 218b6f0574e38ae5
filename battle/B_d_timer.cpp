// The turn timer, who may act now, the short way round for rotations and the stacking of the
// board pieces for an attack.
#include "battle/B_d.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/board.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"
#include "platform/random_source.hpp"

#include <cmath>
#include <numbers>
#include <string>

namespace battle {

namespace {

using app::S_d;

constexpr double k_pi = std::numbers::pi;

// Brings an angle into the range above -pi and up to pi: 3 pi / 2 becomes -pi / 2, and -pi becomes
// pi.
double into_half_turns(double a) {
    while (a > k_pi) a -= 2 * k_pi;
    while (a <= -k_pi) a += 2 * k_pi;
    return a;
}

}  // namespace

void B_d::time_on() {
    if (auto layer = board::layer("time")) {
        stop_tweens(layer.get());
        tween(layer, 0.2, "easeIn")->fade_to(1);
    }
}

void B_d::time_off() {
    if (auto layer = board::layer("time")) {
        stop_tweens(layer.get());
        tween(layer, 0.2, "easeIn")->fade_to(0);
    }
}

void B_d::time_change() {
    if (!_rest_time_change) return;
    _rest_time_change = false;
    auto number = board::right_number("rest_time");
    if (!number) return;
    // The frame handlers never count below 0; a stray value must not show a minus sign.
    if (_rest_time < 0) S_d::add_trace("B_d: rest_time " + std::to_string(_rest_time) + " shown as 0");
    // 50 frames count as a second, rounded down: 500 frames show 10, and 499 show 9, which starts
    // the warning pulse.
    const int seconds = std::max(0, _rest_time / 50);
    number->set_number(seconds);
    stop_tweens(number.get());
    // A pulse stopped halfway leaves the number moved and enlarged, so it is put back to rest
    // first.
    number->set_position(40, 780);
    number->set_scale(0.5);
    if (seconds < 10) {
        if (auto sound = S_d::sound_managers()) sound->try_play("cancel");
        legs(number, 0.3, 2, "easeOut")->move_to(70, 750).scale_to(2);
    }
}

bool B_d::available(int seat) {
    if (!valid_seat(seat)) return false;
    const int owner = turn_owner();
    // In debug without the CPU the turn owner may act whichever seat is local, so one client can
    // play both.
    if (S_d::debug() && !S_d::ai()) return seat == owner;
    return owner == _player && seat == _player;
}

// In degrees: for a sprite at 170 and an angle of -170 the result is 190, a turn of 20 instead of
// 340.
double B_d::adjest_radian(double angle, const platform::DisplayObject& sprite) {
    const double rotation = into_half_turns(sprite.rotation());
    angle = into_half_turns(angle);
    if (angle + k_pi < rotation)
        angle += 2 * k_pi;
    else if (angle > rotation + k_pi)
        angle -= 2 * k_pi;
    return angle;
}

void B_d::change_chara_depth() {
    bool asked = false;
    for (const auto& row : field_A)
        for (const auto& piece : row)
            if (piece && piece->addchild_number != 0) asked = true;
    if (!asked) return;
    auto layer = board::layer("field");
    if (!layer) return;
    // Adding a piece again moves it to the top, so higher levels end above lower ones. Clearing
    // the number inside the loop adds no piece twice, because no later pass looks for level 0.
    for (int level = 0; level <= 2; ++level)
        for (const auto& row : field_A)
            for (const auto& piece : row)
                if (piece && piece->addchild_number == level) {
                    piece->addchild_number = 0;
                    layer->add_child(piece);
                }
}

}  // namespace battle
