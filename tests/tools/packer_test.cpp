/*
 * Runs pack() on lists of sizes and checks properties of the result rather than exact positions,
 * so a different valid layout still passes. Lists that must fit go through expect_valid, which
 * compares the placements with the input and with each other. The other tests repeat one list in
 * new orders, feed in lists that must be refused, and pack an empty list.
 */
#include "tools/assetgen/packer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace assetgen {
namespace {

// Widths stay within 10 to 99 and heights within 8 to 77; item_3 is 31 by 27. As 37 shares no
// factor with 90, nor 53 with 70, no two of the forty share a width or a height.
std::vector<PackItem> mixed_items() {
    std::vector<PackItem> items;
    for (int i = 0; i < 40; ++i) {
        items.push_back({"item_" + std::to_string(i), 10 + (i * 37) % 90, 8 + (i * 53) % 70});
    }
    items.push_back({"wide", 700, 20});
    items.push_back({"tall", 30, 400});
    return items;
}

// Every item placed once at its size, inside the page, and at least `padding` pixels clear
// of every other item.
void expect_valid(const std::vector<PackItem>& items, const PackResult& result, const PackOptions& options) {
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.placements.size(), items.size());
    EXPECT_LE(result.width, options.max_size);
    EXPECT_LE(result.height, options.max_size);
    std::map<std::string, PackItem> by_name;
    for (const PackItem& item : items) {
        by_name[item.name] = item;
    }
    for (const Placement& p : result.placements) {
        // Checked before the lookups below, because operator[] would add an empty item for an
        // unknown name.
        ASSERT_EQ(by_name.count(p.name), 1U) << p.name;
        EXPECT_EQ(p.width, by_name[p.name].width) << p.name;
        EXPECT_EQ(p.height, by_name[p.name].height) << p.name;
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + p.width, result.width) << p.name;
        EXPECT_LE(p.y + p.height, result.height) << p.name;
    }
    for (std::size_t i = 0; i < result.placements.size(); ++i) {
        for (std::size_t j = i + 1; j < result.placements.size(); ++j) {
            const Placement& a = result.placements[i];
            const Placement& b = result.placements[j];
            // A gap on one axis is enough: with padding 2, a 50-wide item at x 0 lets its right
            // neighbour start at x 52, whatever their y.
            const bool apart = a.x + a.width + options.padding <= b.x || b.x + b.width + options.padding <= a.x ||
                               a.y + a.height + options.padding <= b.y || b.y + b.height + options.padding <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " are closer than the padding";
        }
    }
}

TEST(Packer, PlacesEveryItemApartAndInsideThePage) {
    struct Case {
        const char* what;
        std::vector<PackItem> items;
        PackOptions options;
    };
    // Options are padding, then max_size. In the last case the 256-wide item fits only at x 0,
    // with no padding at the page edge, so the small one must go above or below it.
    const std::vector<Case> cases{
        {"one item", {{"only", 17, 9}}, {}},
        {"equal squares", {{"a", 50, 50}, {"b", 50, 50}, {"c", 50, 50}, {"d", 50, 50}, {"e", 50, 50}}, {}},
        {"mixed sizes", mixed_items(), {}},
        {"mixed sizes on a small page", mixed_items(), {2, 1024}},
        {"wider padding", mixed_items(), {5, 2048}},
        {"item as wide as the page", {{"full", 256, 10}, {"small", 10, 10}}, {2, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_valid(c.items, pack(c.items, c.options), c.options);
    }
}

TEST(Packer, ResultDependsOnlyOnTheSetOfItems) {
    std::vector<PackItem> items = mixed_items();
    const PackResult first = pack(items);
    std::reverse(items.begin(), items.end());
    const PackResult reversed = pack(items);
    // Rotates the list already reversed, so item_34 now comes first.
    std::rotate(items.begin(), items.begin() + 7, items.end());
    const PackResult rotated = pack(items);
    // Without this, refusals with no placements could compare equal and pass.
    ASSERT_TRUE(first.ok);
    for (const PackResult* other : {&reversed, &rotated}) {
        ASSERT_EQ(other->placements.size(), first.placements.size());
        EXPECT_EQ(other->width, first.width);
        EXPECT_EQ(other->height, first.height);
        for (std::size_t i = 0; i < first.placements.size(); ++i) {
            EXPECT_EQ(other->placements[i].name, first.placements[i].name);
            EXPECT_EQ(other->placements[i].x, first.placements[i].x);
            EXPECT_EQ(other->placements[i].y, first.placements[i].y);
        }
    }
}

TEST(Packer, RefusesWhatCannotBePacked) {
    struct Case {
        const char* what;
        std::vector<PackItem> items;
        PackOptions options;
    };
    std::vector<PackItem> too_many;
    for (int i = 0; i < 20; ++i) {
        too_many.push_back({"big_" + std::to_string(i), 100, 100});
    }
    // With padding 2, a 256-pixel page holds two 100-pixel squares a side (202; a third needs
    // 304), so four of the twenty. The 2049 case relies on the default max_size being smaller.
    const std::vector<Case> cases{
        {"duplicate name", {{"same", 4, 4}, {"same", 8, 8}}, {}},
        {"no pixels", {{"empty", 0, 4}}, {}},
        {"larger than a page", {{"huge", 2049, 4}}, {}},
        {"more than one page holds", too_many, {2, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PackResult result = pack(c.items, c.options);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(Packer, NothingToPackIsAnEmptyPage) {
    // An empty list counts as success, unlike a list holding an item with no pixels.
    const PackResult result = pack({});
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.placements.empty());
}

}  // namespace
}  // namespace assetgen
