/*
 * Supplies the board operations the search leans on: taking a skill out of a place while the rest
 * keep their order, copying a board with reduced player places, and looking up neighbouring cells.
 */
#include "cpu/board.hpp"

namespace cpu {

bool SkillList::remove_first(int skill) {
    for (int i = 0; i < n_; ++i)
        if (v_[std::size_t(i)] == skill) {
            for (int j = i; j + 1 < n_; ++j) v_[std::size_t(j)] = v_[std::size_t(j + 1)];
            --n_;
            return true;
        }
    return false;
}

Board copy_field(const Board& board) {
    Board out = board;
    for (auto& side : out.f) {
        const Place& p = side[k_player_place];
        Place player;
        player.attack = p.attack;
        player.health = p.health;
        player.damage = p.damage;
        player.skill = p.skill;
        // A fresh Place has -1 here and counts as empty, so these three are set explicitly.
        player.piece = 0;
        player.card = 0;
        player.empty = false;
        side[k_player_place] = player;
    }
    return out;
}

const Neighbours& area(int seat, int cell) {
    // The rows face each other mirrored: seat 0's cell 0 lists 1, 5 and 6, its own cell 1 and the
    // other seat's cells 1 and 2. The cell must be 0 to 2.
    static const std::array<std::array<Neighbours, 3>, 2> table{{
        {{{{1, 5, 6}, 3}, {{0, 2, 4, 5, 6}, 5}, {{1, 4, 5}, 3}}},
        {{{{1, 2, 5}, 3}, {{0, 1, 2, 4, 6}, 5}, {{0, 1, 5}, 3}}},
    }};
    return table[std::size_t(seat & 1)][std::size_t(cell)];
}

}  // namespace cpu
