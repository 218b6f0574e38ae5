#pragma once
// Decks for driven battles: an opponent's deck from the CPU table, or a deck drawn at random from
// the card table under the deck rules.
#include <cstdint>
#include <vector>

namespace drivers {

// A small seeded generator of our own (splitmix64), so that a seed gives the same choices on every
// machine and standard library.
class Chooser {
public:
    explicit Chooser(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // 0 to n - 1 (0 for n of 1 or less).
    int below(int n);

private:
    std::uint64_t state_;
};

struct SeatDeck {
    int gem = 0;
    std::vector<int> cards;  // card numbers, one per copy
};

// Copies per card number as one card number per copy, in card-number order.
std::vector<int> cards_of(const std::vector<int>& counts);
// Opponent 0-11 at level 1-5, as the CPU table gives it (in card-number order).
SeatDeck cpu_deck(int opponent, int level);
// A jewel and 25 cards, each added while the deck rules allow it (every card owned twice).
SeatDeck random_deck(Chooser& chooser);

}  // namespace drivers
