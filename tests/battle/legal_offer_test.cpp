// What the local player is offered: the idle offer of pieces, jewel and player, the touched
// piece's targets and moves, the held card's cells and targets, the playable cards' glow, and the
// status pulse that runs while the scene waits for a choice.
#include "flow_fixture.hpp"

#include "battle/board.hpp"
#include "battle/motion.hpp"

namespace {

using battle::B_d;
using battle_test::FlowTest;

// Skill numbers as they stand in a monster's skill list. The tests write them there directly, so a
// case does not depend on which card in the table carries the skill.
constexpr int k_haste = 1, k_taunt = 2, k_immovable = 3, k_palsy = 5, k_players_only = 64, k_not_lower = 95;

// The helpers write straight into B_d's tables instead of summoning or dealing, so each case
// states the whole position that the offer is judged on.
class LegalTest : public FlowTest {
protected:
    // Attack, skills and turn count are set after construction, so what the offer reads is the
    // case's value and not the card's own. A monster already in the cell is replaced. The default
    // turn count of 1 makes a piece that is free to act; 0 stands for one that entered this turn.
    std::shared_ptr<battle::Monster_sprite> put(int seat, int cell, int attack, std::vector<int> skills = {},
                                                int turn_count = 1) {
        auto m = std::make_shared<battle::Monster_sprite>(cheap_monsters()[0], seat);
        m->attack = attack;
        m->skill = std::move(skills);
        m->turn_count = turn_count;
        B_d::field_A[std::size_t(seat)][std::size_t(cell)] = m;
        return m;
    }
    // Empties cells 0 to 2 of both sides and no more. The player's piece at place 3 stays with
    // whatever attack and skills it was given, so a case that changes it has to put it back or set
    // it afresh.
    static void clear_cells() {
        for (auto& side : B_d::field_A)
            for (int c = 0; c < 3; ++c) side[std::size_t(c)] = nullptr;
    }
    // Builds the name from seat and place, so "selectable_" with seat 1 and place 2 finds
    // "selectable_1_2". Places 0 to 2 are the cells, 3 the player, 4 the jewel and 5 the
    // awakening, the same numbering as in e_A.
    static battle::Board_imagePtr mark(const std::string& prefix, int seat, int place) {
        return battle::board::image(prefix + std::to_string(seat) + "_" + std::to_string(place));
    }
    // The colour of the place highlight, 0 when it is dark.
    static std::uint32_t lit(int seat, int place) {
        // An image that is not found reads as dark, just like one with alpha 0.
        auto m = mark("selectable_", seat, place);
        return m && m->alpha() > 0 ? m->color().to_rgb() : 0;
    }
    static bool source_on(int seat, int place) {
        auto m = mark("effecting_", seat, place);
        return m && m->alpha() > 0;
    }
    // A card of the local hand, held as a touch would hold it.
    kit::Card& hold(int number, int cost, int soul, double y = 700) {
        auto card = std::make_shared<kit::Card>(number, 1, false, 0);
        card->cost = cost;
        card->soul = soul;
        // The number is taken before the card joins the hand: with three cards there it is 503,
        // and the next held card gets 504. Because the hand grows by one on each call, cards held
        // one after another do not share a number.
        card->total_card_number = 500 + int(B_d::hand_A[0].size());
        card->set_position(240, y);
        B_d::hand_A[0].push_back(card);
        // The pick names the card by its instance number and not by its index in the hand.
        B_d::set_pick(card->total_card_number);
        B_d::set_pick_player(0);
        // The hand keeps the shared pointer, so the reference is good only while the card stays in
        // hand_A.
        return *card;
    }
    // Takes the first card whose row is a spell and which has an ability number of 0 or more,
    // since that number is the key under which a test scripts the engine's answer. If there is
    // none the failure is recorded and 0 returned, because an ASSERT cannot be used in a function
    // that returns a value.
    static int a_spell() {
        for (int n = 0; n < int(app::S_d::card_data().size()); ++n)
            if (kit::card_row_values(n).type == "spell" && battle::Battle::spell_ability(n) >= 0) return n;
        ADD_FAILURE() << "no spell in the card table";
        return 0;
    }
};

TEST_F(LegalTest, AMonstersTurnCountCounterAndSkillsDecideItsHighlight) {
    auto& b = start_local_turn();
    // The highlight is green when the piece may attack, yellow when it may only move and dark when
    // it may do neither. Haste makes up for a turn count of 0 but not for Palsy, and one action
    // already taken darkens a piece that was ready.
    const struct {
        const char* what;
        int attack;
        std::vector<int> skills;
        int turn_count, action_count;
        bool may_attack, may_move;
        std::uint32_t colour;
    } cases[] = {
        {"entered this turn", 2, {}, 0, 0, false, false, 0},
        {"entered this turn with Haste", 2, {k_haste}, 0, 0, true, true, 0x00FF00},
        {"Haste without attack", 0, {k_haste}, 0, 0, false, true, 0xFFFF00},
        {"ready", 2, {}, 1, 0, true, true, 0x00FF00},
        {"ready without attack", 0, {}, 1, 0, false, true, 0xFFFF00},
        {"acted this turn", 2, {}, 1, 1, false, false, 0},
        {"immovable", 2, {k_immovable}, 1, 0, false, false, 0},
        {"palsied", 2, {k_palsy}, 1, 0, false, false, 0},
        {"palsied with Haste", 2, {k_haste, k_palsy}, 0, 0, false, false, 0},
    };
    for (const auto& c : cases) {
        clear_cells();
        // The counter must be set before field_selectable runs, as the offer is judged at that
        // call and does not follow later changes.
        put(0, 1, c.attack, c.skills, c.turn_count)->action_count = c.action_count;
        // Without this, a flag or highlight from the case before could pass for this one's result.
        b.remove_selectable();
        b.field_selectable();
        const auto can = b.action_enable(1);
        EXPECT_EQ(can.attack, c.may_attack) << c.what;
        EXPECT_EQ(can.move, c.may_move) << c.what;
        EXPECT_EQ(b.e_A[0][1], c.colour != 0) << c.what;
        EXPECT_EQ(lit(0, 1), c.colour) << c.what;
    }
}

TEST_F(LegalTest, AnActorReachesTheCellsFacingItAndTauntBindsOnlyWhatItReaches) {
    auto& b = start_local_turn();
    struct Enemy {
        int attack;
        bool taunt;
    };
    // A side cell reaches the middle and the far side but not the cell with its own number; the
    // middle and the player (from 3) reach all three. With skill 95 and attack 3, enemies of
    // attack 1 and 2 drop out, even a Taunt of 1, and the 5 stays. A Taunt of 3 is not lower than
    // 3, so it binds.
    const struct {
        const char* what;
        int from, attack;
        std::vector<int> skills;
        // nullopt leaves the cell empty, which is not the same as a monster with attack 0.
        std::array<std::optional<Enemy>, 3> enemies;
        std::array<bool, 4> offered;  // the enemy's cells and player
    } cases[] = {
        {"side cell 0 reaches cells 1 and 2",
         0,
         2,
         {},
         {Enemy{1, false}, Enemy{1, false}, Enemy{1, false}},
         {false, true, true, true}},
        {"side cell 2 reaches cells 1 and 0",
         2,
         2,
         {},
         {Enemy{1, false}, Enemy{1, false}, Enemy{1, false}},
         {true, true, false, true}},
        {"a Taunt out of reach does not bind",
         0,
         2,
         {},
         {Enemy{1, true}, Enemy{1, false}, std::nullopt},
         {false, true, false, true}},
        {"a Taunt binds the middle",
         1,
         2,
         {},
         {Enemy{1, true}, Enemy{1, false}, Enemy{1, false}},
         {true, false, false, false}},
        {"a Taunt binds the player",
         3,
         2,
         {},
         {Enemy{1, true}, Enemy{1, false}, Enemy{1, true}},
         {true, false, true, false}},
        {"skill 64 only ever reaches the player",
         1,
         2,
         {k_players_only},
         {Enemy{1, true}, Enemy{1, false}, std::nullopt},
         {false, false, false, true}},
        {"skill 95 passes over a weaker Taunt",
         1,
         3,
         {k_not_lower},
         {Enemy{1, true}, Enemy{5, false}, Enemy{2, false}},
         {false, true, false, true}},
        {"skill 95 is still bound by a Taunt as strong",
         1,
         3,
         {k_not_lower},
         {Enemy{1, true}, Enemy{5, false}, Enemy{3, true}},
         {false, false, true, false}},
    };
    for (const auto& c : cases) {
        clear_cells();
        B_d::set_gem_level(0, 1);  // no awakening in the way
        for (int cell = 0; cell < 3; ++cell)
            if (const auto& e = c.enemies[std::size_t(cell)])
                put(1, cell, e->attack, e->taunt ? std::vector<int>{k_taunt} : std::vector<int>{});
        // The player's piece already stands at place 3, so it is changed where it is; put() would
        // replace it with a monster.
        if (c.from == 3) {
            auto hero = B_d::piece_at(0, 3);
            hero->attack = c.attack;
            hero->skill = c.skills;
        } else {
            put(0, c.from, c.attack, c.skills);
        }
        b.remove_selectable();
        b.action_selectable(c.from);
        // The acting piece gets a mark of its own, separate from the highlights of the places it
        // may choose.
        EXPECT_TRUE(source_on(0, c.from)) << c.what;
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(b.e_A[1][std::size_t(p)], c.offered[std::size_t(p)]) << c.what << ", enemy place " << p;
            EXPECT_EQ(lit(1, p), c.offered[std::size_t(p)] ? 0x00FF00u : 0u) << c.what << ", enemy place " << p;
        }
        // The same reach judges a record from outside.
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(battle::Battle::attack_targets(0, c.from)[std::size_t(p)], c.offered[std::size_t(p)]) << c.what;
        // clear_cells does not reach the player, so the attack and skills of a case with from 3
        // would otherwise go on into the next one.
        auto hero = B_d::piece_at(0, 3);
        hero->attack = 0;
        hero->skill.clear();
    }
}

TEST_F(LegalTest, AMoveGoesOnlyBetweenASideCellAndAnEmptyMiddleAndAMonsterWithoutAttackOnlyMoves) {
    auto& b = start_local_turn();
    // From the middle both sides are open unless taken: with cell 2 occupied only cell 0 is
    // offered. From a side cell the middle is the only way, so an occupied middle leaves nothing,
    // and side to side is not offered even when the far side is empty.
    const struct {
        int from;
        std::array<bool, 3> own;      // cells taken before the actor is put
        std::array<bool, 3> move_to;  // the own cells offered
    } cases[] = {
        {1, {false, false, false}, {true, false, true}},  {1, {false, false, true}, {true, false, false}},
        {1, {true, false, true}, {false, false, false}},  {0, {false, false, false}, {false, true, false}},
        {0, {false, true, false}, {false, false, false}}, {2, {false, false, false}, {false, true, false}},
    };
    for (const auto& c : cases) {
        clear_cells();
        put(1, 1, 1);  // an enemy in reach of every cell
        for (int cell = 0; cell < 3; ++cell)
            if (c.own[std::size_t(cell)]) put(0, cell, 1);
        // Attack 0 together with the enemy placed above shows that the missing attack, and not a
        // lack of targets, keeps the enemy's side dark.
        put(0, c.from, 0);
        b.remove_selectable();
        b.action_selectable(c.from);
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(b.e_A[0][std::size_t(cell)], c.move_to[std::size_t(cell)]) << "from " << c.from << " to " << cell;
        for (int p = 0; p < 4; ++p) EXPECT_FALSE(b.e_A[1][std::size_t(p)]) << "attack 0 attacks nothing";
    }
}

TEST_F(LegalTest, TheIdleOfferOfTheJewelTheAwakeningAndThePlayer) {
    auto& b = start_local_turn();
    // The awakening asks for mana to cover the jewel cost, two soul and level 0; it ignores both
    // the Force use left and the engine's answer. With mana 3, cost 2 and soul 2 it is offered
    // even when the jewel is not, while soul 1, mana 1 or level 1 each withhold it.
    const struct {
        const char* what;
        bool force_left;
        // The check is the engine's answer for the Force: 0 is usable without a target, 1 usable
        // with one, 2 not usable. Both 0 and 1 let the jewel be offered.
        int force_check, mana, gem_cost, soul, level, hero_attack;
        std::vector<int> hero_skills;
        bool jewel, awakening, player;
    } cases[] = {
        {"all offered", true, 0, 3, 2, 2, 0, 1, {}, true, true, true},
        {"the awakening needs no Force use left", false, 0, 3, 2, 2, 0, 0, {}, false, true, false},
        {"a Force the engine refuses", true, 2, 3, 2, 2, 0, 0, {}, false, true, false},
        {"a Force with a target", true, 1, 3, 2, 0, 0, 0, {}, true, false, false},
        {"mana short of the jewel cost", true, 0, 1, 2, 2, 0, 0, {}, false, false, false},
        {"one soul short", true, 0, 3, 2, 1, 0, 0, {}, true, false, false},
        {"awake already", true, 0, 3, 2, 3, 1, 0, {}, true, false, false},
        {"a palsied player", false, 0, 0, 2, 0, 0, 3, {k_palsy}, false, false, false},
    };
    for (const auto& c : cases) {
        B_d::set_gem_available(0, c.force_left);
        B_d::set_mana_now(0, c.mana);
        B_d::set_static_mana(0, 0);
        B_d::set_gem_cost(0, c.gem_cost);
        B_d::set_soul_now(0, c.soul);
        B_d::set_gem_level(0, c.level);
        // The Force of the jewel's level is the one asked.
        engine_->answers.clear();
        // The ability is looked up only after the level has been set, and the target set is left
        // empty because the idle offer shows the jewel and not its targets.
        engine_->answers[battle::Battle::force_ability(0)] = {{}, c.force_check};
        auto hero = B_d::piece_at(0, 3);
        hero->attack = c.hero_attack;
        hero->skill = c.hero_skills;
        b.remove_selectable();
        b.field_selectable();
        EXPECT_EQ(B_d::now_message, 0) << c.what;
        EXPECT_EQ(b.e_A[0][4], c.jewel) << c.what;
        EXPECT_EQ(lit(0, 4), c.jewel ? 0x00FF00u : 0u) << c.what;
        EXPECT_EQ(b.e_A[0][5], c.awakening) << c.what;
        // The awakening has a colour of its own, so it can be told from the green of the jewel
        // beside it.
        EXPECT_EQ(lit(0, 5), c.awakening ? 0xFF7899u : 0u) << c.what;
        EXPECT_EQ(b.e_A[0][3], c.player) << c.what;
    }
}

TEST_F(LegalTest, AHeldCardGetsTheHandOfferInPlaceOfTheIdleOne) {
    auto& b = start_local_turn();
    clear_cells();
    B_d::set_mana_now(0, 5);
    hold(cheap_monsters()[0], 1, 0);
    // Message 3 belongs to neither offer, so the 12 below can only come from the call under test.
    B_d::message_change(3);
    b.remove_selectable();
    b.field_selectable();
    EXPECT_EQ(B_d::now_message, 12) << "the summon prompt, not the turn banner";
    EXPECT_TRUE(b.e_A[0][0] && b.e_A[0][1] && b.e_A[0][2]);
    EXPECT_EQ(lit(0, 1), 0x00FF00u);
    EXPECT_FALSE(b.e_A[0][4]);
    EXPECT_EQ(battle::board::image("turnend_selectable")->alpha(), 0) << "the idle offer was not made";

    // A hold that no longer names a hand card does not stand in the way.
    B_d::set_pick(4242);
    b.remove_selectable();
    b.field_selectable();
    EXPECT_EQ(B_d::now_message, 0);
    // The hold is kept in B_d and not in the scene, so it is let go here: no card is 0 and no seat
    // is -1.
    B_d::set_pick(0);
    B_d::set_pick_player(-1);
}

TEST_F(LegalTest, AHeldCardIsOfferedOnlyWhenManaAndSoulPayAndShowsThePromptOfItsKind) {
    auto& b = start_local_turn();
    const int spell = a_spell();
    const int monster = cheap_monsters()[0];
    const int ability = battle::Battle::spell_ability(spell);
    battle::TargetArray targets;
    // The enemy's cell 0 and the enemy player.
    targets.places[1][0] = targets.places[1][3] = true;
    const struct {
        const char* what;
        int number, cost, soul;
        // Mana and static mana are added up against the cost: 2 and 1 pay a cost of 3, while 2 and
        // 0 do not. Soul is compared separately.
        int mana, static_mana, soul_now;
        bool cells_full;
        int check;
        // The height of the held card decides between hand zone and board: at 700 a spell without
        // target shows message 9 and no glow, at 400 message 8 and the cyan glow.
        double y;
        int message;  // -7 when the message must stay as it was
        std::array<std::array<bool, 4>, 2> offered;
        bool cast_flag;
        std::uint32_t glow;
    } cases[] = {
        {"one static mana pays the last point",
         monster,
         3,
         0,
         2,
         1,
         0,
         false,
         0,
         700,
         12,
         {{{true, true, true, false}, {}}},
         false,
         0},
        {"one mana short", monster, 3, 0, 2, 0, 0, false, 0, 700, -7, {}, false, 0},
        {"one soul short", monster, 1, 1, 2, 0, 0, false, 0, 700, -7, {}, false, 0},
        {"no empty cell", monster, 1, 0, 2, 0, 0, true, 0, 700, -7, {}, false, 0},
        {"a spell not usable now", spell, 0, 0, 2, 0, 0, false, 2, 700, 17, {}, false, 0},
        {"a spell without target in the hand zone", spell, 0, 0, 2, 0, 0, false, 0, 700, 9, {}, true, 0},
        {"a spell without target over the board", spell, 0, 0, 2, 0, 0, false, 0, 400, 8, {}, true, 0x00FFFF},
        {"a spell with targets", spell, 0, 0, 2, 0, 0, false, 1, 700, 10, {{{}, {true, false, false, true}}}, false, 0},
    };
    for (const auto& c : cases) {
        clear_cells();
        if (c.cells_full)
            for (int cell = 0; cell < 3; ++cell) put(0, cell, 1);
        B_d::set_mana_now(0, c.mana);
        B_d::set_static_mana(0, c.static_mana);
        B_d::set_soul_now(0, c.soul_now);
        // The same target places are handed over with every check value, but they count only with
        // 1. With 0 or 2 the expected offer is empty although the answer names two places.
        engine_->answers[ability] = {targets, c.check};
        auto& card = hold(c.number, c.cost, c.soul, c.y);
        // No case expects message 3 as its prompt, so finding it afterwards means that no prompt
        // was set.
        B_d::message_change(3);
        b.remove_selectable();
        b.hand_selectable();
        EXPECT_EQ(B_d::now_message, c.message == -7 ? 3 : c.message) << c.what;
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p < 4; ++p) {
                const bool want = c.offered[std::size_t(s)][std::size_t(p)];
                EXPECT_EQ(b.e_A[std::size_t(s)][std::size_t(p)], want) << c.what << " at " << s << "," << p;
                EXPECT_EQ(lit(s, p), want ? 0x00FF00u : 0u) << c.what << " at " << s << "," << p;
            }
        // The flag stands for a spell that can be cast without choosing a place, which is why it
        // is true just where the check is 0 and the card is a spell.
        EXPECT_EQ(b.e_A_flag, c.cast_flag) << c.what;
        const auto& glow = card.glow();
        // The colour counts only while the glow is visible; a dark glow may still hold one.
        EXPECT_EQ(glow->alpha() > 0 ? glow->color().to_rgb() : 0u, c.glow) << c.what;
    }
}

TEST_F(LegalTest, OnlyCardsThatCanBePlayedNowGlow) {
    auto& b = start_local_turn();
    const int spell = a_spell();
    const int monster = cheap_monsters()[0];
    // The dealt cards go first, so that the hand holds just the four cards made below.
    for (const auto& c : B_d::hand_A[0]) c->end();
    B_d::hand_A[0].clear();
    B_d::set_mana_now(0, 2);
    B_d::set_static_mana(0, 0);
    B_d::set_soul_now(0, 0);
    // No pick is set here: hand_enable judges each card in the hand by itself, without one being
    // held.
    auto make = [](int number, int cost, int soul) {
        auto card = std::make_shared<kit::Card>(number, 1, false, 0);
        card->cost = cost;
        card->soul = soul;
        B_d::hand_A[0].push_back(card);
        return card;
    };
    // With 2 mana and no soul, the cost of 2 is just met, the cost of 3 is not, and the third card
    // fails on its soul alone, as its cost of 1 could be paid.
    auto cheap = make(monster, 2, 0);
    auto dear = make(monster, 3, 0);
    auto soulful = make(monster, 1, 1);
    auto usable_spell = make(spell, 1, 0);
    engine_->answers[battle::Battle::spell_ability(spell)] = {{}, 0};
    auto glows = [](const std::shared_ptr<kit::Card>& card) { return card->glow()->alpha() > 0; };

    b.hand_enable(0);
    EXPECT_TRUE(glows(cheap));
    EXPECT_EQ(cheap->glow()->color().to_rgb(), 0x00FF00u);
    EXPECT_FALSE(glows(dear));
    EXPECT_FALSE(glows(soulful));
    EXPECT_TRUE(glows(usable_spell));

    b.remove_selectable();
    clear_cells();
    for (int cell = 0; cell < 3; ++cell) put(0, cell, 1);
    // Full cells are enough to darken a monster but say nothing about a spell, so the spell's
    // answer is changed to a refusal as well.
    engine_->answers[battle::Battle::spell_ability(spell)] = {{}, 2};
    b.hand_enable(0);
    EXPECT_FALSE(glows(cheap)) << "no empty cell";
    EXPECT_FALSE(glows(usable_spell)) << "the engine refuses the spell";
}

TEST_F(LegalTest, StatusIconsPulseWhileTheLocalPlayerMayChooseUntilARecordIsSent) {
    auto& b = start_local_turn();
    auto hero = B_d::piece_at(1, 3);
    hero->skill = {k_palsy};
    // The icons follow the skill list only when change_status is called, so it has to come after
    // the skill is set.
    hero->change_status();
    const auto& icon = hero->status_icon(2);
    ASSERT_TRUE(icon->effect);
    // Starting the turn may already have set the flag; clearing it shows that field_selectable
    // itself starts the pulse.
    b.status_tween = false;
    b.field_selectable();
    EXPECT_TRUE(b.status_tween);
    EXPECT_TRUE(battle::has_tweens(icon.get()));
    seconds(0.5);
    EXPECT_LT(icon->scale_x(), 1);
    EXPECT_FALSE(battle::has_tweens(hero->status_icon(5).get())) << "a hidden icon stays still";

    // The record the player sends stops it, and the CPU's turn does not start it again.
    local(battle::turn_end_record());
    EXPECT_FALSE(b.status_tween);
    // Stopping also brings the icon back to full size instead of leaving it at the scale the pulse
    // had reached.
    EXPECT_EQ(icon->scale_x(), 1);
    // Waits for the CPU's turn with no function left to run, so that the call below is judged in a
    // settled scene.
    ASSERT_TRUE(run_until([] { return B_d::turn_owner() == 1 && !B_d::next_function(); }, 300));
    b.field_selectable();
    EXPECT_FALSE(b.status_tween);
    EXPECT_FALSE(battle::has_tweens(icon.get()));
}

class LegalOnlineTest : public LegalTest {};

TEST_F(LegalOnlineTest, OnlineTheIconsPulseOnTheOpponentsTurnToo) {
    // The argument starts the battle online. Against the CPU the same call on the other side's
    // turn leaves the pulse off.
    auto& b = start_local_turn(true);
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
    auto hero = B_d::piece_at(0, 3);
    hero->skill = {k_palsy};
    hero->change_status();
    b.status_tween = false;
    b.field_selectable();
    EXPECT_TRUE(b.status_tween);
    EXPECT_TRUE(battle::has_tweens(hero->status_icon(2).get()));
    for (int p = 0; p < 6; ++p) EXPECT_FALSE(b.e_A[1][std::size_t(p)]) << "nothing is offered for the peer";
}

TEST_F(LegalTest, AReplayIsOfferedNothing) {
    auto& b = start_local_turn();
    // A ready monster with attack 2, which would be offered if this were not a replay.
    put(0, 1, 2);
    app::S_d::set_replay(true);
    b.e_A[0][2] = true;  // whatever was there stays: no offer is made
    b.field_selectable();
    b.action_selectable(1);
    EXPECT_FALSE(b.e_A[0][1]);
    EXPECT_TRUE(b.e_A[0][2]);
    EXPECT_EQ(lit(0, 1), 0u);
    EXPECT_FALSE(source_on(0, 1));
    // The flag is kept in S_d and would outlast this battle.
    app::S_d::set_replay(false);
}

}  // namespace
