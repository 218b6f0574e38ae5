#pragma once
// A seat's jewel, the piece at place 4, with the Force cost on it. Only its backdrop takes
// touches: that is the piece's hit area.
#include "battle/board_image.hpp"
#include "kit/Big_number.hpp"
#include "kit/New_Sprite.hpp"

#include <memory>

namespace battle {

class Gem_sprite : public kit::New_Sprite {
public:
    explicit Gem_sprite(int seat);

    int player = 0;
    std::shared_ptr<kit::Big_number> mana_cost;
    // No Force use left this turn: shown darkened.
    bool dark = false;

    void awake();
    void effect();

    const Board_imagePtr& black() const { return black_; }
    const Board_imagePtr& jewel() const { return gem_; }
    const Board_imagePtr& jewel_awake() const { return gem_awake_; }
    const Board_imagePtr& jewel_effect() const { return gem_effect_; }

private:
    Board_imagePtr gem_, gem_awake_, gem_effect_, black_;
};

using Gem_spritePtr = std::shared_ptr<Gem_sprite>;

}  // namespace battle
