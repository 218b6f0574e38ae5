// The deck build that every client runs alike from the shared generator, the CPU opponent's
// arrangement and the fixed tutorial decks.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "kit/Card.hpp"

#include <algorithm>
#include <string>

namespace battle {

using app::S_d;

namespace {

// No deck holds more copies than a whole deck has cards; a larger count can only come from a
// damaged peer message or replay, and would build a deck of that many cards.
constexpr int k_most_copies = 25;

// The counts are indexed by card number, so the deck comes out in ascending card order, the same
// for equal counts, and the order of play comes from the shuffle alone.
IntList write_deck(int seat, const std::vector<int>& in_hand) {
    const auto& counts = B_d::moto_deck(seat);
    const std::size_t table = S_d::card_data().size();
    IntList deck;
    for (std::size_t n = 0; n < counts.size(); ++n) {
        int count = counts[n];
        if (count == 0) continue;
        // With an empty card table this check is skipped and the numbers are taken as they stand.
        if (table != 0 && n >= table) {
            S_d::add_trace("Battle: seat " + std::to_string(seat) + " deck names card " + std::to_string(n) +
                           " beyond the card table");
            continue;
        }
        if (count < 0 || count > k_most_copies) {
            S_d::add_trace("Battle: seat " + std::to_string(seat) + " deck holds " + std::to_string(count) +
                           " copies of card " + std::to_string(n));
            count = std::clamp(count, 0, k_most_copies);
        }
        // Copies already in hand are not written again: 3 copies with 1 in hand leave 2. If the
        // hand holds more than the count, the result is negative and the loop adds nothing.
        count -= int(std::count(in_hand.begin(), in_hand.end(), int(n)));
        for (int c = 0; c < count; ++c) deck.push_back(std::int32_t(n));
    }
    return deck;
}

}  // namespace

// Takes exactly one draw per card, each over the whole deck. The deck's size therefore decides how
// far the shared generator advances, and clients stay in step only if their decks are equally
// long. Without a generator the order is left as it was.
void shuffle_deck(IntList& deck) {
    auto random = S_d::random();
    if (!random) {
        S_d::add_trace("Battle: no shared generator to shuffle with");
        return;
    }
    const auto n = std::int32_t(deck.size());
    for (std::int32_t i = 0; i < n; ++i) std::swap(deck[std::size_t(i)], deck[std::size_t(random->nextInt(n))]);
}

// Sends up to `moves` cards to the bottom: any card costing over 3, and any monster of cost 0 to 3
// whose cost an earlier kept monster already has. Monsters costing 1, 1, 5, 2 with two moves
// become 1, 2, 1, 5.
void arrange_cpu_deck(IntList& deck, int moves) {
    const auto& cards = S_d::card_data();
    std::array<bool, 4> passed{};
    std::size_t pos = 0;
    while (moves > 0 && pos < deck.size()) {
        const int number = deck[pos];
        const bool known = number >= 0 && std::size_t(number) < cards.size();
        const int cost = known ? cards[std::size_t(number)].i(3) : 0;
        const bool monster = known && cards[std::size_t(number)].s(2) == "monster";
        const bool low = monster && cost >= 0 && cost <= 3;
        const bool to_bottom = cost > 3 || (low && passed[std::size_t(cost)]);
        if (to_bottom) {
            // The last card is at the bottom already.
            if (pos + 1 == deck.size()) break;
            deck.erase(deck.begin() + long(pos));
            deck.push_back(number);
            --moves;
            // `pos` stays put, since the erase has slid the next card into it.
            continue;
        }
        if (low) passed[std::size_t(cost)] = true;
        ++pos;
    }
    // The top four stay as arranged; the cards below are shuffled again, which hides what was sent
    // down but takes further draws from the shared generator.
    if (deck.size() <= 4) return;
    IntList rest(deck.begin() + 4, deck.end());
    shuffle_deck(rest);
    std::copy(rest.begin(), rest.end(), deck.begin() + 4);
}

PerSeat<IntList> tutorial_decks(bool after_marigan) {
    auto with = [](IntList head, int filler, int times) {
        head.insert(head.end(), std::size_t(times), filler);
        return head;
    };
    if (!after_marigan) return {with({290, 291, 294, 295}, 237, 18), with({287, 287, 288, 288, 237, 23}, 237, 20)};
    return {with({287, 295, 340, 293, 296, 290, 286, 285}, 237, 20), with({237, 291, 288, 292, 293, 293}, 237, 25)};
}

void Battle::deck_make(bool after_marigan) {
    for (int seat = 0; seat < 2; ++seat) {
        std::vector<int> in_hand;
        if (after_marigan)
            for (const auto& card : B_d::hand_A[std::size_t(seat)])
                if (card) in_hand.push_back(card->card_number);
        IntList written = write_deck(seat, in_hand);
        if (after_marigan) {
            B_d::set_deck(seat, std::move(written));
        } else {
            // Here the cards are added behind whatever the deck already holds, while the branch
            // above replaces it.
            auto& deck = B_d::mut_deck()[std::size_t(seat)];
            deck.insert(deck.end(), written.begin(), written.end());
        }
    }
    // Seat 0 is shuffled before seat 1 on every client, because both draw from one generator.
    for (int seat = 0; seat < 2; ++seat) {
        auto& deck = B_d::mut_deck()[std::size_t(seat)];
        shuffle_deck(deck);
        if (seat == B_d::player()) continue;
        // Taken after the shuffle but before the CPU arrangement changes the order.
        replay_top_A = deck;
        if (S_d::ai()) arrange_cpu_deck(deck, B_d::marigan_enable()[std::size_t(seat)]);
    }
    // Replaces both decks last, so the shuffles above have still used their draws.
    if (S_d::tutorial()) B_d::set_deck(tutorial_decks(after_marigan));
}

}  // namespace battle
