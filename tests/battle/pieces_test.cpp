// The board pieces: their numbers, colours, status icons, faces and animations.
#include "battle_fixture.hpp"

#include "battle/Damage_number.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/Monster_sprite.hpp"
#include "battle/Player_sprite.hpp"

#include <numbers>

namespace {

using battle::B_d;
using battle::Monster_sprite;
using battle::Player_sprite;
using battle_test::BoardTest;

// A card table row that is a monster, for the pieces below.
int a_monster(bool doll, bool soul_free) {
    // Gives the first row that fits. soul_free asks for 0 in column 5, or for anything else when
    // false. Row 0 is a valid answer, so "none" is -1 and callers check for n >= 0.
    const auto& cards = app::S_d::card_data();
    for (std::size_t n = 0; n < cards.size(); ++n) {
        const auto& r = cards[n];
        if (r.s(2) == "monster" && r.b(9) == doll && (r.i(5) == 0) == soul_free && r.i(8) > 1) return int(n);
    }
    return -1;
}

// A skill whose timing code is 2, and one that has another.
int a_skill_of_timing(int timing, bool equal) {
    // With equal false it finds a skill of any other timing. Rows below 30 and row 384 are passed
    // over, as the tests name such skills directly and a hit there would blur which one raised an
    // icon.
    const auto& skills = app::S_d::skill_data();
    for (std::size_t n = 30; n < skills.size(); ++n)
        if ((skills[n].i(2) == timing) == equal && n != 384) return int(n);
    return -1;
}

TEST_F(BoardTest, HeroLifeRedrawsAndTheFaceShowsOnlyOnADrop) {
    B_d::set_player_life({30, 15});
    auto hero = std::make_shared<Player_sprite>(1, 15, 1);
    EXPECT_EQ(hero->health, 15);
    EXPECT_EQ(hero->health_text->number(), 15);
    EXPECT_FALSE(hero->attack_text->visible());
    // health stays at 15 and the damage is kept beside it; change_status() draws the difference,
    // 15 - 4 = 11.
    hero->damage = 4;
    hero->change_status();
    EXPECT_EQ(hero->health_text->number(), 11);
    frames(2);
    EXPECT_DOUBLE_EQ(hero->changed_face()->alpha(), 1);
    seconds(1.3);
    EXPECT_DOUBLE_EQ(hero->changed_face()->alpha(), 0);
    // Damage is a running total, so going from 4 to 1 raises the life from 11 to 14. The face
    // depends on the change in remaining life, not on damage being above zero.
    hero->damage = 1;  // a heal
    hero->change_status();
    frames(3);
    EXPECT_DOUBLE_EQ(hero->changed_face()->alpha(), 0);
    EXPECT_EQ(hero->health_text->number(), 14);

    hero->attack = 2;
    hero->change_status();
    EXPECT_TRUE(hero->attack_text->visible());
    EXPECT_EQ(hero->attack_text->number(), 2);
    // An attack below zero hides the number, just as zero did at the start.
    hero->attack = -1;
    hero->change_status();
    EXPECT_FALSE(hero->attack_text->visible());
}

TEST_F(BoardTest, HeroIconsTakeTheirSlotsInOrder) {
    auto hero = std::make_shared<Player_sprite>(0, 30, 0);
    const int timing2 = a_skill_of_timing(2, true);
    ASSERT_GE(timing2, 0);
    hero->skill = {20, timing2, 384, 5};
    hero->change_status();
    EXPECT_EQ(hero->shown_icons(), (std::vector<int>{2, 4, 5}));
    // Icons are looked up by number, but their place follows their position in the row. Icon 4 is
    // second here, so it sits one 30 px step from the start at -28.
    EXPECT_DOUBLE_EQ(hero->status_icon(4)->x(), -28 + 30);
    EXPECT_TRUE(hero->status_icon(5)->effect);
    hero->skill = {timing2, 6};
    hero->change_status();
    // The order is the icons' own, not that of the skill list: icon 6 comes before 4 although its
    // skill is listed second.
    EXPECT_EQ(hero->shown_icons(), (std::vector<int>{6, 4}));
    EXPECT_FALSE(hero->status_icon(2)->effect);
    hero->skill = {1, 11};
    hero->change_status();
    EXPECT_EQ(hero->shown_icons(), (std::vector<int>{3}));  // a hero never shows the arrival icon
}

TEST_F(BoardTest, MonsterNumbersAndColours) {
    const int n = a_monster(false, true);
    ASSERT_GE(n, 0);
    auto m = std::make_shared<Monster_sprite>(n, 0);
    const auto row = kit::card_row_values(n);
    EXPECT_EQ(m->attack, row.attack);
    EXPECT_EQ(m->health_default, row.health);
    EXPECT_TRUE(m->spawn);
    EXPECT_TRUE(m->spawn_mark()->visible());
    EXPECT_FALSE(m->doll_mark()->visible());

    struct Case {
        int attack, health, damage;
        const char* attack_colour;
        const char* health_colour;
        int shown_health;
    };
    // Attack and health are coloured against the table row: above it green, below it blue, equal
    // white. Any damage turns health red instead. With a row health of 5, raised to 7 and damaged
    // by 1, it shows a red 6. The last case gives 1 - 3 = -2, so the result is not cut off at
    // zero.
    const Case cases[] = {
        {row.attack + 1, row.health, 0, "green", "white", row.health},
        {row.attack - 1, row.health - 1, 0, "blue", "blue", row.health - 1},
        {row.attack, row.health + 2, 0, "white", "green", row.health + 2},
        {row.attack, row.health + 2, 1, "white", "red", row.health + 1},  // damaged: red even when raised
        {row.attack, 1, 3, "white", "red", -2},
    };
    for (const auto& c : cases) {
        // All three values are set for every case, so nothing carries over from the one before.
        m->attack = c.attack;
        m->health = c.health;
        m->damage = c.damage;
        m->change_status();
        EXPECT_EQ(m->attack_text->tcolor(), c.attack_colour);
        EXPECT_EQ(m->health_text->tcolor(), c.health_colour);
        EXPECT_EQ(m->remaining(), c.shown_health);
    }
}

TEST_F(BoardTest, ArrivalIconOnlyInTheOwnersTurnWithoutHaste) {
    const int n = a_monster(false, true);
    B_d::set_now_turn(2);  // seat 0's turn
    auto own = std::make_shared<Monster_sprite>(n, 0);
    auto other = std::make_shared<Monster_sprite>(n, 1);
    // The row may bring skills with icons of their own, so both lists are emptied to leave the
    // arrival icon alone.
    own->skill = {};
    other->skill = {};
    own->change_status();
    other->change_status();
    EXPECT_EQ(own->shown_icons(), (std::vector<int>{1}));
    EXPECT_TRUE(other->shown_icons().empty());
    // Skill 1 is the haste of the test's name. It removes the icon, and so does a turn count of 1
    // further down.
    own->skill = {1};
    own->change_status();
    EXPECT_TRUE(own->shown_icons().empty());
    own->skill = {};
    own->turn_count = 1;
    own->change_status();
    EXPECT_TRUE(own->shown_icons().empty());
}

TEST_F(BoardTest, ControlChangeMirrorsTheCellAndCopiesAreDeep) {
    const int n = a_monster(false, true);
    auto m = std::make_shared<Monster_sprite>(n, 0);
    // The cell is mirrored as 2 - from, so the middle one stays where it is. Both counters start
    // from non-zero values so that their reset shows.
    for (auto [from, to] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 0}}) {
        m->player = 0;
        m->position_number = from;
        m->turn_count = 3;
        m->action_count = 1;
        m->change_control();
        EXPECT_EQ(m->player, 1);
        EXPECT_EQ(m->position_number, to);
        EXPECT_EQ(m->turn_count, 0);
        EXPECT_EQ(m->action_count, 0);
    }

    m->enchant_status = {{1, 1, 2}};
    m->enchant_skill = {{5, 0}};
    m->damage = 1;
    // copy_monster() takes a side and a cell, so the source has to stand on the field before it is
    // called.
    B_d::field_A[1][2] = m;
    // A different row makes the change of card_number visible; if the table has none, the same row
    // is used.
    const int other = a_monster(true, false);
    auto copy = std::make_shared<Monster_sprite>(other >= 0 ? other : n, 0);
    const bool spawn_before = copy->spawn;
    copy->copy_monster(1, 2);
    EXPECT_EQ(copy->card_number, n);
    EXPECT_EQ(copy->damage, 1);
    // The spawn flag is left out of the copy: the piece keeps the one it had.
    EXPECT_EQ(copy->spawn, spawn_before);
    copy->enchant_status[0].turns = 9;
    // Changing the copy's entry to 9 leaves the source at 2, so the two lists share no storage.
    EXPECT_EQ(m->enchant_status[0].turns, 2);
    copy->copy_monster(0, 1);  // nothing there: nothing changes
    EXPECT_EQ(copy->card_number, n);
    // The field is shared by the tests and would otherwise keep this piece after the test ends.
    B_d::field_A = {};
}

TEST_F(BoardTest, VanishTurnsTheShortWayHome) {
    const int n = a_monster(false, true);
    auto m = std::make_shared<Monster_sprite>(n, 1);
    m->set_rotation(std::numbers::pi);
    m->vanish();
    seconds(0.5);
    EXPECT_NEAR(m->rotation(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(m->alpha(), 0);
    auto upright = std::make_shared<Monster_sprite>(n, 0);
    upright->vanish();
    seconds(0.5);
    // Half a turn either way ends in the same pose, so the sign is ignored.
    EXPECT_NEAR(std::abs(upright->rotation()), std::numbers::pi, 1e-9);
}

TEST_F(BoardTest, FloatingNumberLayout) {
    auto shared = std::make_shared<battle::Damage_number>();
    auto& number = *shared;
    auto keys = [&] {
        number.set_scale(1);  // it starts at scale 0
        std::vector<std::string> k;
        for (const auto& d : drawn(number)) k.push_back(d.key);
        return k;
    };
    number.damage(0, true);  // a heal of nothing
    EXPECT_EQ(keys(), (std::vector<std::string>{"heal", "number_white_plus", "number_white_0"}));
    number.damage(12);
    EXPECT_EQ(keys(), (std::vector<std::string>{"damage", "number_white_minus", "number_white_1", "number_white_2"}));
    // Two digits and a 26 px sign: 34 * 2 - 10 + 26 - 2 = 82; the row starts at -41.
    const auto d = drawn(number);
    // Entry 0 is the caption, so the row begins at entry 1. Digits advance by 34 - 10 = 24 px: the
    // row stands at -41, -17 and 7, and the last digit ends at 7 + 34 = 41, which centres it.
    EXPECT_DOUBLE_EQ(d[1].x, -41);
    EXPECT_DOUBLE_EQ(d[2].x, -41 + 24);
    EXPECT_DOUBLE_EQ(d[3].x, -41 + 48);
    // The sign comes from the heal flag, so -3 is shown as 3. The call also sets the scale back to
    // 0, although keys() had raised it to 1.
    number.damage(-3, true);
    EXPECT_EQ(number.shown(), 3);
    EXPECT_DOUBLE_EQ(number.scale_x(), 0);
    seconds(0.4);
    EXPECT_NEAR(number.scale_x(), 0.8, 1e-9);
    seconds(1);
    EXPECT_DOUBLE_EQ(number.alpha(), 0);
}

TEST_F(BoardTest, JewelStartsWithItsTableCost) {
    // Set before the jewels are made, as each takes its cost from its seat's entries when
    // constructed.
    B_d::set_gem({3, 1});
    B_d::set_gem_level({0, 1});
    battle::Gem_sprite seat0(0), seat1(1);
    EXPECT_EQ(seat0.mana_cost->number(), 2);
    EXPECT_EQ(seat1.mana_cost->number(), 3);
    EXPECT_FALSE(seat0.dark);
    seat1.awake();
    seconds(0.4);
    // Waking swaps the two pictures: the lit one is fully in and the plain one fully out by 0.4 s,
    // while the effect takes longer to shrink away.
    EXPECT_DOUBLE_EQ(seat1.jewel_awake()->alpha(), 1);
    EXPECT_DOUBLE_EQ(seat1.jewel()->alpha(), 0);
    seconds(1);
    EXPECT_DOUBLE_EQ(seat1.jewel_effect()->scale_x(), 0);
}

}  // namespace
