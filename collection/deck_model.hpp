#pragma once
// The deck editor's working data, in catalogue order: the owned copies, the eight saved slots, and the
// working copy of the slot being edited (jewel, copies, colours) with the copies left outside it. Every
// change goes through the deck rules of deck_rules.hpp, so a deck built here from a legal one stays
// legal. Plain data: the editor's screen reads it and redraws; saving is deck_store.hpp's.
//
// A catalogue position p stands for card number numbers[p]; rows[p] is that card's row (the lists
// card_data_sort and card_data_number of S_d, which must outlive the model).
#include "collection/deck_rules.hpp"

#include <array>
#include <string>
#include <vector>

namespace collection {

// The height (0-7) of the mana curve's bar for value `index` (0-9) holding `value`: the cost bars show
// the value, the two soul bars half of it rounded up; both stop at 7.
int mana_bar_height(int index, int value);

class DeckModel {
public:
    // owned: the saved `card`, decks: the saved `deck`, both by card number (see read_counts and
    // read_decks). Loads slot now_deck (clamped to 0-7).
    DeckModel(const app::Table& rows, const std::vector<int>& numbers, const std::vector<int>& owned,
              const std::vector<DeckSlot>& decks, int now_deck, const app::Table& gem_data);

    std::size_t size() const { return sort_card.size(); }
    const app::Row& row(int position) const { return (*rows_)[std::size_t(position)]; }
    int card_number(int position) const { return (*numbers_)[std::size_t(position)]; }

    // Loads the saved slot into the working copy, dropping unsaved changes.
    void load(int slot);
    // The deck rules for one more copy of the card at this position.
    AddBlock add_block(int position) const;
    // One copy in or out; false (nothing changes) when the rules or the counts forbid it.
    bool add(int position);
    bool remove(int position);
    // Sets the working jewel (-1 to 4) and takes out every non-grey soul card of another colour, whole.
    // True when anything was taken out.
    bool change_gem(int gem);
    // Empties the working copy: no jewel, no cards. Nothing is saved.
    void clear();

    // A jewel is set and the working deck holds exactly 25 cards.
    bool complete() const { return now_gem != no_gem && deck_maisu == deck_maisu_limit; }
    // The working copy as the save holds it: counts by card number, the saved slot's name.
    DeckSlot working_slot() const;
    // Records what was just saved into a slot (by card number), so that the slot list follows the save.
    void stored(int slot, const DeckSlot& saved);
    // The saved slot by card number, as the model holds it.
    DeckSlot saved_slot(int slot) const;

    // Catalogue order <-> card-number order.
    std::vector<int> to_catalogue(const std::vector<int>& by_number) const;
    std::vector<int> to_card_numbers(const std::vector<int>& by_position) const;

    // Pane listings: the deck pane lists every card in the working deck; the collection pane every card
    // that is not hidden, is owned (or show_all is on) and passes the filter.
    bool listed_in_deck(int position) const { return deck_maisu_A[std::size_t(position)] > 0; }
    bool listed_in_collection(int position, bool show_all) const;
    bool check_limited(int position) const { return collection::check_limited(row(position), limit_A); }
    // The kinds number: owned cards that pass the filter (hidden ones, which no pane lists, not counted).
    int card_count() const;

    // The ten values of the mana curve: 0 cost 1 or less, 1-6 cost 2 to 7, 7 cost 8 or more, 8 copies
    // of monsters without soul that are no doll (soul givers), 9 the soul paid (copies x soul cost).
    std::array<int, 10> mana_curve() const;

    // Working state, by catalogue position.
    std::vector<int> sort_card;       // owned copies
    std::vector<DeckSlot> sort_deck;  // the eight saved slots, counts in catalogue order
    int now_deck = 0;
    int now_gem = no_gem;
    std::vector<int> deck_maisu_A;     // copies in the working deck
    std::vector<int> book_maisu_A;     // owned copies outside it, -1 for a hidden card
    int deck_maisu = 0;                // cards in the working deck
    int up_count = 0;                  // different cards in it
    std::vector<std::string> color_A;  // its colours
    Filter limit_A = all_shown;

private:
    void recount();
    DeckFacts facts() const;

    const app::Table* rows_;
    const std::vector<int>* numbers_;
    const app::Table* gem_data_;
};

}  // namespace collection
