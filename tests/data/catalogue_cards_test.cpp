// The cards the ability catalogue names by number: each is the card its ability means, and its printed
// number (column 14, which some abilities read) is its row, which the others read.
#include <gtest/gtest.h>

#include <string>

#include "tests/data/shipped_tables.hpp"

namespace data_test {
namespace {

struct Named {
    int card;
    const char* name_en;
    const char* named_by;
};

TEST(DataCatalogueCards, EveryCardAnAbilityNamesIsThatCardAtItsOwnNumber) {
    const Named named[] = {
        {83, "Dawn Bannerman", "31"},    {95, "Squire", "130"},          {102, "Flame Elemental", "47"},
        {103, "Water Elemental", "47"},  {104, "Earth Elemental", "47"}, {105, "Wind Elemental", "47"},
        {106, "Shadow Elemental", "47"}, {231, "Storm Elemental", "47"}, {137, "Cursed Idol", "162"},
        {148, "Ancient Relic", "183"},   {153, "Grave Lantern", "180"},  {168, "Mirror Twin", "196"},
        {175, "Sentinel", "203"},        {187, "Dire Wolf", "221"},      {213, "Thorn Knot", "255, 141"},
        {225, "Beggar", "272"},          {230, "Ember", "285"},          {233, "Fallen Paladin", "290"},
        {252, "Spark", "303"},           {255, "Nuisance", "307"},       {259, "Mud Doll", "226"},
        {260, "Mushling", "193"},
    };
    const auto& cards = shipped().card_data;
    for (const auto& n : named) {
        SCOPED_TRACE(std::to_string(n.card) + " for ability " + n.named_by);
        ASSERT_LT(static_cast<size_t>(n.card), cards.size());
        const auto& row = cards[static_cast<size_t>(n.card)];
        EXPECT_EQ(row.i(14), n.card) << "printed number and row agree";
        EXPECT_EQ(row.s(4), n.name_en);
        EXPECT_EQ(row.s(2), "monster");
    }
}

}  // namespace
}  // namespace data_test
