/*
 * Turns an opponent's row of the CPU table, or seeded random choices under the deck rules, into a
 * jewel and a list of card numbers. Both deck makers work with copies per card number and pass
 * them through cards_of at the end. The random deck depends only on the tables and the Chooser's
 * state, which each draw moves on.
 */
#include "tools/drivers/decks.hpp"

#include "app/S_d.hpp"
#include "battle/cpu_setup.hpp"
#include "collection/deck_rules.hpp"

#include <algorithm>
#include <stdexcept>

namespace drivers {

using app::S_d;

std::uint64_t Chooser::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Chooser::below(int n) {
    if (n <= 1) return 0;
    // The remainder is taken unsigned, so it can't be negative. With n of 1 or less no number is
    // drawn, and the sequence stays where it was.
    return int(next() % std::uint64_t(n));
}

std::vector<int> cards_of(const std::vector<int>& counts) {
    std::vector<int> cards;
    // Counts {0, 2, 1} give cards {1, 1, 2}; a negative count adds nothing.
    for (std::size_t n = 0; n < counts.size(); ++n)
        cards.insert(cards.end(), std::size_t(std::max(0, counts[n])), int(n));
    return cards;
}

SeatDeck cpu_deck(int opponent, int level) {
    if (opponent < 0 || std::size_t(opponent) >= S_d::cpu_data().size() || level < 1 || level > battle::k_cpu_levels)
        throw std::out_of_range("no CPU opponent " + std::to_string(opponent) + " at level " + std::to_string(level));
    const battle::CpuLevel l = battle::read_cpu_level(opponent, level);
    return {l.gem, cards_of(l.deck)};
}

SeatDeck random_deck(Chooser& chooser) {
    const auto& cards = S_d::card_data();
    const auto& gems = S_d::gem_data();
    SeatDeck deck;
    deck.gem = chooser.below(collection::gem_count);
    std::vector<int> counts(cards.size(), 0);
    const std::vector<int> owned(cards.size(), collection::same_card_limit);
    while (collection::deck_total(counts) < collection::deck_maisu_limit) {
        // Taken afresh for every card, since the card just added changes the total and can change
        // the colours the rules look at.
        collection::DeckFacts facts;
        facts.total = collection::deck_total(counts);
        facts.colours = collection::color_count(counts, cards);
        facts.jewel_colour = collection::jewel_colour(deck.gem, gems);
        facts.soul_reference = collection::soul_reference(counts, cards);
        std::vector<int> open;
        for (std::size_t n = 0; n < cards.size(); ++n) {
            // Copies still outside the deck; a hidden card gets -1 instead of a count.
            const int outside = collection::is_hidden(cards[n]) ? -1 : owned[n] - counts[n];
            if (collection::add_block(cards[n], counts[n], outside, facts) == collection::AddBlock::none)
                open.push_back(int(n));
        }
        // With no card left that the rules allow, the deck stays below the limit; without this the
        // loop would never end.
        if (open.empty()) break;
        ++counts[std::size_t(open[std::size_t(chooser.below(int(open.size())))])];
    }
    deck.cards = cards_of(counts);
    return deck;
}

}  // namespace drivers
