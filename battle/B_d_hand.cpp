// The hands: finding a card by instance id or card number, and the opponent's face-down hand on
// screen (shuffled while it thinks, the played card swapped to where it was lifted).
#include "battle/B_d.hpp"

#include "app/S_d.hpp"
#include "battle/board.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"
#include "platform/random_source.hpp"

#include <algorithm>
#include <string>

namespace battle {

namespace {

using app::S_d;

// A card's placement on screen. Alpha and colour are left out, so exchanging poses does not alter
// them. The two scales are kept apart so that unequal ones survive.
struct Pose {
    double x, y, rotation, scale_x, scale_y;
};

Pose pose_of(const platform::DisplayObject& o) {
    return {o.x(), o.y(), o.rotation(), o.scale_x(), o.scale_y()};
}

void set_pose(platform::DisplayObject& o, const Pose& p) {
    o.set_position(p.x, p.y);
    o.set_rotation(p.rotation);
    o.set_scale_x(p.scale_x);
    o.set_scale_y(p.scale_y);
}

}  // namespace

// Gives the index in the seat's hand, or -1 for a bad seat or an absent card. Empty slots are
// skipped but still counted, so the index fits hand_A directly.
int B_d::detect_hand_card(int id, int seat) {
    if (!valid_seat(seat)) return -1;
    const auto& hand = hand_A[std::size_t(seat)];
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i] && hand[i]->total_card_number == id) return int(i);
    return -1;
}

// Cards of the same kind share a card number, so this gives the first of them; detect_hand_card
// tells them apart by instance id.
int B_d::detect_hand_card_from_card_number(int n, int seat) {
    if (!valid_seat(seat)) return -1;
    const auto& hand = hand_A[std::size_t(seat)];
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i] && hand[i]->card_number == n) return int(i);
    return -1;
}

// A missing card and a bad seat both come back as nullptr, since the search answers -1 for either.
CardPtr B_d::hand_card(int id, int seat) {
    const int i = detect_hand_card(id, seat);
    return i < 0 ? nullptr : hand_A[std::size_t(seat)][std::size_t(i)];
}

// Reorders hand_A itself and then lays the cards out on the old poses. Indexes taken before the
// call no longer hold; find cards by id afterwards.
void B_d::enemy_hand_shuffle() {
    auto& hand = hand_A[std::size_t(1 - _player)];
    const std::size_t n = hand.size();
    if (n <= 1) return;
    std::vector<Pose> poses;
    for (const auto& card : hand) {
        poses.push_back(pose_of(*card));
        stop_tweens(card.get());
    }
    for (int round = 0; round < 5; ++round) {
        auto r = std::size_t(general_random().next_double() * double(n));
        if (r >= n) r = n - 1;
        // Rotations add up and keep the cyclic order: in a hand of 5, shifts of 2, 4, 1, 3 and 3
        // total 13, the same as one shift of 3.
        std::rotate(hand.begin(), hand.begin() + long(r), hand.end());
    }
    auto layer = board::layer("hand");
    // Runs from the last slot to the first, so the card in slot 0 is added last and lies in front.
    for (std::size_t i = n; i-- > 0;) {
        set_pose(*hand[i], poses[i]);
        if (layer) layer->add_child(hand[i]);
    }
}

// Makes the played card leave from position posi, where a card was seen lifted.
void B_d::enemy_hand_change(int posi, int id) {
    auto& hand = hand_A[std::size_t(1 - _player)];
    const int n = int(hand.size());
    if (n <= 1) return;
    // The hand may have shrunk since the card was lifted; then the played card leaves from its own place.
    if (posi < 0 || posi >= n) {
        S_d::add_trace("B_d: lifted card " + std::to_string(posi) + " is no longer in a hand of " + std::to_string(n));
        return;
    }
    int k = detect_hand_card(id, 1 - _player);
    // An id not found in the hand falls back to the first card.
    if (k < 0) k = 0;
    if (k == posi) return;
    auto& a = hand[std::size_t(posi)];
    auto& b = hand[std::size_t(k)];
    stop_tweens(a.get());
    stop_tweens(b.get());
    const Pose pa = pose_of(*a);
    // Only the poses are exchanged; hand_A keeps its order. With posi 3 and the played card at 1,
    // card 1 now stands where card 3 stood, and a search by id still answers 1.
    set_pose(*a, pose_of(*b));
    set_pose(*b, pa);
    auto layer = board::layer("hand");
    if (!layer) return;
    for (int i = n; i-- > 0;) layer->add_child(hand[std::size_t(i)]);
    layer->add_child(hand[std::size_t(posi)]);
}

}  // namespace battle
