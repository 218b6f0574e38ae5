#pragma once
// Small card and jewel tables for the collection tests: rows with only the columns the deck rules
// read (colour, type, cost, soul, doll, number, rarity).
#include "app/tables.hpp"

#include <string>
#include <vector>

namespace collection_test {

struct CardSpec {
    std::string colour = "red";
    std::string type = "monster";
    int cost = 1;
    int soul = 0;
    int rarity = 0;
    bool doll = false;
};

inline app::Row card_row(const CardSpec& c, int number) {
    app::Row row;
    row.cells.assign(16, app::Cell(0));
    row.cells[0] = std::string("card ") + std::to_string(number);
    row.cells[1] = c.colour;
    row.cells[2] = c.type;
    row.cells[3] = c.cost;
    row.cells[5] = c.soul;
    row.cells[9] = c.doll;
    row.cells[14] = number;
    row.cells[15] = c.rarity;
    return row;
}

inline app::Table card_table(const std::vector<CardSpec>& cards) {
    app::Table t;
    for (std::size_t i = 0; i < cards.size(); ++i) t.push_back(card_row(cards[i], int(i)));
    return t;
}

inline app::Table gem_table() {
    app::Table t;
    const char* keys[] = {"topaz", "sapphire", "ruby", "emerald", "amethyst"};
    const char* colours[] = {"yellow", "blue", "red", "green", "purple"};
    for (int g = 0; g < 5; ++g) {
        app::Row row;
        row.cells = {std::string("jewel"), std::string(keys[g]), std::string(colours[g])};
        t.push_back(row);
    }
    return t;
}

}  // namespace collection_test
