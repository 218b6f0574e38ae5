#pragma once
// The CPU opponent's board: a flat value that the search copies at every node. Each seat has four
// places (cells 0 to 2, the player at 3), then a draw counter and a bonus counter per seat that
// only the model's rules fill, for the evaluation to weigh. Nothing here owns heap memory.
#include <array>
#include <cstdint>

namespace cpu {

inline constexpr int k_cells = 3;
inline constexpr int k_player_place = 3;

// Skill numbers of one place, in order, repeats kept. A list longer than the capacity keeps its
// first entries: the model values and tests skills only, and no real board comes near it.
class SkillList {
public:
    static constexpr int k_capacity = 30;

    int size() const { return n_; }
    bool empty() const { return n_ == 0; }
    int operator[](int i) const { return v_[std::size_t(i)]; }
    const std::int16_t* begin() const { return v_.data(); }
    const std::int16_t* end() const { return v_.data() + n_; }

    bool has(int skill) const {
        for (int i = 0; i < n_; ++i)
            if (v_[std::size_t(i)] == skill) return true;
        return false;
    }
    int count(int skill) const {
        int c = 0;
        for (int i = 0; i < n_; ++i) c += v_[std::size_t(i)] == skill;
        return c;
    }
    // False when the list is full (the skill is not kept).
    bool push(int skill) {
        if (n_ >= k_capacity) return false;
        v_[std::size_t(n_++)] = std::int16_t(skill);
        return true;
    }
    void clear() { n_ = 0; }
    // Takes out the first entry equal to skill; false when there is none.
    bool remove_first(int skill);

private:
    std::array<std::int16_t, k_capacity> v_{};
    std::uint8_t n_ = 0;
};

// One place record. For a cell: the monster's values, or the empty record; for the player place
// only attack, health, damage and skills mean anything.
struct Place {
    int attack = 0;
    int health = 0;
    int damage = 0;
    SkillList skill;
    int action_count = 0;
    int acted = 0;  // a second acted flag: 1 may not act
    int turn_count = 0;
    bool doll = false;
    int piece = -1;  // piece id
    int card = -1;   // card number
    bool empty = true;
    bool dying = false;
    std::array<int, 2> turn_buff{};  // [attack, health] of this turn's changes
    std::array<int, 2> last_buff{};  // [attack, health] of the lasting changes
    int attack_default = 0;
    int health_default = 0;
    // The battle's own verdict, sent for the turn owner's monsters: false when its rules refuse this
    // monster an attack now, whatever attack the model rebuilds. True when not told.
    bool attack_allowed = true;

    bool live() const { return !empty && !dying; }
    int remaining() const { return health - damage; }
};

// The record that a move or a change of seat leaves behind.
inline Place empty_place() {
    return Place{};
}

struct Board {
    std::array<std::array<Place, 4>, 2> f{};
    std::array<int, 2> draw{};   // cards the model made each seat draw
    std::array<int, 2> bonus{};  // fixed worths the model's rules added, per seat

    Place& at(int seat, int place) { return f[std::size_t(seat)][std::size_t(place)]; }
    const Place& at(int seat, int place) const { return f[std::size_t(seat)][std::size_t(place)]; }
};

// The copy every trial and plan step starts from: every cell whole, and of a player place only its
// attack, health, damage and skills (its other values read as 0 or false).
Board copy_field(const Board& board);

// The neighbours of each cell, coded seat * 4 + cell: in its row, across and across diagonally.
struct Neighbours {
    std::array<int, 5> code{};
    int n = 0;
};
const Neighbours& area(int seat, int cell);

}  // namespace cpu
