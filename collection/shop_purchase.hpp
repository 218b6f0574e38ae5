#pragma once
// The shop's purchases as saves. Each one pays and credits in a single save of all its keys, so a
// crash or a kill keeps the whole purchase or none of it: never the payment without the cards, or
// the gold without the copies. (Crystal packs from the store are settled by Kakin the same way.)
#include "collection/pack_draw.hpp"

#include <cstdint>

namespace collection {

struct PackPurchase {
    PackDraw draw;
    PackCredit credit;
    // The gold and crystals right after payment, before the credit: what the counters show until
    // the reveal's OK.
    std::int32_t money_paid = 0;
    std::int32_t apple_paid = 0;
};

// Pays for a pack of `kind`, draws it from the owned counts and credits it, in one save. The
// catalogue must pass pack_refusal.
PackPurchase purchase_pack(PackKind kind, const PackCatalogue& catalogue, const PackSettings& settings,
                           platform::RandomSource& random);

// One copy of the card for its crystal price (nothing for a card not on sale), in one save.
void purchase_card(int card);

}  // namespace collection
