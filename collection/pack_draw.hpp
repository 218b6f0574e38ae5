#pragma once
// The rules of a shop pack of nine cards, apart from its reveal: which cards it holds (a prize
// roll and a rarity roll against three settings, rarity pools that favour the cards the player
// still lacks, no third copy of a card), the layout it comes in with, and how it is credited
// (gold for the prize cards, copies for the rest, surplus copies turned into crystals).
//
// Every draw takes a fresh number from the platform's plain uniform source, never from the
// battles' shared generator.
#include "platform/random_source.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace collection {

// The prize cards: they enter a pack only through the prize roll and are credited as gold.
inline constexpr int k_prize_lower_card = 298;  // 300 gold
inline constexpr int k_prize_upper_card = 299;  // 500 gold
inline constexpr int k_pack_size = 9;

enum class PackKind { gold = 0, crystal = 1 };

// What a pack costs: 100 gold (the gold pack) or 10 crystals (the crystal pack).
constexpr int pack_price(PackKind kind) {
    return kind == PackKind::gold ? 100 : 10;
}

// The three settings of the configuration table, in per mille.
struct PackSettings {
    int upper_prize = 990;  // row 3: above it the pack holds card 299
    int lower_prize = 960;  // row 4: above it (and not above row 3) card 298
    int rare_pack = 970;    // row 5: above it every other place is of rarity 2
};
// Rows 3, 4 and 5 of the configuration table (column 2); a missing row keeps its default.
PackSettings pack_settings();

// Every card on sale (rarity 0, 1 or 2), by rarity, in ascending card number, and the rarity of
// every card number of the table.
struct PackCatalogue {
    std::array<std::vector<int>, 3> whole;
    std::vector<int> rarity;
    int rarity_of(int card) const { return card >= 0 && card < int(rarity.size()) ? rarity[std::size_t(card)] : -1; }
};
PackCatalogue pack_catalogue();  // from S_d::card_data (column 15)
PackCatalogue pack_catalogue(const std::vector<int>& rarity_by_card);

// Why no pack can be drawn from this catalogue (a rarity without a card on sale), or nothing.
std::optional<std::string> pack_refusal(const PackCatalogue& catalogue);

// The weight table of the free places of an ordinary pack: 33 places of rarity 0, 3 of 1, 1 of 2.
const std::array<int, 37>& rare_A();
// The layout table in percent, rows 0 to 3, layouts 0 to 3.
const std::array<std::array<int, 4>, 4>& effect_A();
// The row of effect_A that a pack's score chooses.
int layout_row(int score);
// The layout of a score for a draw n from 0 to 99.
int choose_layout(int score, int n);

// The pools of the pack's draws by rarity (step 2 to 4 of opening a pack). The complete lists
// are shuffled with fresh draws for either kind.
std::array<std::vector<int>, 3> pack_pools(PackKind kind, const PackCatalogue& catalogue, const std::vector<int>& owned,
                                           platform::RandomSource& random);

struct PackDraw {
    std::vector<int> maisu_array;  // the nine cards, in the order of the reveal
    int rare = 0;                  // the score
    std::vector<int> new_A;        // cards drawn while none was owned
    int layout = 0;
    bool rare_pack = false;
    int replaced = 0;  // third copies that gave way
};

// One pack. The catalogue must pass pack_refusal. No card is held three times in the result
// unless its rarity has too few cards to avoid it: a replacement is drawn again until it is not
// itself a third copy (a draw among the cards the pack holds fewer than twice).
PackDraw draw_pack(PackKind kind, const PackCatalogue& catalogue, const std::vector<int>& owned,
                   const PackSettings& settings, platform::RandomSource& random);

struct PackCredit {
    std::vector<int> card;  // the owned counts after the pack and the conversions
    int gold = 0;
    int crystals = 0;
};

// The pack's cards added to the owned counts, then every surplus converted: rarity 2 above 2
// copies, rarity 1 from 5, rarity 0 from 9. Afterwards no card on sale is held above its
// rarity's limit (2, 4, 8).
PackCredit credit_pack(const std::vector<int>& pack, std::vector<int> owned, const PackCatalogue& catalogue);

// The most copies of a card of the rarity that the conversions leave.
int copy_limit(int rarity);

}  // namespace collection
