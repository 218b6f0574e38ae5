// The hand card held under the finger, as the battle's drag and the mulligan's both end it: put
// back at a place of its hand, or released back into the hand when the engine takes the hand over.
#include "battle/Battle.hpp"

#include "kit/Card.hpp"

#include <algorithm>

namespace battle {

void Battle::hand_replace(int place, int seat) {
    if (!valid_seat(seat)) return;
    auto& hand = B_d::hand_A[std::size_t(seat)];
    const int index = B_d::detect_hand_card(B_d::pick(), seat);
    if (index < 0) return;
    CardPtr card = hand[std::size_t(index)];
    hand.erase(hand.begin() + index);
    place = std::clamp(place, 0, int(hand.size()));
    hand.insert(hand.begin() + place, card);
}

bool Battle::hand_touch_release() {
    if (B_d::pick() == 0) return false;
    // The holder's hand, which is the turn owner's but for a card picked up while the opponent
    // moves: that one would otherwise hang where the finger left it.
    const int seat = valid_seat(B_d::pick_player()) ? B_d::pick_player() : B_d::turn_owner();
    // The drag is over: what it pointed at and the ring it wore go with it.
    if (auto card = B_d::hand_card(B_d::pick(), seat)) card->end();
    selection = {-1, -1};
    B_d::remove_arrow();
    hand_replace(int(B_d::hand_A[std::size_t(seat)].size()), seat);
    B_d::set_pick(0);
    B_d::set_pick_player(-1);
    ability->make_hand(seat);
    return true;
}

}  // namespace battle
