// The card's glows, flips, redraws and entrance: what the battle and the engine start on it.
#include "kit/Card.hpp"

#include "kit/juggler.hpp"
#include "kit/live_cost.hpp"

#include "app/color_hsv.hpp"
#include "platform/tween.hpp"

#include <numbers>

namespace kit {

namespace {
// The skew, in radians, at which the card stands edge-on; beyond it on either side the back is
// seen.
constexpr double k_half_turn = std::numbers::pi / 2;
constexpr int k_glow_repeats = 1000;
constexpr int k_rainbow_step = 20;
constexpr int k_rainbow_end = 1000;
}  // namespace

// The row is taken first, so cost_default already belongs to the new card when the number is
// forced. The card then shows its table cost until change_status works out the live one.
void Card::change_card(int number) {
    take_row(number);
    draw_card(std::nullopt);
    // Forced: the old live cost may equal the new table cost while its colour must go back to white.
    if (cost_number) cost_number->force_number(cost_default, "white", false);
}

// The number changes at once, the picture and the other values only after 0.3 s. Both kinds of
// pending work are cleared first, so an earlier change cannot finish late and bring its own card
// back.
void Card::change_card_with_effect(int number, bool enemy) {
    card_number = number;
    juggler().remove_delayed_calls_to(this);
    juggler().remove_tweens(light_.get());
    // Holds the card weakly, because it may be gone or disposed by the time the pause ends.
    auto finish = [w = weak_self(), number]() {
        auto card = w.lock();
        if (!card || card->disposed()) return;
        card->change_card(number);
        juggler().tween(card->light_, 0.3, "linear")->fade_to(0);
    };
    if (enemy) {
        // The opponent's card is face down: no light, only the same pause.
        juggler().delayed_call(0.3, finish, this);
        return;
    }
    light_->set_alpha(0);
    light_->set_scale(1);
    juggler().tween(light_, 0.3, "linear")->fade_to(1).on_complete(finish);
}

void Card::add_spin() {
    spin_.start([this]() { spin_check(); });
}

void Card::remove_spin() {
    spin_.stop();
}

// Runs on the hook while the flip tween moves the skew: at 3.0 the back shows, at 1.5 the face.
// Exactly at the edge neither branch applies and the last side stays.
void Card::spin_check() {
    const double s = skew_y();
    if (s > -k_half_turn && s < k_half_turn) {
        omote->set_alpha(1);
        ura->set_alpha(0);
    } else if (s < -k_half_turn || s > k_half_turn) {
        omote->set_alpha(0);
        ura->set_alpha(1);
    }
}

// Pulses between alpha 0.5 and 0.8. The repeats are finite: 1000 legs of 0.5 s last about 500 s.
void Card::start(std::uint32_t rgb, double period) {
    juggler().remove_tweens(glow_.get());
    glow_->set_color_rgb(rgb);
    glow_->set_scale(1.1);
    glow_->set_alpha(0.5);
    juggler().tween(glow_, period, "easeInOut")->fade_to(0.8).reverse(true).repeat_count(k_glow_repeats);
}

// Scale and alpha are set again because a stopped pulse or ring leaves them wherever it was.
void Card::ring(std::uint32_t rgb) {
    juggler().remove_tweens(glow_.get());
    glow_->set_color_rgb(rgb);
    glow_->set_scale(1);
    glow_->set_alpha(1);
    juggler().tween(glow_, 0.5, "easeOut")->scale_to(2).fade_to(0).repeat_count(k_glow_repeats);
}

void Card::start_use() {
    ring(0x00FFFF);
}
void Card::start_discard() {
    ring(0xFFFF00);
}
void Card::start_selecting() {
    ring(0x0000FF);
}

void Card::end() {
    juggler().remove_tweens(glow_.get());
    glow_->set_alpha(0);
}

void Card::start_rainbow() {
    rainbow_.start([this]() { rainbow_step(); });
}

// Only recolours the glow; its alpha comes from start or ring. From 0 the hue runs 20, 40 up to
// 1000, and the next step, 1020, resets it, stops the hook and leaves the glow white.
void Card::rainbow_step() {
    hue_ += k_rainbow_step;
    if (hue_ > k_rainbow_end) {
        hue_ = 0;
        rainbow_.stop();
        glow_->set_color_rgb(0xFFFFFF);
        return;
    }
    auto [r, g, b] = app::ColorHSV::HSVtoRGB(hue_, 251, 511);
    glow_->set_color_rgb(std::uint32_t(app::ColorHSV::RGBtoHex(r, g, b)));
}

void Card::add() {
    light_->set_alpha(1);
    juggler().tween(light_, 0.5, "easeOut")->fade_to(0);
    set_scale(0.7);
    set_alpha(0);
    if (auto self = weak_from_this().lock()) {
        juggler().tween(self, 0.5, "easeOut")->fade_to(1).scale_to(0.5);
    } else {
        // A card without a shared owner cannot be tweened, so it takes the end state directly.
        set_scale(0.5);
        set_alpha(1);
    }
}

// Reads cost_change as it stands, so the modifiers must be rebuilt before this call.
void Card::change_status() {
    LiveCostInput in;
    in.cost_default = cost_default;
    in.monster = type == "monster";
    in.cost_change = cost_change;
    in.skill = skill;
    in.board = read_cost_board(player);
    cost = live_cost(in);
    if (cost_number) cost_number->set_number(cost, cost_color(cost, cost_default), true);
}

}  // namespace kit
