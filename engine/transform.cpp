// A board piece turned into another card or into a copy of another piece. Both share one pulse:
// the data changes at its height, where the picture swap is hidden, and the stack resumes at its end.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"

#include "battle/motion.hpp"
#include "kit/juggler.hpp"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Out to the tween's end value and back to the start within the tween: the piece ends at its
// normal size. The two axes are out of phase so the pulse wobbles rather than only grows.
void register_pulse_curves() {
    auto& easings = kit::juggler().easings();
    if (!easings.has("CHANGE1"))
        easings.register_easing("CHANGE1", [](double t) { return std::sin(std::numbers::pi * t); });
    if (!easings.has("CHANGE2"))
        easings.register_easing(
            "CHANGE2", [](double t) { return std::sin(std::numbers::pi * t) * std::cos(std::numbers::pi * t * 0.5); });
}

}  // namespace

void Ability::transform(int seat, int cell, std::function<void(battle::Monster_sprite&)> change) {
    auto m = monster_at(seat, cell);
    if (!m) {
        next_play();
        return;
    }
    queue_sound("change");
    register_pulse_curves();
    const double sx = m->scale_x(), sy = m->scale_y();
    battle::tween(m, 0.5, "CHANGE2")->animate("scaleX", sx * 1.2);
    battle::tween(m, 0.5, "CHANGE1")->animate("scaleY", sy * 1.2);
    after(0.25, [m, change = std::move(change)] { change(*m); });
    after(0.5, [this] { next_play(); });
}

void Ability::change_monster(int seat, int cell, int card_number) {
    transform(seat, cell, [card_number](battle::Monster_sprite& m) { m.change_monster(card_number); });
}

void Ability::copy_monster(int seat, int cell, int from_seat, int from_cell) {
    transform(seat, cell, [from_seat, from_cell](battle::Monster_sprite& m) {
        // The copied piece may have left in the first half of the pulse: then nothing is copied.
        if (monster_at(from_seat, from_cell)) m.copy_monster(from_seat, from_cell);
    });
}

}  // namespace engine
