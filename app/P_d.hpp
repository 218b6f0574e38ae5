#pragma once
// A fixed developer profile of player data, read only by the menu hub's developer start path; the normal
// start never takes that path, so nothing of it reaches a player.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"

namespace app {

class P_d {
    // Builders of the records below, so that the profile reads as data in P_d.cpp.
    static nlohmann::json developer_decks();
    static std::vector<int> developer_collection();

public:
    P_d() = delete;

    // Eight deck slots [jewel or -1, card_counts, name]; slots 0 and 1 hold 25 cards each.
    APP_SHARED_FIELD(nlohmann::json, deck, developer_decks())
    APP_SHARED_FIELD(int, deck_number, 0)
    // card_counts: three copies of each of the first developer_card_rows card numbers; the developer path
    // fits it to the card table's length.
    APP_SHARED_FIELD(std::vector<int>, card, developer_collection())
    APP_SHARED_FIELD(int, money, 5000)
    APP_SHARED_FIELD(int, apple, 30)
    APP_SHARED_FIELD(int, rate, 1500)
    // [present id, text, crystals]
    APP_SHARED_FIELD(nlohmann::json, present, nlohmann::json::parse(R"([[1, "Developer present", 30]])"))
    // [news id, month, day, title, picture path, unread]
    APP_SHARED_FIELD(nlohmann::json, news, nlohmann::json::parse(R"([[1, 4, 1, "Developer news", "", true]])"))
    // Highest level beaten per CPU opponent.
    APP_SHARED_FIELD(std::vector<int>, win_cpu, std::vector<int>{5, 5, 5, 5, 4, 3, 2, 1, 0, 0, 0, 0})

public:
    static constexpr size_t developer_card_rows = 100;
};

}  // namespace app
