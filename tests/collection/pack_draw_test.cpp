// The pack's rules with the uniform source scripted or seeded: pools, the prize and rarity rolls,
// scores and layouts, the third-copy rule, the crediting, and the stated chances over 100,000 packs.
#include "collection/pack_draw.hpp"
#include "scripted_random.hpp"
#include "tests/support/headless_world.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using namespace collection;
using shop_test::ScriptedRandom;

// A small table: rarity 0 cards 0-3, rarity 1 cards 4-6, rarity 2 cards 7-11, the prize cards at
// 298 and 299 (never on sale), everything else rarity -1.
PackCatalogue small_catalogue() {
    std::vector<int> rarity(300, -1);
    for (int n = 0; n <= 3; ++n) rarity[std::size_t(n)] = 0;
    for (int n = 4; n <= 6; ++n) rarity[std::size_t(n)] = 1;
    for (int n = 7; n <= 11; ++n) rarity[std::size_t(n)] = 2;
    rarity[298] = rarity[299] = -2;
    return pack_catalogue(rarity);
}

int count_of(const std::vector<int>& v, int x) {
    return int(std::count(v.begin(), v.end(), x));
}

const PackCatalogue& shipped_catalogue() {
    static const PackCatalogue c = [] {
        test_support::load_shipped_tables();
        return pack_catalogue();
    }();
    return c;
}

TEST(PackPools, GoldPackFavoursTheIncompleteCards) {
    // One rarity of 50 cards (rarity 0), c of them incomplete.
    std::vector<int> rarity(300, -1);
    for (int n = 0; n < 50; ++n) rarity[std::size_t(n)] = 0;
    rarity[60] = 1;
    rarity[70] = 2;
    const PackCatalogue catalogue = pack_catalogue(rarity);
    struct Case {
        int incomplete;
        std::size_t pool_size;  // 0: the whole rarity
    };
    for (Case c : {Case{1, 3}, Case{2, 2 + 1}, Case{32, 32 + 16}, Case{33, 0}, Case{40, 0}, Case{0, 0}}) {
        std::vector<int> owned(300, 2);
        for (int n = 0; n < c.incomplete; ++n) owned[std::size_t(n)] = n % 2;  // 0 or 1 copies
        ScriptedRandom random({}, 0.5);
        const auto pools = pack_pools(PackKind::gold, catalogue, owned, random);
        const auto& pool = pools[0];
        SCOPED_TRACE("incomplete " + std::to_string(c.incomplete));
        if (c.pool_size == 0) {
            EXPECT_EQ(pool, catalogue.whole[0]);
            continue;
        }
        ASSERT_EQ(pool.size(), c.pool_size);
        const int from_incomplete = int(std::count_if(pool.begin(), pool.end(), [&](int x) { return owned[x] < 2; }));
        if (c.incomplete == 1) {
            // The incomplete card twice, one complete card: two thirds of the draws.
            EXPECT_EQ(pool[0], 0);
            EXPECT_EQ(pool[1], 0);
            EXPECT_GE(owned[std::size_t(pool[2])], 2);
        } else {
            EXPECT_EQ(from_incomplete, c.incomplete);
        }
    }
}

TEST(PackPools, CrystalPackDrawsOnlyIncompleteCardsWhileAnyRemain) {
    const PackCatalogue catalogue = small_catalogue();
    std::vector<int> owned(300, 2);
    owned[1] = 1;  // rarity 0: one incomplete card
    owned[4] = 0;  // rarity 1: one
    owned[5] = 1;  // and another; rarity 2: none left
    ScriptedRandom random({}, 0.3);
    const auto pools = pack_pools(PackKind::crystal, catalogue, owned, random);
    EXPECT_EQ(pools[0], (std::vector<int>{1}));
    EXPECT_EQ(pools[1], (std::vector<int>{4, 5}));
    EXPECT_EQ(pools[2], catalogue.whole[2]);
}

TEST(PackDraw, RarePacksScoreFromRowZero) {
    // Shares below per mille: no prize at 0.5, card 298 at 0.97, card 299 at 0.995; the rarity roll
    // 0.98 makes a rare pack.
    struct Case {
        double prize;
        int score;
        int prize_card;
    };
    for (Case c : {Case{0.5, 180, -1}, Case{0.97, 210, 298}, Case{0.995, 260, 299}}) {
        ScriptedRandom random({c.prize, 0.98}, 0.6);
        const PackDraw d = draw_pack(PackKind::gold, small_catalogue(), std::vector<int>(300, 0), {}, random);
        SCOPED_TRACE(c.score);
        EXPECT_TRUE(d.rare_pack);
        EXPECT_EQ(d.rare, c.score);
        EXPECT_EQ(layout_row(d.rare), 0);
        ASSERT_EQ(d.maisu_array.size(), 9u);
        const int prizes = count_of(d.maisu_array, 298) + count_of(d.maisu_array, 299);
        EXPECT_EQ(prizes, c.prize_card < 0 ? 0 : 1);
        for (int card : d.maisu_array) {
            if (card != c.prize_card) {
                EXPECT_EQ(small_catalogue().rarity_of(card), 2) << card;
            }
        }
        // A prize card is never new.
        EXPECT_EQ(count_of(d.new_A, 298) + count_of(d.new_A, 299), 0);
    }
}

TEST(PackDraw, PlainOrdinaryPackScoresThirtyAndNeverTakesLayoutThree) {
    // No prize, no rare pack, every free place of rarity 0 (rare_A index 0); the layout draw 0.999.
    // Draws: prize, rarity, the rarity-2 card, two rarity-1 cards, then six pairs of a weight-table
    // entry and a rarity-0 card; the rest (the shuffle and the layout) 0.999.
    ScriptedRandom random({0.1, 0.1, 0.0, 0.0, 0.5, 0, 0, 0, 0.3, 0, 0.6, 0, 0.9, 0, 0, 0, 0.3}, 0.999);
    const PackDraw d = draw_pack(PackKind::gold, small_catalogue(), std::vector<int>(300, 0), {}, random);
    EXPECT_FALSE(d.rare_pack);
    EXPECT_EQ(d.rare, 30);
    EXPECT_EQ(layout_row(d.rare), 3);
    EXPECT_EQ(d.layout, 2);
    std::map<int, int> by_rarity;
    for (int card : d.maisu_array) ++by_rarity[small_catalogue().rarity_of(card)];
    EXPECT_EQ(by_rarity[2], 1);
    EXPECT_EQ(by_rarity[1], 2);
    EXPECT_EQ(by_rarity[0], 6);
}

TEST(PackDraw, LayoutRowsAndRunningSums) {
    struct Case {
        int score, n, layout;
    };
    for (Case c : {Case{100, 0, 0},
                   {100, 2, 0},
                   {100, 3, 1},
                   {100, 9, 1},
                   {100, 10, 2},
                   {100, 39, 2},
                   {100, 40, 3},
                   {260, 99, 3},
                   {99, 9, 0},
                   {60, 10, 1},
                   {59, 69, 1},
                   {40, 95, 3},
                   {39, 79, 0},
                   {30, 80, 1},
                   {30, 95, 2},
                   {30, 99, 2}})
        EXPECT_EQ(choose_layout(c.score, c.n), c.layout) << c.score << " " << c.n;
}

TEST(PackDraw, ThirdCopyGivesWayAndNoReplacementIsItselfAThirdCopy) {
    // A rare pack whose nine draws are all card 7: the replacements are drawn (always the first
    // allowed card here) until no card is held three times.
    ScriptedRandom random({0.5, 0.99}, 0.0);
    const PackDraw d = draw_pack(PackKind::gold, small_catalogue(), std::vector<int>(300, 0), {}, random);
    EXPECT_EQ(d.replaced, 7);  // two copies of 7 stay; the seven others end as 8, 8, 9, 9, 10, 10, 11
    for (int card = 7; card <= 11; ++card) EXPECT_LE(count_of(d.maisu_array, card), 2) << card;
    EXPECT_EQ(d.maisu_array.size(), 9u);
    EXPECT_EQ(d.rare, 180);  // replacements change no score
    // Only the draws of step 6 are new; no replacement is.
    EXPECT_EQ(d.new_A, std::vector<int>(9, 7));
}

TEST(PackDraw, ThirdCopyStaysWhenTheRarityHasTooFewCards) {
    std::vector<int> rarity(300, -1);
    rarity[0] = 0;
    rarity[1] = 1;
    rarity[2] = 2;  // one card of rarity 2: a rare pack can only repeat it
    ScriptedRandom random({0.5, 0.99}, 0.0);
    const PackDraw d = draw_pack(PackKind::gold, pack_catalogue(rarity), std::vector<int>(300, 0), {}, random);
    EXPECT_EQ(count_of(d.maisu_array, 2), 9);
    EXPECT_EQ(d.replaced, 0);
}

TEST(PackDraw, EmptyRarityIsRefusedBeforeAnyDraw) {
    std::vector<int> rarity(300, -1);
    rarity[0] = 0;
    rarity[1] = 2;
    const auto refusal = pack_refusal(pack_catalogue(rarity));
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("rarity 1"), std::string::npos);
    EXPECT_FALSE(pack_refusal(small_catalogue()));
    EXPECT_FALSE(pack_refusal(shipped_catalogue()));
}

TEST(PackCredit, ConversionsOfSurplusCopies) {
    const PackCatalogue catalogue = small_catalogue();
    struct Case {
        int card;
        int owned;
        int drawn;
        int copies_after;
        int crystals;
    };
    for (Case c : {
             Case{7, 1, 2, 2, 2},   // rarity 2, owned once, drawn twice
             Case{7, 2, 2, 2, 2},   // owned twice, drawn twice: still 2 crystals, not 4
             Case{7, 0, 2, 2, 0},   // reaches its limit exactly
             Case{4, 4, 1, 2, 2},   // rarity 1 at 4 plus one
             Case{4, 5, 1, 3, 2},   // at 6
             Case{4, 7, 1, 2, 4},   // at 8: two lots of three
             Case{0, 8, 1, 2, 2},   // rarity 0 at 8 plus one
             Case{0, 9, 1, 3, 2},   // at 10
             Case{0, 7, 1, 8, 0},   // at 8: kept
             Case{0, 15, 1, 2, 4},  // at 16
         }) {
        std::vector<int> owned(300, 0);
        owned[std::size_t(c.card)] = c.owned;
        std::vector<int> pack(std::size_t(c.drawn), c.card);
        const PackCredit credit = credit_pack(pack, owned, catalogue);
        EXPECT_EQ(credit.card[std::size_t(c.card)], c.copies_after) << c.card << " from " << c.owned;
        EXPECT_EQ(credit.crystals, c.crystals) << c.card << " from " << c.owned;
        EXPECT_EQ(credit.gold, 0);
    }
}

TEST(PackCredit, PrizeCardsAreGoldAndNeverCopies) {
    const PackCredit credit = credit_pack({298, 299, 298, 1}, std::vector<int>(300, 0), small_catalogue());
    EXPECT_EQ(credit.gold, 1100);
    EXPECT_EQ(credit.card[298], 0);
    EXPECT_EQ(credit.card[299], 0);
    EXPECT_EQ(credit.card[1], 1);
}

TEST(PackCredit, ShortSavedCountsArePaddedToTheTable) {
    const PackCredit credit = credit_pack({8}, std::vector<int>{1, 1}, small_catalogue());
    ASSERT_EQ(credit.card.size(), 300u);
    EXPECT_EQ(credit.card[8], 1);
    EXPECT_EQ(credit.card[0], 1);
}

// The invariants over many packs of the shipped table, from random collections: no card three
// times in a pack, and after the credit no card above its rarity's limit.
TEST(PackDraw, InvariantsOverManySeededPacks) {
    const PackCatalogue& catalogue = shipped_catalogue();
    platform::SeededRandomSource random(7);
    std::vector<int> owned(catalogue.rarity.size(), 0);
    for (int pack = 0; pack < 5000; ++pack) {
        const PackKind kind = pack % 2 ? PackKind::crystal : PackKind::gold;
        const PackDraw d = draw_pack(kind, catalogue, owned, {}, random);
        ASSERT_EQ(d.maisu_array.size(), 9u);
        for (int card : d.maisu_array) ASSERT_LE(count_of(d.maisu_array, card), 2) << "pack " << pack;
        const PackCredit credit = credit_pack(d.maisu_array, owned, catalogue);
        for (std::size_t n = 0; n < credit.card.size(); ++n)
            ASSERT_LE(credit.card[n], copy_limit(catalogue.rarity_of(int(n)))) << "card " << n << " pack " << pack;
        owned = credit.card;
    }
}

// Counts against the stated chances, within five standard deviations of the binomial count; a
// wrong pool, a wrong threshold row or a place too many or too few is far outside.
void expect_share(int hits, int trials, double p, const char* what) {
    const double expected = p * trials, sd = std::sqrt(trials * p * (1 - p));
    EXPECT_NEAR(hits, expected, 5 * sd) << what << ": " << hits << " of " << trials << ", expected " << expected;
}

TEST(PackDrawStatistics, HundredThousandPacksMatchTheStatedChances) {
    const PackCatalogue& catalogue = shipped_catalogue();
    // A collection where rarity 2 has one incomplete card (pool: it twice and one complete card),
    // rarity 1 has 30 incomplete of 105 (pool: those and 15 complete ones), rarity 0 none owned.
    std::vector<int> owned(catalogue.rarity.size(), 0);
    for (int card : catalogue.whole[2]) owned[std::size_t(card)] = 2;
    const int lacking_rare = catalogue.whole[2][5];
    owned[std::size_t(lacking_rare)] = 1;
    for (std::size_t i = 0; i < catalogue.whole[1].size(); ++i)
        owned[std::size_t(catalogue.whole[1][i])] = i < 30 ? int(i % 2) : 2;

    platform::SeededRandomSource random(20240611);
    const int packs = 100000;
    int upper = 0, lower = 0, rare_packs = 0, ordinary = 0;
    int free_places = 0, free_r1 = 0, free_r2 = 0;
    int r2_draws = 0, r2_lacking = 0, r1_draws = 0, r1_lacking = 0;
    for (int i = 0; i < packs; ++i) {
        const PackDraw d = draw_pack(PackKind::gold, catalogue, owned, {}, random);
        const int k = count_of(d.maisu_array, 299) + count_of(d.maisu_array, 298);
        upper += count_of(d.maisu_array, 299);
        lower += count_of(d.maisu_array, 298);
        int by_rarity[3] = {0, 0, 0};
        for (int card : d.maisu_array) {
            const int r = catalogue.rarity_of(card);
            if (r < 0) continue;
            ++by_rarity[r];
            if (d.rare_pack) continue;
            if (r == 2) {
                ++r2_draws;
                r2_lacking += card == lacking_rare;
            }
            if (r == 1) {
                ++r1_draws;
                r1_lacking += owned[std::size_t(card)] < 2;
            }
        }
        if (d.rare_pack) {
            ++rare_packs;
            EXPECT_EQ(by_rarity[2], 9 - k);
            continue;
        }
        ++ordinary;
        // One rarity-2 and two rarity-1 places are fixed; the other 6 - k come from the weight table.
        free_places += 6 - k;
        free_r1 += by_rarity[1] - 2;
        free_r2 += by_rarity[2] - 1;
    }
    expect_share(upper, packs, 0.01, "card 299");
    expect_share(lower, packs, 0.03, "card 298");
    expect_share(rare_packs, packs, 0.03, "rare packs");
    expect_share(free_r2, free_places, 1.0 / 37, "rarity 2 on a free place");
    expect_share(free_r1, free_places, 3.0 / 37, "rarity 1 on a free place");
    // Pools: two thirds from the incomplete cards in both rarities (rarity 2 loses a little to
    // the third-copy rule, hence the margin of 0.015 rather than a binomial one).
    EXPECT_NEAR(double(r2_lacking) / r2_draws, 2.0 / 3, 0.015);
    EXPECT_NEAR(double(r1_lacking) / r1_draws, 2.0 / 3, 0.015);
    EXPECT_EQ(rare_packs + ordinary, packs);
}

}  // namespace
