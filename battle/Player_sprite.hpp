#pragma once
// A seat's hero, the piece at place 3. Its health is the seat's starting life and is never
// recomputed; its attack is 0 until an effect gives it some, and 0 again once it has fought.
#include "battle/Field_sprite.hpp"

namespace battle {

class Player_sprite : public Field_sprite {
public:
    Player_sprite(int character, int life = 30, int seat = 0);

    int face_number = 0;

    void change_status() override;
    // The changed face for a moment.
    void damage_face();
    // The face at the battle's end: the winner bobs, the loser squashes.
    void end_face(bool win = false);

    const Board_imagePtr& face() const { return face_; }
    const Board_imagePtr& changed_face() const { return changed_face_; }

private:
    Board_imagePtr face_;
    Board_imagePtr changed_face_;
};

using Player_spritePtr = std::shared_ptr<Player_sprite>;

}  // namespace battle
