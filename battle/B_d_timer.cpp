// The turn timer, who may act now, the short way round for rotations, the hand lookups, the
// stacking of the board pieces for an attack and the opponent's face-down hand on screen.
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

double into_half_turns(double a) {
    while (a > k_pi) a -= 2 * k_pi;
    while (a <= -k_pi) a += 2 * k_pi;
    return a;
}

struct Pose {
    double x, y, rotation, scale_x, scale_y;
};

Pose pose_of(const platform::DisplayObject& o) {
    return {o.x(), o.y(), o.rotation(), o.scale_x(), o.scale_y()};
}

void set_pose(platform::DisplayObject& o, const Pose& p) {
    o.set_position(p.x, p.y);
    o.set_rotation(p.rotation);
    o.set_scale_x(p.scale_x);
    o.set_scale_y(p.scale_y);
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
    const int seconds = std::max(0, _rest_time / 50);
    number->set_number(seconds);
    stop_tweens(number.get());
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
    if (S_d::debug() && !S_d::ai()) return seat == owner;
    return owner == _player && seat == _player;
}

double B_d::adjest_radian(double angle, const platform::DisplayObject& sprite) {
    const double rotation = into_half_turns(sprite.rotation());
    angle = into_half_turns(angle);
    if (angle + k_pi < rotation)
        angle += 2 * k_pi;
    else if (angle > rotation + k_pi)
        angle -= 2 * k_pi;
    return angle;
}

int B_d::detect_hand_card(int id, int seat) {
    if (!valid_seat(seat)) return -1;
    const auto& hand = hand_A[std::size_t(seat)];
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i] && hand[i]->total_card_number == id) return int(i);
    return -1;
}

int B_d::detect_hand_card_from_card_number(int n, int seat) {
    if (!valid_seat(seat)) return -1;
    const auto& hand = hand_A[std::size_t(seat)];
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i] && hand[i]->card_number == n) return int(i);
    return -1;
}

CardPtr B_d::hand_card(int id, int seat) {
    const int i = detect_hand_card(id, seat);
    return i < 0 ? nullptr : hand_A[std::size_t(seat)][std::size_t(i)];
}

void B_d::change_chara_depth() {
    bool asked = false;
    for (const auto& row : field_A)
        for (const auto& piece : row)
            if (piece && piece->addchild_number != 0) asked = true;
    if (!asked) return;
    auto layer = board::layer("field");
    if (!layer) return;
    for (int level = 0; level <= 2; ++level)
        for (const auto& row : field_A)
            for (const auto& piece : row)
                if (piece && piece->addchild_number == level) {
                    piece->addchild_number = 0;
                    layer->add_child(piece);
                }
}

void B_d::enemy_hand_shuffle() {
    auto& hand = hand_A[std::size_t(1 - _player)];
    const std::size_t n = hand.size();
    if (n <= 1) return;
    std::vector<Pose> poses;
    for (const auto& card : hand) {
        poses.push_back(pose_of(*card));
        stop_tweens(card.get());
    }
    for (int round = 0; round < 5; ++round) {
        auto r = std::size_t(general_random().next_double() * double(n));
        if (r >= n) r = n - 1;
        std::rotate(hand.begin(), hand.begin() + long(r), hand.end());
    }
    auto layer = board::layer("hand");
    for (std::size_t i = n; i-- > 0;) {
        set_pose(*hand[i], poses[i]);
        if (layer) layer->add_child(hand[i]);
    }
}

void B_d::enemy_hand_change(int posi, int id) {
    auto& hand = hand_A[std::size_t(1 - _player)];
    const int n = int(hand.size());
    if (n <= 1) return;
    // The hand may have shrunk since the card was lifted; then the played card leaves from its own place.
    if (posi < 0 || posi >= n) {
        S_d::add_trace("B_d: lifted card " + std::to_string(posi) + " is no longer in a hand of " + std::to_string(n));
        return;
    }
    int k = detect_hand_card(id, 1 - _player);
    if (k < 0) k = 0;
    if (k == posi) return;
    auto& a = hand[std::size_t(posi)];
    auto& b = hand[std::size_t(k)];
    stop_tweens(a.get());
    stop_tweens(b.get());
    const Pose pa = pose_of(*a);
    set_pose(*a, pose_of(*b));
    set_pose(*b, pa);
    auto layer = board::layer("hand");
    if (!layer) return;
    for (int i = n; i-- > 0;) layer->add_child(hand[std::size_t(i)]);
    layer->add_child(hand[std::size_t(posi)]);
}

}  // namespace battle
