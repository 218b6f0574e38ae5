/*
 * Builds the values a save must hold and writes them through the save store. A new player gets a
 * complete first save, while an older save gets its absent keys or longer count lists. The two
 * functions for older saves gather their changes first and save at most once, so a save that lacks
 * nothing is not rewritten.
 */
#include "shell/save_setup.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"

namespace shell {

using nlohmann::json;

std::vector<int> starter_collection(std::size_t card_count) {
    std::vector<int> counts(card_count, 0);
    // Cards beyond the table are skipped: a table of 60 rows gives two each of 59, 5, 7 and 9,
    // plus one of 29.
    for (int n : {73, 250, 195, 249, 59, 226, 123, 5, 7, 9, 340, 100})
        if (std::size_t(n) < card_count) counts[std::size_t(n)] = 2;
    if (29 < card_count) counts[29] = 1;
    return counts;
}

void write_first_save(const std::string& id, const std::string& player_name, bool english, const std::string& token) {
    app::Registration r;
    r.id = id;
    r.token = token;
    r.player_name = player_name;
    r.starter = starter_collection(app::S_d::card_data().size());
    r.english = english;
    app::save_store::write_first_save(app::first_save_values(r));
}

void apply_missing_defaults(double version, double now_ver) {
    app::SavePairs pairs;
    const auto missing = [](const char* key) { return !app::S_d::load_data(key).has_value(); };
    if (missing("tumemasu")) pairs.emplace_back("tumemasu", json::array());
    if (missing("tumemasu_id")) pairs.emplace_back("tumemasu_id", 0);
    if (missing("show_all")) pairs.emplace_back("show_all", true);
    if (missing("league")) pairs.emplace_back("league", json::array());
    if (missing("before_ver")) pairs.emplace_back("before_ver", version);
    if (missing("now_ver")) pairs.emplace_back("now_ver", now_ver);
    if (missing("update_cancel")) pairs.emplace_back("update_cancel", false);
    if (!pairs.empty()) app::S_d::save_data(pairs);
}

namespace {

// Pads one count list; false when it is no list or needed nothing.
bool pad(json& counts, std::size_t card_count) {
    // A list that is already long enough is left alone, never cut. With five cards, [2, 1] becomes
    // [2, 1, 0, 0, 0].
    if (!counts.is_array() || counts.size() >= card_count) return false;
    while (counts.size() < card_count) counts.push_back(0);
    return true;
}

}  // namespace

void card_maisu_set(std::size_t card_count) {
    auto card = app::S_d::load_data("card");
    auto deck = app::S_d::load_data("deck");
    bool added = false;
    // pad stands left of || so that it runs even when added is already true; the other way round,
    // later lists would stay short.
    if (card) added = pad(*card, card_count) || added;
    if (deck && deck->is_array())
        for (json& slot : *deck)
            if (slot.is_array() && slot.size() >= 2) added = pad(slot[1], card_count) || added;
    if (!added) return;
    app::SavePairs pairs;
    if (card) pairs.emplace_back("card", *card);
    if (deck) pairs.emplace_back("deck", *deck);
    app::S_d::save_data(pairs);
}

}  // namespace shell
