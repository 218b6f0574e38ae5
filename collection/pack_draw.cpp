/*
 * Draws a card pack and books it into a collection. pack_pools narrows the cards of each rarity by
 * what the player owns; draw_pack then rolls a prize, the rarities and the cards, swaps out third
 * copies, mixes the order and picks a layout from the score gathered on the way. credit_pack adds
 * a finished pack to the counts and turns surplus copies into crystals. All chance comes from the
 * one RandomSource passed in, so adding, dropping or reordering a roll changes the packs that a
 * given sequence yields.
 */
#include "collection/pack_draw.hpp"

#include "app/S_d.hpp"

#include <algorithm>
#include <climits>

namespace collection {

namespace {

constexpr int k_complete = 2;  // copies from which a card on sale is complete
constexpr double k_pool_share = 0.66;

// int(u x n), kept inside the list whatever the source returns.
std::size_t index_of(platform::RandomSource& random, std::size_t n) {
    // A source that returns exactly 1.0 would give n, hence the cap. n must not be 0, because n -
    // 1 would wrap to a huge index.
    const auto i = std::size_t(random.next_double() * double(n));
    return i < n ? i : n - 1;
}

int owned_count(const std::vector<int>& owned, int card) {
    return card >= 0 && card < int(owned.size()) ? owned[std::size_t(card)] : 0;
}

void shuffle(std::vector<int>& list, platform::RandomSource& random) {
    for (std::size_t i = 0; i < list.size(); ++i) std::swap(list[i], list[index_of(random, list.size())]);
}

int config_value(std::size_t row, int fallback) {
    const app::Table& table = app::S_d::crypt_data();
    return row < table.size() && table[row].size() > 2 ? table[row].i(2) : fallback;
}

// Step 7: the third and later copies of a card give way to cards of its rarity that the pack
// holds fewer than twice; each replacement goes last.
int remove_third_copies(std::vector<int>& pack, const PackCatalogue& catalogue, platform::RandomSource& random) {
    int replaced = 0;
    for (std::size_t j = 0; j < pack.size();) {
        const int card = pack[j];
        // Counts only up to and including j, so the first two copies stay and the third is caught.
        // In 7, 7, 7, 4 the walk stops at index 2.
        if (std::count(pack.begin(), pack.begin() + std::ptrdiff_t(j) + 1, card) < 3) {
            ++j;
            continue;
        }
        const int rarity = catalogue.rarity_of(card);
        std::vector<int> allowed;
        if (rarity >= 0 && rarity <= 2) {
            for (int c : catalogue.whole[std::size_t(rarity)]) {
                // The copy about to leave is not counted. The card still cannot replace itself:
                // with three copies held is 3 - 1 = 2.
                const auto held = std::count(pack.begin(), pack.end(), c) - (c == card ? 1 : 0);
                if (held < 2) allowed.push_back(c);
            }
        }
        if (allowed.empty()) {  // a rarity of too few cards: the copy stays
            ++j;
            continue;
        }
        // j stays put, since the next entry slides into its place: 7, 7, 7, 4 becomes 7, 7, 4 plus
        // the new card. The replacement has the same rarity, so the score already added up still
        // fits the pack.
        pack.erase(pack.begin() + std::ptrdiff_t(j));
        pack.push_back(allowed[index_of(random, allowed.size())]);
        ++replaced;
    }
    return replaced;
}

}  // namespace

PackSettings pack_settings() {
    PackSettings s;
    s.upper_prize = config_value(3, s.upper_prize);
    s.lower_prize = config_value(4, s.lower_prize);
    s.rare_pack = config_value(5, s.rare_pack);
    return s;
}

PackCatalogue pack_catalogue(const std::vector<int>& rarity_by_card) {
    PackCatalogue c;
    c.rarity = rarity_by_card;
    for (std::size_t n = 0; n < rarity_by_card.size(); ++n) {
        const int r = rarity_by_card[n];
        // A card with a rarity outside 0-2 enters no list, so it cannot be drawn.
        if (r >= 0 && r <= 2) c.whole[std::size_t(r)].push_back(int(n));
    }
    return c;
}

PackCatalogue pack_catalogue() {
    std::vector<int> rarity;
    for (const app::Row& row : app::S_d::card_data()) rarity.push_back(row.i(15));
    return pack_catalogue(rarity);
}

// draw_pack needs this to return nothing first, as it picks from the pools without checking for an
// empty one.
std::optional<std::string> pack_refusal(const PackCatalogue& catalogue) {
    for (int r = 0; r <= 2; ++r)
        if (catalogue.whole[std::size_t(r)].empty())
            return "no card of rarity " + std::to_string(r) + " is on sale: no pack can be drawn";
    return std::nullopt;
}

const std::array<int, 37>& rare_A() {
    static const std::array<int, 37> table = [] {
        // The 37 equally likely entries are 33 of rarity 0, three of rarity 1 and one of rarity 2.
        std::array<int, 37> t{};
        for (std::size_t i = 33; i < 36; ++i) t[i] = 1;
        t[36] = 2;
        return t;
    }();
    return table;
}

const std::array<std::array<int, 4>, 4>& effect_A() {
    // Each row holds the percentages of layouts 0-3 and adds up to 100; the rows run from the
    // highest score band to the lowest.
    static const std::array<std::array<int, 4>, 4> table{{
        {3, 7, 30, 60},
        {10, 30, 40, 20},
        {35, 35, 25, 5},
        {80, 15, 5, 0},
    }};
    return table;
}

int layout_row(int score) {
    if (score >= 100) return 0;
    if (score >= 60) return 1;
    if (score >= 40) return 2;
    return 3;
}

// Walks the running sum until it passes n, which is 0-99. Score 60 uses 10, 30, 40, 20: for n = 45
// the sums 10 and 40 are not enough and 80 is, so the layout is 2.
int choose_layout(int score, int n) {
    const auto& row = effect_A()[std::size_t(layout_row(score))];
    int sum = 0;
    for (int layout = 0; layout < 4; ++layout) {
        sum += row[std::size_t(layout)];
        if (sum > n) return layout;
    }
    return 3;
}

std::array<std::vector<int>, 3> pack_pools(PackKind kind, const PackCatalogue& catalogue, const std::vector<int>& owned,
                                           platform::RandomSource& random) {
    // 2. Complete and incomplete lists; the complete ones shuffled.
    std::array<std::vector<int>, 3> complete, incomplete;
    for (int r = 2; r >= 0; --r)
        for (int card : catalogue.whole[std::size_t(r)])
            (owned_count(owned, card) >= k_complete ? complete : incomplete)[std::size_t(r)].push_back(card);
    for (int r = 2; r >= 0; --r) shuffle(complete[std::size_t(r)], random);

    // 3. and 4.
    std::array<std::vector<int>, 3> pools = catalogue.whole;
    for (int r = 2; r >= 0; --r) {
        const auto& inc = incomplete[std::size_t(r)];
        const auto& com = complete[std::size_t(r)];
        auto& pool = pools[std::size_t(r)];
        if (kind == PackKind::crystal) {
            // With nothing incomplete in this rarity the pool stays the whole list, so it does not
            // run empty.
            if (!inc.empty()) pool = inc;
            continue;
        }
        const std::size_t c = inc.size(), d = com.size();
        // The whole list stays when nothing is incomplete or when incomplete cards already make up
        // 66 percent. Otherwise complete cards are thinned to about a third: 10 incomplete and 20
        // complete give a pool of 10 + 5. The earlier shuffle decides which complete cards get in.
        if (c == 0 || c + d == 0 || double(c) / double(c + d) >= k_pool_share) continue;
        if (c == 1) {
            pool = {inc[0], inc[0], com[0]};
        } else {
            pool = inc;
            pool.insert(pool.end(), com.begin(), com.begin() + std::ptrdiff_t(std::min(c / 2, d)));
        }
    }
    return pools;
}

PackDraw draw_pack(PackKind kind, const PackCatalogue& catalogue, const std::vector<int>& owned,
                   const PackSettings& settings, platform::RandomSource& random) {
    PackDraw out;
    const auto pools = pack_pools(kind, catalogue, owned, random);
    auto& pack = out.maisu_array;

    // 5. The prize roll.
    double u = random.next_double();
    // The settings are thresholds in thousandths that the roll must exceed, so a higher setting
    // means a rarer prize. The lower prize gets only the band between the two: with 990 and 950, a
    // roll of 0.97 wins the lower one.
    if (u > settings.upper_prize / 1000.0) {
        pack.push_back(k_prize_upper_card);
        out.rare += 100;
    } else if (u > settings.lower_prize / 1000.0) {
        pack.push_back(k_prize_lower_card);
        out.rare += 50;
    }
    // 0 or 1: a prize takes the place of one card.
    const int k = int(pack.size());

    // 6. The rarity roll.
    auto take = [&](int rarity) {
        const auto& pool = pools[std::size_t(rarity)];
        const int card = pool[index_of(random, pool.size())];
        pack.push_back(card);
        // New is judged against the collection as it was before the pack.
        if (owned_count(owned, card) == 0) out.new_A.push_back(card);
    };
    u = random.next_double();
    if (u > settings.rare_pack / 1000.0) {
        out.rare_pack = true;
        for (int i = 0; i < k_pack_size - k; ++i) {
            take(2);
            out.rare += 20;
        }
    } else {
        // One rarity 2 and two rarity 1 cards are guaranteed; with the 6 - k free rolls and the k
        // prizes that makes nine entries.
        take(2);
        take(1);
        take(1);
        out.rare += 30;
        for (int i = 0; i < 6 - k; ++i) {
            const int rarity = rare_A()[index_of(random, rare_A().size())];
            if (rarity == 2) out.rare += 20;
            if (rarity == 1) out.rare += 5;
            take(rarity);
        }
    }

    // 7. No third copy.
    out.replaced = remove_third_copies(pack, catalogue, random);

    // 8. The order of the reveal.
    for (std::size_t i = 0; i < pack.size(); ++i) std::swap(pack[i], pack[index_of(random, pack.size())]);

    // 9. The layout.
    const int n = std::min(99, int(100 * random.next_double()));
    // Without a prize, two free cards of rarity 1 and four of rarity 0 score 30 + 5 + 5 = 40,
    // which reaches the third row; one fewer of rarity 1 stays in the last.
    out.layout = choose_layout(out.rare, n);
    return out;
}

int copy_limit(int rarity) {
    switch (rarity) {
        case 2:
            return 2;
        case 1:
            return 4;
        case 0:
            return 8;
        default:
            return INT_MAX;
    }
}

PackCredit credit_pack(const std::vector<int>& pack, std::vector<int> owned, const PackCatalogue& catalogue) {
    PackCredit out;
    // The surplus pass indexes owned by the table's card numbers, so a shorter collection is first
    // filled up with zeros.
    if (owned.size() < catalogue.rarity.size()) owned.resize(catalogue.rarity.size(), 0);
    // 1. The nine entries.
    for (int card : pack) {
        if (card == k_prize_lower_card)
            out.gold += 300;
        else if (card == k_prize_upper_card)
            out.gold += 500;
        else if (card >= 0 && card < int(owned.size()))
            owned[std::size_t(card)] += 1;
    }
    // 2. The surplus of every card of the table.
    for (std::size_t n = 0; n < catalogue.rarity.size(); ++n) {
        int& copies = owned[n];
        switch (catalogue.rarity[n]) {
            case 2:
                if (copies >= 3) {
                    copies = 2;
                    out.crystals += 2;
                }
                break;
            case 1:
                if (copies >= 5) {
                    // Copies go in threes for 2 crystals each time and 2 to 4 remain: 5 leaves 2,
                    // 7 leaves 4, and 8 gives two exchanges and leaves 2.
                    const int kn = (copies - 2) / 3;
                    copies -= 3 * kn;
                    out.crystals += 2 * kn;
                }
                break;
            case 0:
                if (copies >= 9) {
                    // The same in sevens, leaving 2 to 8: 9 leaves 2, 15 leaves 8, and 16 gives 4
                    // crystals and leaves 2.
                    const int kn = (copies - 2) / 7;
                    copies -= 7 * kn;
                    out.crystals += 2 * kn;
                }
                break;
            default:
                break;
        }
    }
    out.card = std::move(owned);
    return out;
}

}  // namespace collection
