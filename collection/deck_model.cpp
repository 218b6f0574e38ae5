/*
 * Keeps a deck being edited as counts per catalogue position, next to the saved slots and the
 * copies left over. Data by card number is converted on the way in and converted back on the way
 * out. Loading a slot fills the working copy; adding, removing, changing the jewel or clearing
 * alters only that copy, then refreshes the totals and colours. A saved slot changes only when
 * stored() is called.
 */
#include "collection/deck_model.hpp"

#include <algorithm>

namespace collection {

int mana_bar_height(int index, int value) {
    // Soul values are halved upwards: 5 gives 3, and 13 or more reaches the top at 7.
    const int h = index < 8 ? value : (value + 1) / 2;
    return std::clamp(h, 0, 7);
}

DeckModel::DeckModel(const app::Table& rows, const std::vector<int>& numbers, const std::vector<int>& owned,
                     const std::vector<DeckSlot>& decks, int now_deck_, const app::Table& gem_data)
    : rows_(&rows), numbers_(&numbers), gem_data_(&gem_data) {
    // Owned counts must be in place before load(), which subtracts the deck from them and takes
    // its size from this list.
    sort_card = to_catalogue(owned);
    for (int s = 0; s < deck_slot_count; ++s) {
        // A save with fewer slots is filled up with default ones, so every slot index is valid.
        DeckSlot slot = std::size_t(s) < decks.size() ? decks[std::size_t(s)] : DeckSlot{};
        slot.counts = to_catalogue(slot.counts);
        sort_deck.push_back(std::move(slot));
    }
    load(now_deck_);
}

std::vector<int> DeckModel::to_catalogue(const std::vector<int>& by_number) const {
    std::vector<int> out(numbers_->size(), 0);
    for (std::size_t p = 0; p < numbers_->size(); ++p) {
        const int n = (*numbers_)[p];
        // A card number the saved list does not reach keeps 0 copies, so a shorter list can be
        // read.
        if (n >= 0 && std::size_t(n) < by_number.size()) out[p] = by_number[std::size_t(n)];
    }
    return out;
}

std::vector<int> DeckModel::to_card_numbers(const std::vector<int>& by_position) const {
    std::vector<int> out(numbers_->size(), 0);
    for (std::size_t p = 0; p < numbers_->size() && p < by_position.size(); ++p) {
        const int n = (*numbers_)[p];
        if (n >= 0 && std::size_t(n) < out.size()) out[std::size_t(n)] = by_position[p];
    }
    return out;
}

void DeckModel::load(int slot) {
    now_deck = std::clamp(slot, 0, deck_slot_count - 1);
    const DeckSlot& saved = sort_deck[std::size_t(now_deck)];
    deck_maisu_A = saved.counts;
    now_gem = saved.jewel;
    // Owning 3 with 2 in the deck leaves 1 outside. The filter is not touched, so it survives a
    // change of slot.
    book_maisu_A.assign(size(), 0);
    for (std::size_t p = 0; p < size(); ++p)
        book_maisu_A[p] = is_hidden((*rows_)[p]) ? -1 : sort_card[p] - deck_maisu_A[p];
    recount();
    color_A = color_count(deck_maisu_A, *rows_);
}

void DeckModel::recount() {
    deck_maisu = deck_total(deck_maisu_A);
    up_count = int(std::count_if(deck_maisu_A.begin(), deck_maisu_A.end(), [](int c) { return c > 0; }));
}

DeckFacts DeckModel::facts() const {
    return {deck_maisu, color_A, jewel_colour(now_gem, *gem_data_), soul_reference(deck_maisu_A, *rows_)};
}

AddBlock DeckModel::add_block(int position) const {
    const std::size_t p = std::size_t(position);
    // The qualified name is needed: inside the class, plain add_block would find the member
    // instead of the rule function.
    return collection::add_block((*rows_)[p], deck_maisu_A[p], book_maisu_A[p], facts());
}

bool DeckModel::add(int position) {
    if (position < 0 || std::size_t(position) >= size() || add_block(position) != AddBlock::none) return false;
    const std::size_t p = std::size_t(position);
    deck_maisu_A[p] += 1;
    book_maisu_A[p] -= 1;
    recount();
    // Adding can only bring in a new colour, so appending is enough; grey never counts as one.
    if (!is_grey((*rows_)[p]) && std::find(color_A.begin(), color_A.end(), (*rows_)[p].s(1)) == color_A.end())
        color_A.push_back((*rows_)[p].s(1));
    return true;
}

bool DeckModel::remove(int position) {
    if (position < 0 || std::size_t(position) >= size() || deck_maisu_A[std::size_t(position)] <= 0) return false;
    const std::size_t p = std::size_t(position);
    deck_maisu_A[p] -= 1;
    // The -1 of a hidden card is a mark, not a count, and must not become 0, or the card would be
    // listed.
    if (book_maisu_A[p] != -1) book_maisu_A[p] += 1;
    recount();
    // The last card of a colour may have gone, so the colours are counted again from the deck.
    color_A = color_count(deck_maisu_A, *rows_);
    return true;
}

bool DeckModel::change_gem(int gem) {
    // Any number outside the jewel range means no jewel.
    now_gem = gem >= 0 && gem < gem_count ? gem : no_gem;
    const std::string colour = jewel_colour(now_gem, *gem_data_);
    bool taken = false;
    for (std::size_t p = 0; p < size(); ++p) {
        if (deck_maisu_A[p] == 0 || is_grey((*rows_)[p]) || !is_soul_card((*rows_)[p]) || (*rows_)[p].s(1) == colour)
            continue;
        // All copies go back together: 2 in the deck and 1 outside become 0 and 3.
        if (book_maisu_A[p] != -1) book_maisu_A[p] += deck_maisu_A[p];
        deck_maisu_A[p] = 0;
        taken = true;
    }
    recount();
    color_A = color_count(deck_maisu_A, *rows_);
    return taken;
}

void DeckModel::clear() {
    now_gem = no_gem;
    color_A.clear();
    std::fill(deck_maisu_A.begin(), deck_maisu_A.end(), 0);
    // With the deck empty, everything owned lies outside it.
    for (std::size_t p = 0; p < size(); ++p) book_maisu_A[p] = is_hidden((*rows_)[p]) ? -1 : sort_card[p];
    recount();
}

DeckSlot DeckModel::working_slot() const {
    return {now_gem, to_card_numbers(deck_maisu_A), sort_deck[std::size_t(now_deck)].name};
}

void DeckModel::stored(int slot, const DeckSlot& saved) {
    if (slot < 0 || slot >= deck_slot_count) return;
    // Only the slot list is updated; the working copy stays as it is, even for the slot being
    // edited.
    DeckSlot& target = sort_deck[std::size_t(slot)];
    target.jewel = saved.jewel;
    target.counts = to_catalogue(saved.counts);
    target.name = saved.name;
}

DeckSlot DeckModel::saved_slot(int slot) const {
    const DeckSlot& s = sort_deck[std::size_t(std::clamp(slot, 0, deck_slot_count - 1))];
    return {s.jewel, to_card_numbers(s.counts), s.name};
}

bool DeckModel::listed_in_collection(int position, bool show_all) const {
    const std::size_t p = std::size_t(position);
    // A card whose copies are all in the deck has 0 left and is still listed; only -1 hides it.
    return book_maisu_A[p] != -1 && (sort_card[p] > 0 || show_all) && check_limited(position);
}

int DeckModel::card_count() const {
    int kinds = 0;
    for (std::size_t p = 0; p < size(); ++p)
        if (sort_card[p] > 0 && book_maisu_A[p] != -1 && check_limited(int(p))) ++kinds;
    return kinds;
}

std::array<int, 10> DeckModel::mana_curve() const {
    std::array<int, 10> v{};
    for (std::size_t p = 0; p < size(); ++p) {
        const int c = deck_maisu_A[p];
        if (c == 0) continue;
        const app::Row& card = (*rows_)[p];
        const int k = card.i(3);
        const int u = card.i(5);
        // Costs 0 and 1 share bar 0, cost 2 goes to bar 1, cost 7 to bar 6, and 8 or more to bar
        // 7.
        v[std::size_t(k <= 1 ? 0 : k >= 8 ? 7 : k - 1)] += c;
        if (u == 0 && !card.b(9) && card.s(2) != "spell") v[8] += c;
        // Three copies with soul cost 2 add 6 here, besides the 3 already added to their cost bar.
        if (u != 0) v[9] += c * u;
    }
    return v;
}

}  // namespace collection
