// Handing a monster over to the other side: it slides to the mirrored cell, changes sides halfway,
// and stands there at the end; a piece already there goes the other way in the same time.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"

#include "app/S_d.hpp"
#include "battle/motion.hpp"

namespace engine {

using battle::B_d;

void Ability::change_control(int from_seat, int from_cell, int to_seat, int to_cell) {
    auto mover = monster_at(from_seat, from_cell);
    if (!mover || !battle::valid_seat(to_seat) || to_cell < 0 || to_cell > 2) {
        next_play();
        return;
    }
    auto other = monster_at(to_seat, to_cell);
    auto slide = [this](const battle::Monster_spritePtr& m, int seat, int cell) {
        const auto there = place_of(seat, cell);
        battle::tween(m, 0.6, "easeInOut")->animate("x", there.x).animate("y", there.y);
        after(0.3, [m] { m->change_control(); });
    };
    // The piece stands in its new cell and listens to touches only if it now belongs to the local seat.
    auto settle = [this](const battle::Monster_spritePtr& m, int seat, int cell, int left_seat, int left_cell) {
        if (B_d::piece_at(left_seat, left_cell) == m)
            B_d::field_A[std::size_t(left_seat)][std::size_t(left_cell)] = nullptr;
        B_d::field_A[std::size_t(seat)][std::size_t(cell)] = m;
        const bool local = is_local(seat) || app::S_d::debug();
        bat_.listen_piece(m, true, local);
    };
    if (other) {
        B_d::field_A[std::size_t(from_seat)][std::size_t(from_cell)] = nullptr;
        slide(other, from_seat, from_cell);
    }
    B_d::change_chara_depth();
    slide(mover, to_seat, to_cell);
    after(0.6, [this, mover, other, from_seat, from_cell, to_seat, to_cell, settle] {
        if (other) settle(other, from_seat, from_cell, to_seat, to_cell);
        settle(mover, to_seat, to_cell, from_seat, from_cell);
        next_play();
    });
}

}  // namespace engine
