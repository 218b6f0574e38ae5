// What the battle tells the CPU: the place records, the other data, and the lists the CPU may
// choose from (the jewel's targets by jewel, the playable hand cards), as the snapshot builds them.
#include "battle_fixture.hpp"

#include "battle/Monster_sprite.hpp"
#include "battle/cpu_snapshot.hpp"
#include "battle/record_rules.hpp"
#include "cpu/host.hpp"
#include "kit/Card.hpp"

namespace {

using battle::B_d;
using nlohmann::json;

// The engine's check form as the test sets it, by ability.
struct CheckEngine : battle_test::TestEngine {
    std::map<int, battle::CheckAnswer> answers;
    std::vector<std::pair<int, int>> asked;  // ability, seat
    battle::CheckAnswer check(int ability, int seat) override {
        asked.push_back({ability, seat});
        auto it = answers.find(ability);
        // An ability without a prepared answer gets check 2 and no places, so a test only has to
        // set up what should be usable.
        return it == answers.end() ? battle::CheckAnswer{{}, 2} : it->second;
    }
};

// Allows each of the four places in every row. The tests below show the check values: 0 needs no
// target, 1 takes one of the places, 2 leaves no target.
battle::CheckAnswer everywhere(int check = 1) {
    battle::CheckAnswer a;
    for (auto& row : a.select_array.places) row = {true, true, true, true};
    a.check = check;
    return a;
}

// Puts monsters, cards and life straight into B_d's shared state and compares the JSON the
// snapshot functions build from it. Seat 1 is the CPU. The engine is a fake that returns prepared
// answers and notes each ability and seat it was asked about.
class SnapshotTest : public battle_test::BuiltBoardTest {
protected:
    static constexpr int cpu = 1;
    std::shared_ptr<battle::Monster_sprite> put(int seat, int cell, std::vector<int> skills = {}, int card = 9) {
        auto m = std::make_shared<battle::Monster_sprite>(card, seat);
        m->skill = std::move(skills);
        // Gives each cell its own number: seat 0, cell 2 gets 42 and seat 1, cell 0 gets 43.
        m->total_field_number = 40 + seat * 3 + cell;
        B_d::field_A[std::size_t(seat)][std::size_t(cell)] = m;
        return m;
    }
    battle::CardPtr hand(int seat, int number, int cost, int soul = 0) {
        auto card = std::make_shared<kit::Card>(number, 1, false, seat);
        card->cost = cost;
        card->soul = soul;
        // The number is taken before the card is added, so the first card of a hand is 100 and the
        // sixth 105. The test of the playable list relies on these numbers.
        card->total_card_number = 100 + int(B_d::hand_A[std::size_t(seat)].size());
        B_d::hand_A[std::size_t(seat)].push_back(card);
        return card;
    }
    static void life(int seat, int remaining) {
        auto hero = B_d::piece_at(seat, battle::k_hero_place);
        // Life is not stored but is health less damage, so a hero with 30 health is brought to 29
        // by a damage of 1.
        hero->damage = hero->health - remaining;
    }
    void SetUp() override {
        BuiltBoardTest::SetUp();
        // A start with mana to spend and cards to draw, so that a test need only change the
        // condition it is about.
        B_d::set_mana_now({5, 5});
        B_d::set_static_mana({0, 0});
        B_d::set_deck({battle::IntList(10, 5), battle::IntList(10, 5)});
    }
    void TearDown() override {
        // The hands are static; cards left in them would shift the numbers that hand() gives out
        // in the next test.
        B_d::hand_A = {};
        BuiltBoardTest::TearDown();
    }
    CheckEngine engine;
};

TEST_F(SnapshotTest, PlaceRecordsOfAnEmptyCellAHeroAndAMonster) {
    // Elements 8 and 9 tell the kinds of place apart: -1 for an empty cell, -100 for a hero, and
    // the field number and card number for a monster.
    EXPECT_EQ(battle::make_place_record(0, 0),
              json::parse("[0, 0, 0, [], 0, 0, 0, false, -1, -1, true, false, [0, 0], [0, 0], 0, 0]"));
    auto hero = B_d::piece_at(1, battle::k_hero_place);
    hero->attack = 2;
    hero->damage = 4;
    hero->skill = {52, 7};
    EXPECT_EQ(battle::make_place_record(1, 3),
              json::parse("[2, 30, 4, [52, 7], 0, 0, 0, false, -100, -100, false, false, [0, 0], [0, 0], 0, 0]"));
    B_d::set_now_turn(1);  // not the monster's turn: no attack verdict
    auto m = put(0, 2, {2});
    m->attack = 7;
    m->health = 9;
    m->damage = 1;
    m->action_count = 1;
    m->turn_count = 3;
    // The four changes add up to 4 and 6, yet the record shows 2 and 3 twice, so neither pair is a
    // plain total. 2, 3 comes from 2, 0 with 0, 3 or from 1, 1 with 1, 2.
    m->enchant_status = {{2, 0, 100}, {1, 1, 0}, {1, 2, 10}, {0, 3, 11}};
    const json r = battle::make_place_record(0, 2);
    // The live attack 7 and health 9 are not sent: the first two elements are 0 for a monster, and
    // its default values close the record. The damage of 1 is sent.
    EXPECT_EQ(r, json::array({0, 0, 1, json::array({2}), 1, 0, 3, m->doll, m->total_field_number, 9, false, false,
                              json::array({2, 3}), json::array({2, 3}), m->attack_default, m->health_default}));
}

TEST_F(SnapshotTest, FieldDataOfAnEmptyBoard) {
    const json f = battle::make_field_data();
    ASSERT_EQ(f.size(), 4u);
    for (int s = 0; s < 2; ++s) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(f[s][c], battle::make_place_record(0, 0));
        // Place 3 is the hero, which exists even on an empty board.
        EXPECT_EQ(f[s][3][8], -100);
        EXPECT_EQ(f[s][3][9], -100);
    }
    EXPECT_EQ(f[2], json::array({0, 0}));
    EXPECT_EQ(f[3], json::array({0, 0}));
}

TEST_F(SnapshotTest, OtherData) {
    B_d::set_static_mana({0, 2});
    B_d::set_soul_now({1, 3});
    B_d::set_gem_level({0, 1});
    B_d::set_gem_cost({2, 3});
    B_d::set_now_turn(5);
    B_d::set_gem_available({true, false});
    B_d::set_deck({battle::IntList(4, 5), battle::IntList(7, 5)});
    B_d::piece_at(cpu, battle::k_hero_place)->default_skill.push_back(53);
    // The first pair is the mana in hand plus the static mana: 5 + 0 and 5 + 2 give 5 and 7. The
    // decks go over as their sizes, 4 and 7, without their cards.
    EXPECT_EQ(
        battle::make_other_data(cpu),
        json::parse("[[5, 7], [1, 3], [0, 1], [4, 7], [2, 3], 5, [0, 2], [14, 15], [true, false], [0, 2], true]"));
}

TEST_F(SnapshotTest, AwakeningNeedsManaTwoSoulAndASleepingJewel) {
    B_d::set_gem_cost({2, 2});
    B_d::set_soul_now({0, 2});
    EXPECT_TRUE(battle::make_awake_enable(cpu));
    // From a state that allows awakening, each step spoils one condition: first 1 soul where 2 are
    // needed, then, with the soul restored, a jewel already at level 1.
    B_d::set_soul_now({0, 1});
    EXPECT_FALSE(battle::make_awake_enable(cpu));
    B_d::set_soul_now({0, 2});
    B_d::set_gem_level({0, 1});
    EXPECT_FALSE(battle::make_awake_enable(cpu));
}

TEST_F(SnapshotTest, AmethystDrawsWithRoomInHandCardsInDeckAndLifeAboveFive) {
    B_d::set_gem({0, 4});
    B_d::set_gem_cost({2, 2});
    life(cpu, 5);
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine), json::array());
    life(cpu, 6);
    // The amethyst aims at no place, so being usable is told by a single entry, and an empty list
    // means it can't be used.
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine), json::parse("[[0, 0]]"));
    // Life stays at 6 here, so the deck of two cards is what rules the draw out; three cards are
    // enough again below.
    B_d::set_deck({battle::IntList(10, 5), battle::IntList(2, 5)});
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine), json::array());
    B_d::set_deck({battle::IntList(10, 5), battle::IntList(3, 5)});
    for (int i = 0; i < 8; ++i) hand(cpu, 5, 1);
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine), json::array());
    // Down from eight cards to seven, which leaves enough room in the hand.
    B_d::hand_A[cpu].pop_back();
    B_d::set_gem_level({0, 1});
    life(cpu, 1);
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine), json::parse("[[0, 0]]")) << "awake: life does not matter";
}

TEST_F(SnapshotTest, TopazAimsAtTheHurtOfItsOwnSideAndTheOtherSidesCellsWhatTheForceAllows) {
    B_d::set_gem({0, 0});
    B_d::set_gem_cost({2, 2});
    engine.answers[501] = everywhere();
    put(1, 0);              // own, unhurt: left out
    put(1, 1)->damage = 1;  // own, hurt
    life(1, 29);            // own hero, hurt
    put(0, 2);              // the other side's cell
    // Each entry is seat, then place. The empty cells 0 and 1 of the other seat are listed too,
    // since the engine allows them; that seat's hero, place 3, is not.
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine), json::parse("[[0, 0], [0, 1], [0, 2], [1, 1], [1, 3]]"));
    ASSERT_FALSE(engine.asked.empty());
    EXPECT_EQ(engine.asked.back(), (std::pair{501, 1})) << "the awakened Force's targets, whatever the level";
}

TEST_F(SnapshotTest, RubySparesArmourByLevel) {
    B_d::set_gem({0, 2});
    B_d::set_gem_cost({2, 2});
    engine.answers[520] = everywhere();
    engine.answers[521] = everywhere();
    put(0, 0, {10});
    put(0, 1, {11});
    put(0, 2, {12});
    // The engine allows every place, so the sparing is the snapshot's own work: it also drops the
    // CPU's own side and leaves the other hero.
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine), json::parse("[[0, 3]]"));
    B_d::set_gem_level({0, 1});
    // Skill 10 protects from the sleeping jewel only, while 11 and 12 still protect at level 1.
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine), json::parse("[[0, 0], [0, 3]]"));
}

TEST_F(SnapshotTest, AForceUsedUpOrUnpaidHasNoTarget) {
    B_d::set_gem({0, 1});
    B_d::set_gem_cost({2, 2});
    engine.answers[510] = everywhere();
    // Two seats of four places give the 8, empty cells and both heroes included.
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine).size(), 8u) << "the sapphire takes every allowed place";
    B_d::set_gem_available({true, false});
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine), json::array());
    // Made available again so that the cost of 6 against 5 mana is the one thing that stops the
    // Force.
    B_d::set_gem_available({true, true});
    B_d::set_gem_cost({2, 6});
    EXPECT_EQ(battle::make_gem_enable(cpu, &engine), json::array());
}

TEST_F(SnapshotTest, PlayableCardsOneEntryPerCardNumberInHandOrder) {
    B_d::set_soul_now({0, 1});
    hand(cpu, 9, 2);
    hand(cpu, 9, 2);     // a second copy: listed once
    hand(cpu, 5, 6);     // too dear
    hand(cpu, 5, 1, 2);  // too much soul
    hand(cpu, 0, 0);     // never offered to the CPU
    const int spell = 301, blocked = 302, aimed = 304;
    hand(cpu, spell, 3);
    hand(cpu, blocked, 1);
    hand(cpu, aimed, 1);
    // A spell's ability is its card number plus 100, so 301 asks for 401 and 304 for 404. Spell
    // 302 gets no answer here and falls back to check 2.
    engine.answers[401] = everywhere(0);
    engine.answers[404] = everywhere(1);
    const json list = battle::make_hand_enable(cpu, &engine);
    ASSERT_EQ(list.size(), 4u) << list.dump();
    // An entry holds the card's own number, its kind, its cost and the card number; a spell adds
    // its targets.
    EXPECT_EQ(list[0], json::parse(R"([100, "monster", 2, 9])"));
    // Null means the spell is played without a target, which must stay distinct from the empty
    // list of the next entry.
    EXPECT_EQ(list[1], json::parse(R"([105, "spell", 3, 301, null])"));
    EXPECT_EQ(list[2], json::parse(R"([106, "spell", 1, 302, []])")) << "check 2: listed, with no target";
    EXPECT_TRUE(list[3][4].is_array() && !list[3][4].empty());
    // This list is unfiltered for monsters: both copies of 9, the two that can't be paid and card
    // 0 are in it, as number, cost and soul. Spells are left out.
    EXPECT_EQ(battle::make_monster_cost(cpu), json::parse("[[9, 2, 0], [9, 2, 0], [5, 6, 0], [5, 1, 2], [0, 0, 0]]"));
    EXPECT_EQ(battle::make_hand_array()[1].size(), 8u);
}

TEST_F(SnapshotTest, ASpellsTargetsLeaveOutTheSideItsSkillForbids) {
    const int aimed = 304;
    hand(cpu, aimed, 1);
    engine.answers[404] = everywhere(1);
    auto skills = app::S_d::skill_data();
    const int spell_skill = kit::Card(aimed).skill[0];
    auto& row = skills[std::size_t(spell_skill)];
    // Copied before the row is changed, because the skill table is shared and has to be put back
    // at the end.
    const auto saved = skills;
    for (int side : {1, 2}) {
        // Column 8 of the spell's first skill limits the side: 1 keeps the caster's four places, 2
        // the other seat's four.
        row.cells[8] = app::Cell{side};
        app::S_d::set_skill_data(skills);
        const json targets = battle::make_hand_enable(cpu, &engine)[0][4];
        ASSERT_EQ(targets.size(), 4u);
        for (const auto& t : targets) EXPECT_EQ(t[0], side == 1 ? cpu : 1 - cpu);
    }
    app::S_d::set_skill_data(saved);
}

TEST_F(SnapshotTest, Card166IsNotOfferedAtThreeLifeOrLess) {
    hand(cpu, 166, 1);
    // The card costs 1 of 5 mana, so life is the only thing that changes between the two checks.
    life(cpu, 3);
    EXPECT_EQ(battle::make_hand_enable(cpu, &engine), json::array());
    life(cpu, 4);
    EXPECT_EQ(battle::make_hand_enable(cpu, &engine).size(), 1u);
}

TEST_F(SnapshotTest, ATargetRequestNamesThePendingAbilityAndItsSourcePlace) {
    B_d::mut_stock().push_front(battle::WorkRecord{20, cpu, false, battle::make_args({1, 2, 0, 0}), 2});
    const json m = battle::cpu_request_message(cpu, &engine, true);
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m[0], 2);
    // 20 is the pending ability and 2 the source place, taken from the second argument of the work
    // record. The scene appends its tag after this.
    EXPECT_EQ(m[8], json::array({20, 2}));
    EXPECT_EQ(battle::cpu_request_message(cpu, &engine, false).size(), 8u);
    B_d::mut_stock().clear();
}

// The board's attack can differ from the one the CPU rebuilds (here a change not yet recomputed):
// the turn owner's monsters carry the rules' own verdict, and the CPU attacks only where it allows.
TEST_F(SnapshotTest, TheCpuAttacksOnlyWithAMonsterTheRulesLetAttack) {
    B_d::set_now_turn(1);
    // With both Forces used up and no cards put in the hand, the attack is the action left to look
    // for.
    B_d::set_gem_available({false, false});
    auto m = put(cpu, 0);
    m->turn_count = 1;
    m->enchant_status = {{1, 0, 100}};
    put(1 - cpu, 1);
    cpu::Host host;
    // The host needs the set-up first; the battle number 1 given here is the one the tags below
    // carry.
    host.receive(battle::cpu_setup_message(cpu, 1));
    int asked = 0;
    auto answer = [&] {
        json message = battle::cpu_request_message(cpu, &engine, false);
        message.push_back(json::array({1, ++asked}));
        const auto reply = host.receive(message);
        return reply ? battle::Record(reply->record.begin(), reply->record.end()) : battle::Record{};
    };

    // Matches what the CPU rebuilds itself, the default attack plus the enchantment's 1, so board
    // and CPU agree in this first half.
    m->attack = m->attack_default + 1;
    // For the turn owner's monster the verdict is added as a seventeenth element.
    EXPECT_EQ(battle::make_place_record(cpu, 0).back(), true);
    EXPECT_EQ(battle::make_place_record(1 - cpu, 1).size(), 16u) << "not the turn owner's: no verdict";
    const auto attack = answer();
    EXPECT_EQ(attack[0], battle::RecordKind::attack) << "with its attack recomputed the monster attacks";
    EXPECT_TRUE(battle::rules::record_allowed(attack, &engine));

    // Now the board says 0 while the enchantment still gives the CPU a positive attack; the
    // verdict has to win over the CPU's own figure.
    m->attack = 0;
    EXPECT_EQ(battle::make_place_record(cpu, 0).back(), false);
    const auto other = answer();
    std::string why;
    EXPECT_TRUE(battle::rules::record_allowed(other, &engine, &why)) << why;
    EXPECT_NE(other[0], battle::RecordKind::attack);
}

}  // namespace
