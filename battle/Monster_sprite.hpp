#pragma once
// A monster on one of a seat's cells, made from its card-table row when it is summoned.
#include "battle/Field_sprite.hpp"

namespace battle {

class Monster_sprite : public Field_sprite {
public:
    Monster_sprite(int card_number, int seat = 0);

    int card_number = 0;
    int position_number = 0;
    bool dead = false;
    bool doll = false;
    bool spawn = false;
    int action_count = 0;
    int turn_count = 0;

    void change_status() override;
    // Becomes a copy of the monster at that place of field_A (nothing when there is none).
    void copy_monster(int seat, int cell);
    void change_monster(int card_number);
    void change_control();
    void tauntize();
    void untauntize();
    void dollize();
    void death();
    void vanish();

    // The number colours for the current values.
    std::string attack_color() const;
    std::string health_color() const;

    const Board_imagePtr& taunt_frame() const { return taunt_; }
    const Board_imagePtr& art() const { return art_; }
    const Board_imagePtr& doll_mark() const { return doll_; }
    const Board_imagePtr& spawn_mark() const { return spawn_mark_; }

private:
    void take_row(int number);
    void show_marks();

    Board_imagePtr taunt_;
    Board_imagePtr art_;
    Board_imagePtr doll_;
    Board_imagePtr spawn_mark_;
};

using Monster_spritePtr = std::shared_ptr<Monster_sprite>;

}  // namespace battle
