/*
 * Turns the saved JSON of decks and owned cards into plain values and judges them against the deck
 * rules. The readers check the shape of a value before using it, mend what does not fit and pass
 * one optional damage flag down. The colour helpers walk counts and card rows side by side, so
 * both must be in the same order. add_block tests one more card against facts gathered beforehand,
 * deck_fault tests a whole slot, and deck_usable chains reading and testing for a saved entry.
 */
#include "collection/deck_rules.hpp"

#include "app/S_d.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace collection {

using nlohmann::json;

namespace {

// The readers only raise the flag and never lower it, so one flag can gather the outcome of
// several reads.
void mark(bool* damaged) {
    if (damaged) *damaged = true;
}

// A whole number that fits a count; anything else is reported and read as 0.
int read_count(const json& value, bool* damaged) {
    // The range is tested in 64 bits before narrowing, so a huge number cannot wrap into a
    // plausible count. The limit is 2147483647 / 1024 = 2097151; 2097152 is already reported and
    // read as 0.
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= 0 && n <= std::numeric_limits<int>::max() / 1024) return int(n);
    } else if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= std::uint64_t(std::numeric_limits<int>::max() / 1024)) return int(n);
    } else if (value.is_number_float()) {
        // A count that came through a reply's reals: 2.0 is 2.
        const double d = value.get<double>();
        if (d >= 0 && d <= std::numeric_limits<int>::max() / 1024 && std::floor(d) == d) return int(d);
    }
    mark(damaged);
    return 0;
}

}  // namespace

std::vector<int> read_counts(const json& value, std::size_t card_count, bool* damaged) {
    std::vector<int> counts(card_count, 0);
    if (!value.is_array()) {
        if (!value.is_null()) mark(damaged);
        return counts;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Entries beyond the table are read too: a tail of zeros is cut silently, while copies of
        // an unknown card are reported.
        const int n = read_count(value[i], damaged);
        if (i < card_count)
            counts[i] = n;
        else if (n != 0)
            mark(damaged);
    }
    return counts;
}

DeckSlot read_deck_slot(const json& value, std::size_t card_count, bool* damaged) {
    DeckSlot slot;
    slot.counts.assign(card_count, 0);
    if (!value.is_array() || value.size() < 2) {
        mark(damaged);
        return slot;
    }
    const json& jewel = value[0];
    // The jewel must be stored as an integer: 2 is taken, while 2.0 or 5 is reported and leaves
    // no_gem. A stored -1 passes without a report.
    if (jewel.is_number_integer() && jewel.get<std::int64_t>() >= 0 && jewel.get<std::int64_t>() < gem_count)
        slot.jewel = int(jewel.get<std::int64_t>());
    else if (!(jewel.is_number_integer() && jewel.get<std::int64_t>() == no_gem))
        mark(damaged);
    slot.counts = read_counts(value[1], card_count, damaged);
    // read_counts lets null pass as an empty list, so inside a slot it has to be reported here.
    if (!value[1].is_array()) mark(damaged);
    if (value.size() > 2) {
        if (value[2].is_string())
            slot.name = value[2].get<std::string>();
        else
            mark(damaged);
    }
    return slot;
}

std::vector<DeckSlot> read_decks(const json& value, std::size_t card_count, bool* damaged) {
    std::vector<DeckSlot> decks;
    if (!value.is_array()) mark(damaged);
    for (int s = 0; s < deck_slot_count; ++s) {
        if (value.is_array() && std::size_t(s) < value.size())
            decks.push_back(read_deck_slot(value[std::size_t(s)], card_count, damaged));
        else
            decks.push_back(DeckSlot{no_gem, std::vector<int>(card_count, 0), ""});
    }
    return decks;
}

json to_json(const DeckSlot& slot) {
    return json::array({slot.jewel, slot.counts, slot.name});
}

json to_json(const std::vector<DeckSlot>& decks) {
    json out = json::array();
    for (const DeckSlot& slot : decks) out.push_back(to_json(slot));
    return out;
}

int deck_total(const std::vector<int>& counts) {
    // Summed in 64 bits and clamped, so an oversized sum cannot wrap round to a legal 25.
    long long total = 0;
    for (int c : counts) total += c;
    return int(std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool is_complete(const DeckSlot& slot) {
    return slot.jewel >= 0 && slot.jewel < gem_count && deck_total(slot.counts) == deck_maisu_limit;
}

bool is_grey(const app::Row& card) {
    return card.s(1) == "grey";
}

bool is_soul_card(const app::Row& card) {
    return card.i(5) != 0;
}

bool is_hidden(const app::Row& card) {
    return card.i(15) < 0;
}

std::string jewel_colour(int jewel, const app::Table& gem_data) {
    if (jewel < 0 || std::size_t(jewel) >= gem_data.size()) return "";
    return gem_data[std::size_t(jewel)].s(2);
}

// The first card met of a colour decides whether it can be the soul colour, because later cards of
// that colour are skipped before the soul test. A plain yellow card followed by a blue soul card
// ends the walk and gives blue, yellow. When soul cards bring in both colours, the second takes
// the front.
std::vector<std::string> color_count(const std::vector<int>& counts, const app::Table& rows) {
    std::vector<std::string> colours;
    std::string soul;
    const std::size_t n = std::min(counts.size(), rows.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (counts[i] == 0 || is_grey(rows[i])) continue;
        const std::string& colour = rows[i].s(1);
        if (std::find(colours.begin(), colours.end(), colour) != colours.end()) continue;
        colours.push_back(colour);
        if (is_soul_card(rows[i])) {
            soul = colour;
            if (colours.size() == 2) break;
        }
    }
    if (!soul.empty()) {
        colours.erase(std::find(colours.begin(), colours.end(), soul));
        colours.insert(colours.begin(), soul);
    }
    return colours;
}

// Unlike color_count, this also finds a soul card whose colour a plain card brought in earlier.
std::string soul_reference(const std::vector<int>& counts, const app::Table& rows) {
    const std::size_t n = std::min(counts.size(), rows.size());
    for (std::size_t i = 0; i < n; ++i)
        if (counts[i] > 0 && !is_grey(rows[i]) && is_soul_card(rows[i])) return rows[i].s(1);
    return "";
}

AddBlock add_block(const app::Row& card, int in_deck, int outside, const DeckFacts& deck) {
    if (deck.total >= deck_maisu_limit) return AddBlock::deck_full;
    if (in_deck >= same_card_limit) return AddBlock::copy_limit;
    if (outside <= 0) return AddBlock::none_left;
    if (is_grey(card)) return AddBlock::none;
    const std::string& colour = card.s(1);
    const bool known = std::find(deck.colours.begin(), deck.colours.end(), colour) != deck.colours.end();
    if (!known && deck.colours.size() >= 2) return AddBlock::third_colour;
    if (is_soul_card(card)) {
        // The deck's own soul cards are consulted only without a jewel; with neither, a soul card
        // of any colour passes.
        if (!deck.jewel_colour.empty() ? colour != deck.jewel_colour
                                       : !deck.soul_reference.empty() && colour != deck.soul_reference)
            return AddBlock::soul_colour;
    }
    return AddBlock::none;
}

int colour_toggle(const std::string& colour) {
    static const char* const order[] = {"yellow", "blue", "red", "green", "purple", "grey"};
    for (int i = 0; i < 6; ++i)
        if (colour == order[i]) return i;
    return 0;
}

// Cost 2 gives 5 + 2 = 7 and cost 7 gives 12. The result stays within 6-13, which keeps the index
// in check_limited inside the filter.
int cost_toggle(int cost) {
    if (cost <= 1) return 6;
    if (cost >= 8) return 13;
    return 5 + cost;
}

bool check_limited(const app::Row& card, const Filter& limit) {
    return limit[std::size_t(colour_toggle(card.s(1)))] && limit[std::size_t(cost_toggle(card.i(3)))];
}

DeckFault deck_fault(const DeckSlot& slot, const std::vector<int>& owned, const app::Table& card_data,
                     const app::Table& gem_data) {
    const std::string jewel = jewel_colour(slot.jewel, gem_data);
    // The empty colour also catches a jewel number for which the table has no row.
    if (slot.jewel < 0 || slot.jewel >= gem_count || jewel.empty()) return DeckFault::no_jewel;
    if (deck_total(slot.counts) != deck_maisu_limit) return DeckFault::not_25_cards;
    std::vector<std::string> colours;
    for (std::size_t k = 0; k < slot.counts.size(); ++k) {
        const int c = slot.counts[k];
        if (c == 0) continue;
        // A card the table does not know cannot be played: as good as hidden.
        if (c < 0 || k >= card_data.size()) return DeckFault::hidden_card;
        const app::Row& card = card_data[k];
        if (c > same_card_limit) return DeckFault::copy_limit;
        if (k >= owned.size() || c > owned[k]) return DeckFault::not_owned;
        // Tested before grey cards are let off, so a hidden grey card is refused as well.
        if (is_hidden(card)) return DeckFault::hidden_card;
        if (is_grey(card)) continue;
        if (std::find(colours.begin(), colours.end(), card.s(1)) == colours.end()) colours.push_back(card.s(1));
        if (colours.size() > 2) return DeckFault::three_colours;
        if (is_soul_card(card) && card.s(1) != jewel) return DeckFault::soul_colour;
    }
    return DeckFault::none;
}

// Both reads share one flag, so damage in either refuses the deck even if the mended values would
// pass. A null collection is no damage but reads as owning nothing, so the ownership test fails at
// the latest.
bool deck_usable(const json& slot, const json& owned) {
    const app::Table& cards = app::S_d::card_data();
    bool damaged = false;
    const DeckSlot deck = read_deck_slot(slot, cards.size(), &damaged);
    const std::vector<int> have = read_counts(owned, cards.size(), &damaged);
    return !damaged && deck_fault(deck, have, cards, app::S_d::gem_data()) == DeckFault::none;
}

}  // namespace collection
