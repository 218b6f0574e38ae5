/*
 * Turns each card row into one integer key, sorts row indices by that key, and publishes the
 * sorted rows with their card numbers through S_d. The table itself is left as it was.
 */
#include "collection/card_sort.hpp"

#include "app/S_d.hpp"

#include <algorithm>
#include <numeric>

namespace collection {

namespace {

int colour_base(const std::string& colour) {
    if (colour == "blue") return 1000;
    if (colour == "red") return 2000;
    if (colour == "green") return 3000;
    if (colour == "purple") return 4000;
    if (colour == "grey") return 5000;
    return 0;  // yellow, and anything the table should not hold
}

}  // namespace

int catalogue_key(const app::Row& row) {
    // A red spell of cost 4 with soul gives 2000 + 500 + 40 + 1 = 2541. The bands stay apart only
    // while the cost is below 50.
    return colour_base(row.s(1)) + (row.s(2) == "spell" ? 500 : 0) + 10 * row.i(3) + (row.i(5) != 0 ? 1 : 0);
}

std::vector<int> catalogue_order(const app::Table& card_data) {
    std::vector<int> keys(card_data.size());
    for (std::size_t i = 0; i < card_data.size(); ++i) keys[i] = catalogue_key(card_data[i]);
    std::vector<int> order(card_data.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });
    return order;
}

void card_sort() {
    const app::Table& cards = app::S_d::card_data();
    app::Table sorted;
    std::vector<int> numbers;
    sorted.reserve(cards.size());
    numbers.reserve(cards.size());
    for (int n : catalogue_order(cards)) {
        sorted.push_back(cards[std::size_t(n)]);
        // Both lists grow in the same pass, so one position means the same card in each.
        numbers.push_back(sorted.back().i(14));
    }
    app::S_d::set_card_data_sort(std::move(sorted));
    app::S_d::set_card_data_number(std::move(numbers));
}

}  // namespace collection
