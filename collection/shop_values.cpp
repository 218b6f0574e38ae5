/*
 * Reads saved values and card table entries for the shop, turning whatever is missing or of the
 * wrong type into a neutral value so that callers need no checks.
 */
#include "collection/shop_values.hpp"

#include "app/S_d.hpp"

namespace collection {

std::int64_t saved_number(std::string_view key) {
    const auto v = app::S_d::load_data(key);
    return v && v->is_number() ? v->get<std::int64_t>() : 0;
}

std::string saved_text(std::string_view key) {
    const auto v = app::S_d::load_data(key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

std::vector<int> saved_counts() {
    std::vector<int> owned;
    const auto card = app::S_d::load_data("card");
    // A malformed entry becomes 0 instead of being skipped, since the position in the list is the
    // card number.
    if (card && card->is_array())
        for (const auto& v : *card) owned.push_back(v.is_number() ? v.get<int>() : 0);
    return owned;
}

int card_rarity(int card_number) {
    const auto& table = app::S_d::card_data();
    return card_number >= 0 && card_number < int(table.size()) ? table[std::size_t(card_number)].i(15) : -1;
}

int card_crystal_price(int card_number) {
    const int rarity = card_rarity(card_number);
    const auto& prices = app::S_d::card_price();
    // The range test also catches the -1 of an unknown card.
    return rarity >= 0 && rarity < int(prices.size()) ? prices[std::size_t(rarity)] : 0;
}

}  // namespace collection
