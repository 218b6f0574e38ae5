/*
 * Settles shop purchases against the save. A pack reads the owned counts once, and both the draw
 * and the credit work from that same list before one save writes gold, crystals and counts
 * together. A single card raises its count in the saved list and pays in crystals.
 */
#include "collection/shop_purchase.hpp"

#include "collection/shop_values.hpp"

#include "app/S_d.hpp"

namespace collection {

PackPurchase purchase_pack(PackKind kind, const PackCatalogue& catalogue, const PackSettings& settings,
                           platform::RandomSource& random) {
    PackPurchase out;
    const std::int32_t gold_price = kind == PackKind::gold ? pack_price(kind) : 0;
    const std::int32_t crystal_price = kind == PackKind::crystal ? pack_price(kind) : 0;
    out.money_paid = app::S_d::money_after(-gold_price);
    out.apple_paid = app::S_d::apple_after(-crystal_price);
    const std::vector<int> owned = saved_counts();
    out.draw = draw_pack(kind, catalogue, owned, settings, random);
    out.credit = credit_pack(out.draw.maisu_array, owned, catalogue);
    // Price and credit go in as one change: a gold pack holding card 298 adds 300 - 100 = 200
    // gold.
    app::S_d::save_data({{"money", app::S_d::money_after(out.credit.gold - gold_price)},
                         {"apple", app::S_d::apple_after(out.credit.crystals - crystal_price)},
                         {"card", out.credit.card}});
    return out;
}

void purchase_card(int card) {
    if (card < 0) return;
    nlohmann::json counts = app::S_d::load_data("card").value_or(nlohmann::json::array());
    // A damaged list restarts empty and is padded with zeros up to the card: card 5 in a list of
    // three gets three zeros before it is counted.
    if (!counts.is_array()) counts = nlohmann::json::array();
    while (int(counts.size()) <= card) counts.push_back(0);
    nlohmann::json& count = counts[std::size_t(card)];
    count = (count.is_number() ? count.get<int>() : 0) + 1;
    app::S_d::save_data({{"apple", app::S_d::apple_after(-card_crystal_price(card))}, {"card", counts}});
}

}  // namespace collection
