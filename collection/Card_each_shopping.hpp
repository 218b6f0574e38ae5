#pragma once
// One tile of the single-card sale: the card at half size with its crystal price on a plate, or
// the dark form of a card that cannot be bought (already owned twice, or short of crystals).
#include "kit/Card.hpp"
#include "kit/Center_number.hpp"
#include "kit/New_Sprite.hpp"

#include <memory>

namespace collection {

class Card_each_shopping : public kit::New_Sprite {
public:
    explicit Card_each_shopping(int slot = 0);

    // Shows the card at a catalogue position.
    void make_card(int position);
    // Kind 0: "already owned"; any other: "short of crystals". The card stays, veiled.
    void to_black(int kind);

    int set_number = 0;  // the slot, 0 to 7
    int card_number = -1;
    bool cant_buy = false;
    std::shared_ptr<kit::Center_number> c_number;
    kit::CardPtr card;

private:
    void show(bool dark, int kind);
    int position_ = -1;
};

using Card_each_shoppingPtr = std::shared_ptr<Card_each_shopping>;

}  // namespace collection
