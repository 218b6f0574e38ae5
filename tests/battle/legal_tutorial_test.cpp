// The tutorial step's say in the offer: which pieces may act, which cells a card may go to, the
// one card that may be played, the targets a touched piece is offered, and the turn end.
#include "flow_fixture.hpp"

#include "app/tables.hpp"
#include "battle/board.hpp"

namespace {

using battle::B_d;
using battle_test::FlowTest;

constexpr int k_taunt = 2;

using Places = std::vector<std::pair<int, int>>;

// A flag-group field as the tutorial table writes it: seat 0's six places, seat 1's, then row 2.
std::string flag_field(const Places& allowed) {
    // The index is seat times 6 plus place, so {0, 3} sets flag 3 and {1, 3} sets flag 9. An empty
    // list still gives eighteen zeros, a mask that forbids everything, which is different from
    // having no mask.
    std::string out;
    for (int i = 0; i < 18; ++i) {
        bool on = false;
        for (auto [s, p] : allowed) on = on || i == s * 6 + p;
        out += (i ? "." : "") + std::string(on ? "1" : "0");
    }
    return out;
}

// In a braced Step, {} for a mask means no mask and so no limit, while Places{} is a mask that
// allows nothing. The order is turn end, targets, drops, actors, only card, and a card number of 0
// allows any card.
struct Step {
    int turn_end = 1;
    std::optional<Places> targets, drops, actors;  // none: the column gives no mask
    int only_card = 0;
};

app::Row row_of(const Step& step) {
    app::Row row;
    // A column whose mask is absent keeps this 0, which the scene has to read as no limit.
    row.cells.assign(14, app::Cell{0});
    row.cells[5] = step.turn_end;
    row.cells[9] = step.only_card;
    const std::pair<std::size_t, const std::optional<Places>*> masks[] = {
        {6, &step.targets}, {10, &step.drops}, {11, &step.actors}};
    // The pointer itself is set for each of the three columns; *mask asks whether the step has
    // that mask and **mask is its list of places.
    for (auto [column, mask] : masks)
        if (*mask) row.cells[column] = app::read_table_flags(flag_field(**mask));
    return row;
}

// The tutorial table is shared through S_d, so the fixture keeps a copy and puts it back after
// each test; otherwise the next test would read the single step left here.
class TutorialLegalTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        shipped_ = app::S_d::tutorial_data();
    }
    void TearDown() override {
        app::S_d::set_tutorial_data(shipped_);
        FlowTest::TearDown();
    }
    // The battle goes on as a CPU battle; from here the scene reads this one step.
    void step(battle::Battle& b, const Step& s) {
        app::S_d::set_tutorial(true);
        // The row at index 0 is only a filler, because tutorial_number 1 below picks the row at
        // index 1.
        app::S_d::set_tutorial_data({app::Row{}, row_of(s)});
        b.tutorial_number = 1;
    }
    // The turn count of 1 makes the monster ready, so that what is withheld in a test is withheld
    // by the step's mask.
    std::shared_ptr<battle::Monster_sprite> put(int seat, int cell, int attack, std::vector<int> skills = {}) {
        auto m = std::make_shared<battle::Monster_sprite>(cheap_monsters()[0], seat);
        m->attack = attack;
        m->skill = std::move(skills);
        m->turn_count = 1;
        B_d::field_A[std::size_t(seat)][std::size_t(cell)] = m;
        return m;
    }
    static void clear_cells() {
        for (auto& side : B_d::field_A)
            for (int c = 0; c < 3; ++c) side[std::size_t(c)] = nullptr;
    }
    static std::array<bool, 6> row(const battle::Battle& b, int seat) { return b.e_A[std::size_t(seat)]; }

    app::Table shipped_;
};

TEST_F(TutorialLegalTest, TheStepsActorMaskAndTurnEndSwitchLimitTheIdleOffer) {
    auto& b = start_local_turn();
    // From here on everything the local player has could be offered: two ready monsters, an
    // attacking player, and mana and soul for both jewel and awakening. Only cell 1 is empty,
    // which is why it stays false even without a mask.
    put(0, 0, 2);
    put(0, 2, 2);
    B_d::piece_at(0, 3)->attack = 2;
    B_d::set_mana_now(0, 5);
    B_d::set_soul_now(0, 2);
    B_d::set_gem_cost(0, 2);
    engine_->answers[battle::Battle::force_ability(0)] = {{}, 0};
    auto turn_end = battle::board::image("turnend_selectable");

    // The turn end follows its own switch and not the actor mask: in the third case no piece may
    // act, yet the turn end still pulses.
    const struct {
        const char* what;
        Step step;
        std::array<bool, 6> offered;
        bool turn_end_pulse;
    } cases[] = {
        {"only cell 0, no turn end", {0, {}, {}, Places{{0, 0}}}, {true, false, false, false, false, false}, false},
        {"the player and the awakening",
         {1, {}, {}, Places{{0, 3}, {0, 5}}},
         {false, false, false, true, false, true},
         true},
        {"an enemy place names nothing of the turn owner's", {1, {}, {}, Places{{1, 0}, {1, 4}}}, {}, true},
        {"a step without a mask allows everything",
         {1, {}, {}, std::nullopt},
         {true, false, true, true, true, true},
         true},
    };
    for (const auto& c : cases) {
        step(b, c.step);
        b.remove_selectable();
        b.field_selectable();
        EXPECT_EQ(row(b, 0), c.offered) << c.what;
        EXPECT_EQ(turn_end->alpha() > 0, c.turn_end_pulse) << c.what;
    }
}

TEST_F(TutorialLegalTest, TheOnlyCardIsTheOneThatGlowsAndTheHandMaskGivesItsCells) {
    auto& b = start_local_turn();
    clear_cells();
    B_d::set_mana_now(0, 5);
    for (const auto& c : B_d::hand_A[0]) c->end();
    B_d::hand_A[0].clear();
    auto make = [](int id) {
        auto card = std::make_shared<kit::Card>(cheap_monsters()[0], 1, false, 0);
        card->cost = 1;
        // Both cards have the same card number, so only this instance number can tell the card the
        // step names from the other one.
        card->total_card_number = id;
        card->set_position(240, 700);
        B_d::hand_A[0].push_back(card);
        return card;
    };
    auto named = make(31);
    auto other = make(32);
    auto glows = [](const std::shared_ptr<kit::Card>& card) { return card->glow()->alpha() > 0; };
    auto hold = [&](const std::shared_ptr<kit::Card>& card) {
        B_d::set_pick(card->total_card_number);
        B_d::set_pick_player(0);
        // Message 3 is a known start, so a refused card is seen by its staying and an accepted one
        // by the change to 12.
        B_d::message_change(3);
        b.remove_selectable();
        b.hand_selectable();
    };

    // The step names card 31 and allows it cell 2 alone, though all three cells are empty.
    step(b, {1, {}, Places{{0, 2}}, {}, 31});
    b.hand_enable(0);
    EXPECT_TRUE(glows(named));
    EXPECT_FALSE(glows(other));
    hold(other);
    EXPECT_EQ(row(b, 0), (std::array<bool, 6>{})) << "another card may not be played";
    EXPECT_EQ(B_d::now_message, 3);
    hold(named);
    EXPECT_EQ(row(b, 0), (std::array<bool, 6>{false, false, true, false, false, false}));
    EXPECT_EQ(B_d::now_message, 12);

    // Any card, but only where the hand mask allows; the hand mask does not darken the glow.
    step(b, {1, {}, Places{}, {}, 0});
    b.remove_selectable();
    b.hand_enable(0);
    EXPECT_TRUE(glows(named) && glows(other));
    hold(other);
    EXPECT_EQ(row(b, 0), (std::array<bool, 6>{}));
    EXPECT_EQ(B_d::now_message, 3) << "no cell, no prompt";
    B_d::set_pick(0);
    B_d::set_pick_player(-1);
}

TEST_F(TutorialLegalTest, TheTargetMaskWithholdsPlacesAndCutsTheScanOfAMiddleActor) {
    auto& b = start_local_turn();
    // A middle cell or the player looks at cells 0, 1 and 2 in order and stops at an occupied cell
    // the mask forbids. With all three taken and cell 1 forbidden, the player is offered cell 0
    // but not cell 2, allowed as it is. The enemy player is judged apart from this. A side cell
    // does not stop: it skips the forbidden cell, and a Taunt there does not bind.
    const struct {
        const char* what;
        int from;
        std::array<int, 3> enemies;  // 0 empty, 1 a monster, 2 a Taunt monster
        Places allowed;
        std::array<bool, 4> offered;  // the enemy's cells and player
    } cases[] = {
        {"the middle's scan ends at a forbidden cell 0",
         1,
         {1, 1, 1},
         {{1, 1}, {1, 2}, {1, 3}},
         {false, false, false, true}},
        {"the player's scan ends there too", 3, {1, 1, 1}, {{1, 0}, {1, 2}, {1, 3}}, {true, false, false, true}},
        {"an empty forbidden cell does not end the scan", 1, {0, 1, 1}, {{1, 1}, {1, 2}}, {false, true, true, false}},
        {"a side actor passes a forbidden Taunt over", 0, {0, 2, 1}, {{1, 2}, {1, 3}}, {false, false, true, true}},
        {"the enemy player only when allowed", 0, {0, 0, 0}, {}, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        clear_cells();
        for (int cell = 0; cell < 3; ++cell)
            if (c.enemies[std::size_t(cell)])
                put(1, cell, 1, c.enemies[std::size_t(cell)] == 2 ? std::vector<int>{k_taunt} : std::vector<int>{});
        if (c.from == 3)
            B_d::piece_at(0, 3)->attack = 2;
        else
            put(0, c.from, 2);
        step(b, {1, c.allowed});
        b.remove_selectable();
        b.action_selectable(c.from);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(b.e_A[1][std::size_t(p)], c.offered[std::size_t(p)]) << c.what << ", enemy place " << p;
        // clear_cells leaves the player alone, so its attack is taken back before the next case.
        B_d::piece_at(0, 3)->attack = 0;
    }
}

TEST_F(TutorialLegalTest, TheTargetMaskLimitsMovesTheForceAndTheAwakeningDrop) {
    auto& b = start_local_turn();
    const struct {
        Places allowed;
        std::array<bool, 3> moves;
    } moves[] = {
        {{{0, 0}, {0, 2}}, {true, false, true}},
        {{{0, 2}}, {false, false, false}},  // a forbidden empty cell 0 withholds cell 2 as well
        {{{0, 0}}, {true, false, false}},
    };
    for (const auto& m : moves) {
        clear_cells();
        // Without attack the middle monster can only move, so the target mask is seen here acting
        // on its own cells.
        put(0, 1, 0);
        step(b, {1, m.allowed});
        b.remove_selectable();
        b.action_selectable(1);
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(b.e_A[0][std::size_t(cell)], m.moves[std::size_t(cell)]) << "move to " << cell;
    }

    battle::TargetArray force;
    // Only places that both the Force and the mask name are offered. The enemy's cell 0 is a
    // target but not allowed, the enemy player is allowed but not a target, and so cell 1 and the
    // own player remain.
    force.places[1][0] = force.places[1][1] = force.places[0][3] = true;
    step(b, {1, Places{{1, 1}, {0, 3}, {1, 3}}});
    b.remove_selectable();
    b.action_selectable(4, force);
    EXPECT_EQ(row(b, 1), (std::array<bool, 6>{false, true, false, false, false, false}));
    EXPECT_EQ(row(b, 0), (std::array<bool, 6>{false, false, false, true, false, false}));

    for (bool allowed : {true, false}) {
        // Places{} makes a mask that forbids everything; leaving the mask out would allow the
        // drop.
        step(b, {1, allowed ? Places{{0, 4}, {0, 5}} : Places{}});
        b.remove_selectable();
        b.action_selectable(3, std::nullopt, true, false);
        EXPECT_EQ(b.e_A[0][5], allowed);
        // The flag is set at place 5, but the highlight looked at is the one at the jewel's place
        // 4, so both are checked.
        EXPECT_EQ(battle::board::image("selectable_0_4")->alpha() > 0, allowed);
    }
}

}  // namespace
