#include "app/P_d.hpp"

namespace app {

namespace {

// 25 cards: three copies of eight card numbers from `first`, and one of the ninth.
std::vector<int> developer_deck_counts(int first) {
    std::vector<int> counts(static_cast<size_t>(first + 9), 0);
    for (int n = first; n < first + 8; ++n) counts[static_cast<size_t>(n)] = 3;
    counts[static_cast<size_t>(first + 8)] = 1;
    return counts;
}

}  // namespace

nlohmann::json P_d::developer_decks() {
    nlohmann::json decks = nlohmann::json::array();
    decks.push_back({2, developer_deck_counts(1), "Developer ruby"});
    decks.push_back({0, developer_deck_counts(10), "Developer topaz"});
    while (decks.size() < 8) decks.push_back({-1, nlohmann::json::array(), ""});
    return decks;
}

std::vector<int> P_d::developer_collection() {
    return std::vector<int>(developer_card_rows, 3);
}

}  // namespace app
