// Target classes with Camo and Mark, the neighbour lists, random-effect candidates and pools.
#include "engine_fixture.hpp"

namespace engine_test {
namespace {

using engine::Ability;
using Places = std::vector<std::array<int, 2>>;

class TargetingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 1: a 2/3. 2: a 9/3. 3: a doll 1/1. 4: a 1/1 with two Shouts. 5: spell. 6: cost-5 monster.
        // 7: a monster of cost 4 that is kept out of the pools.
        use_tables({{1, card_row("monster", 1, 0, {}, 2, 3)},
                    {2, card_row("monster", 2, 0, {}, 9, 3)},
                    {3, card_row("monster", 1, 0, {}, 1, 1, true)},
                    {4, card_row("monster", 1, 0, {310, 311}, 1, 1)},
                    {5, card_row("spell", 1, 0, {}, 0, 0)},
                    {6, card_row("monster", 5, 0, {}, 1, 1)},
                    {7, card_row("monster", 4, 0, {}, 1, 1, false, -1)}},
                   {{310, {1310, 10}}, {311, {1311, 10}}});
        B_d::set_now_turn(0);
    }
    static Places candidates(const engine::TargetResult& r) {
        Places out;
        // Scan order: the turn owner's seat first.
        for (int i = 0; i < 2; ++i)
            for (int p = 0; p < 4; ++p)
                if (r.select_array.places[std::size_t(Ability::stocking(i))][std::size_t(p)]) out.push_back({Ability::stocking(i), p});
        return out;
    }
};

TEST_F(TargetingTest, ClassesWithCamoAndMark) {
    struct Case {
        const char* name;
        int target_class;
        std::array<int, 2> self;
        std::function<void()> board;
        int count;
        Places expected;
    };
    auto base = [this] {
        put_monster(1, 0, 0);
        put_monster(2, 1, 1);
        put_monster(3, 1, 2, {6});  // a doll with Camo
    };
    const std::vector<Case> cases{
        {"2 passes over Camo and self", 2, {0, 0}, base, 1, {{1, 1}}},
        {"31 counts Camo", 31, {0, 0}, base, 3, {}},
        {"12 attack 8 or more", 12, {0, 0}, base, 1, {{1, 1}}},
        {"9 empty cells of self's seat", 9, {1, 1}, base, 1, {{1, 0}}},
        {"mark draws 20 to the enemy", 20, {0, 3},
         [&] { base(); put_monster(1, 1, 0, {7}); }, 1, {{1, 0}}},
        {"mark with Camo is the only candidate of 2", 2, {0, 0},
         [&] { base(); engine::monster_at(1, 2)->skill.push_back(7); }, 1, {{1, 2}}},
        {"mark leaves 9 alone", 9, {0, 0},
         [&] { base(); put_monster(1, 1, 0, {7}); }, 2, {{0, 1}, {0, 2}}},
        {"28 offers a hidden owner's player", 28, {0, 0},
         [&] { base(); hero(0)->skill.push_back(6); }, 3, {{0, 0}, {0, 3}, {1, 1}}},
        {"22 counts a monster with two Shouts once", 22, {0, 0},
         [this] { put_monster(1, 0, 0); put_monster(4, 1, 0); }, 1, {{1, 0}}},
        {"34 excludes the owner's cell of self's index", 34, {1, 1},
         [this] { for (int c = 0; c < 3; ++c) put_monster(1, 0, c); }, 2, {{0, 0}, {0, 2}}},
        {"4 facing cell empty", 4, {0, 0},
         [this] { put_monster(1, 0, 0); put_monster(1, 1, 2); put_monster(1, 1, 1); }, 1, {{1, 1}}},
        {"10 beside self", 10, {0, 1}, [this] { put_monster(1, 0, 1); put_monster(1, 0, 2); }, 1, {{0, 0}}},
        {"41 empty cells and the player", 41, {0, 0}, base, 3, {{0, 1}, {0, 2}, {0, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int seat = 0; seat < 2; ++seat) {
            for (int cell = 0; cell < 3; ++cell) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
            hero(seat)->skill.clear();
        }
        c.board();
        const auto r = Ability::check_target(true, c.target_class, c.self);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(candidates(r), c.expected);
        if (!c.expected.empty()) EXPECT_EQ(r.single_target, c.expected.front());
        EXPECT_FALSE(r.select_array.no_target);
    }
}

TEST_F(TargetingTest, ListingClassesFillTheList) {
    put_monster(3, 0, 1, {6});
    put_monster(3, 1, 0);
    hero(0)->damage = 2;
    auto dolls = Ability::check_target(true, 35);
    EXPECT_EQ(dolls.count, 0);
    EXPECT_EQ(dolls.effect_array, (Places{{0, 1}, {1, 0}}));
    EXPECT_EQ(Ability::check_target(true, 36).effect_array, (Places{{0, 3}}));
}

TEST_F(TargetingTest, Neighbours) {
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell) put_monster(cell == 2 && seat == 1 ? 3 : 1, seat, cell);
    EXPECT_EQ(Ability::around_effect(0, 0), (Places{{0, 1}, {1, 1}, {1, 2}}));
    EXPECT_EQ(Ability::around_effect(1, 1), (Places{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}}));
    EXPECT_EQ(Ability::limit_around_effect(0, 0, 0), (Places{{0, 1}, {1, 1}}));
    engine::monster_at(0, 1)->damage = 3;
    EXPECT_EQ(Ability::around_effect(0, 0, true), (Places{{1, 1}, {1, 2}}));
    engine::monster_at(1, 0)->dead = true;
    EXPECT_EQ(Ability::random_effect(true, 1), (Places{{1, 1}, {1, 2}, {1, 3}}));
}

TEST_F(TargetingTest, PoolsDrawOnceFromTheSharedGenerator) {
    const std::vector<std::pair<int, std::vector<int>>> pools{{0, {6}}, {4, {5}}, {7, {102, 103, 104, 105, 106, 231}}};
    for (const auto& [kind, pool] : pools) {
        const int c = Ability::choose_random(kind);
        EXPECT_NE(std::find(pool.begin(), pool.end(), c), pool.end()) << kind;
    }
    // No pooled monster costs 4: the given card itself.
    EXPECT_EQ(Ability::choose_random(3, 7), 7);
    // The same seed draws the same card.
    app::S_d::set_random(std::make_shared<app::Sfmt>(42));
    const int first = Ability::choose_random(6);
    app::S_d::set_random(std::make_shared<app::Sfmt>(42));
    EXPECT_EQ(Ability::choose_random(6), first);
}

}  // namespace
}  // namespace engine_test
