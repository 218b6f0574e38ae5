// The model's primitives: the recomputation with its auras, damage with its modifiers, moves and
// changes of seat, and what the CPU seat may do.
#include "tests/cpu/cpu_fixture.hpp"

#include "cpu/skills.hpp"

namespace cpu_test {
namespace {

using cpu::combat;
using cpu::effect;
using cpu::force_spell;

// The CPU sits at seat 1 unless a test changes setup_.player, and calls that take only a cell mean
// a cell of the CPU's seat.
class BuffTest : public CpuTest {};

TEST_F(BuffTest, DefaultsAndBuffsInTurnAndAtTheTurnEnd) {
    struct Case {
        std::initializer_list<int> skills;
        int in_attack, in_health, end_attack, end_health;
    };
    // The plain monster has 2 + 1 + 2 = 5 attack in the turn and 3 at its end, when turn_buff no
    // longer counts. 219 doubles the buffs, 2 + 2 + 4 = 8, and 220 reverses them, 2 - 1 - 2 = -1,
    // which is floored to 0.
    for (const Case& c : {Case{{}, 5, 4, 3, 4}, Case{{219}, 8, 5, 4, 5}, Case{{220}, 0, 2, 1, 2}}) {
        Place m = monster(2, 3, c.skills);
        m.last_buff = {1, 1};
        m.turn_buff = {2, 0};
        board().at(1, 0) = m;
        // The recomputation writes into the board it is given, so each variant needs its own copy
        // of the same start.
        Board in = board(), end = board();
        model().buff_update(in);
        model().buff_update(end, true);
        EXPECT_EQ(in.at(1, 0).attack, c.in_attack);
        EXPECT_EQ(in.at(1, 0).health, c.in_health);
        EXPECT_EQ(end.at(1, 0).attack, c.end_attack);
        EXPECT_EQ(end.at(1, 0).health, c.end_health);
    }
}

TEST_F(BuffTest, AnAuraOnACellAlreadyVisitedComesAfterItsFloor) {
    // The CPU's monster of attack 1 faces a 99 holder; the side visited first is floored first.
    for (int cpu : {0, 1}) {
        setup_.player = cpu;
        board() = empty_board();
        board().at(cpu, 0) = monster(1, 3);
        // Cell c of one seat faces cell 2 - c of the other, so a holder in cell 2 acts on cell 0.
        board().at(1 - cpu, 2) = monster(2, 2, {99});
        model().buff_update(board());
        // The aura takes 2 off. Seat 0 is visited first: a CPU there is floored at 1 and then
        // drops to -1, while a CPU at seat 1 has already lost the 2 when its floor comes and ends
        // at 0. Merging the two passes or swapping the seats would change these results.
        EXPECT_EQ(board().at(cpu, 0).attack, cpu == 0 ? -1 : 0) << "CPU at seat " << cpu;
    }
}

TEST_F(BuffTest, AuraRows) {
    // Each row builds its own board and names the one cell whose attack is checked after a single
    // recomputation.
    struct Case {
        const char* what;
        std::function<void(Board&)> make;
        int seat, cell, attack;
    };
    const std::vector<Case> cases{
        {"242 without card 168", [](Board& b) { b.at(1, 0) = monster(4, 2, {242}); }, 1, 0, 1},
        {"242 with 168 on both seats",
         [](Board& b) {
             b.at(1, 0) = monster(4, 2, {242});
             b.at(1, 1) = monster(1, 1);
             b.at(1, 1).card = 168;
             b.at(0, 1) = monster(1, 1);
             b.at(0, 1).card = 168;
         },
         1, 0, 7},
        {"69 lifts the two other cells",
         [](Board& b) {
             b.at(1, 1) = monster(1, 3, {69});
             b.at(1, 0) = monster(1, 3);
         },
         1, 0, 3},
        {"150 from the middle",
         [](Board& b) {
             b.at(1, 1) = monster(1, 3, {150});
             b.at(1, 2) = monster(1, 3);
         },
         1, 2, 2},
        {"151 lifts the first other occupied cell",
         [](Board& b) {
             // Cell 1 stays empty, so the search for another occupied cell has to pass over it and
             // reach cell 2.
             b.at(1, 0) = monster(1, 3, {151});
             b.at(1, 2) = monster(1, 3);
         },
         1, 2, 2},
        {"125 at one health left",
         [](Board& b) {
             b.at(1, 0) = monster(1, 3, {125});
             // 3 health less 2 damage leaves exactly 1, the condition for the lift from 1 to 3.
             b.at(1, 0).damage = 2;
         },
         1, 0, 3},
        {"112 with a facing monster",
         [](Board& b) {
             b.at(1, 0) = monster(1, 3, {112});
             // Cell 2 of seat 0 is the cell that faces the holder in cell 0.
             b.at(0, 2) = monster(1, 3);
         },
         1, 0, 5},
        {"336 off the middle", [](Board& b) { b.at(1, 2) = monster(1, 3, {336}); }, 1, 2, 3},
        {"78 in the middle", [](Board& b) { b.at(1, 1) = monster(1, 3, {78}); }, 1, 1, 3},
        {"255 only on the other seat", [](Board& b) { b.at(1, 1) = monster(1, 3, {255}); }, 1, 1, 1},
        {"347 with a hurt enemy",
         [](Board& b) {
             b.at(1, 1) = monster(1, 3, {347});
             b.at(0, 0) = monster(1, 3);
             b.at(0, 0).damage = 1;
         },
         1, 1, 4},
    };
    for (const auto& c : cases) {
        // A fresh board per row keeps buffs, damage and dying marks of one row out of the next.
        board() = empty_board();
        c.make(board());
        model().buff_update(board());
        EXPECT_EQ(board().at(c.seat, c.cell).attack, c.attack) << c.what;
    }
}

TEST_F(BuffTest, TheOtherSeats210WeakensTheCpuByAThirdOfItsHand) {
    // Seven cards divided by three in integers give 2, and the loss passes through the buff rules:
    // the plain monster has 5 - 2 = 3, the 219 holder loses it twice, 5 - 4 = 1, and the 220
    // holder gains it, 5 + 2 = 7.
    req_.hand[0] = {1, 2, 3, 4, 5, 6, 7};  // seven cards: n = 2
    board().at(0, 0) = monster(1, 1, {210});
    board().at(1, 0) = monster(5, 3);
    board().at(1, 1) = monster(5, 3, {219});
    board().at(1, 2) = monster(5, 3, {220});
    model().buff_update(board());
    EXPECT_EQ(board().at(1, 0).attack, 3);
    EXPECT_EQ(board().at(1, 1).attack, 1);
    EXPECT_EQ(board().at(1, 2).attack, 7);
}

TEST_F(BuffTest, DamageAtHealthMarksDyingAndNothingClearsIt) {
    board().at(1, 0) = monster(2, 3);
    board().at(1, 0).damage = 3;
    model().buff_update(board());
    EXPECT_TRUE(board().at(1, 0).dying);
    // Taking the damage away again does not bring the monster back: the recomputation sets the
    // mark but leaves an existing one alone. Code that reuses a cell has to put a new Place there.
    board().at(1, 0).damage = 0;
    model().buff_update(board());
    EXPECT_TRUE(board().at(1, 0).dying);
}

class DamageTest : public CpuTest {
protected:
    // The monster at seat 0, cell 0 after the blow.
    Place hit(Place target, int amount, int kind = effect, std::function<void(Board&)> more = {}) {
        // The recomputation has to run between setting up and striking, so that the blow meets
        // current health and auras. The board stays as the blow left it, which lets a test look at
        // other cells after the call. An empty `more` is skipped, since calling an empty
        // std::function throws.
        board() = empty_board();
        board().at(0, 0) = target;
        if (more) more(board());
        model().buff_update(board());
        model().damage(board(), amount, 0, 0, kind);
        return board().at(0, 0);
    }
};

TEST_F(DamageTest, Modifiers) {
    using cpu::skill::armor;
    using cpu::skill::di_armor;
    auto one_170 = [](Board& b) { b.at(1, 2) = monster(1, 9, {170}); };
    EXPECT_EQ(hit(monster(1, 9, {armor}), 4, effect, one_170).damage, 5);
    // 132 voids a blow of 6 entirely but lets one of 4 through in full; it does not subtract.
    EXPECT_EQ(hit(monster(1, 9, {132}), 6).damage, 0);
    EXPECT_EQ(hit(monster(1, 9, {132}), 4).damage, 4);
    Place hurt = monster(1, 9, {di_armor});
    hurt.damage = 3;
    // Armour may push the amount below zero: 1 - 2 = -1, which lowers the damage from 3 to 2.
    EXPECT_EQ(hit(hurt, 1).damage, 2) << "a blow below the armour heals";
    EXPECT_EQ(hit(monster(1, 9, {armor, 12}), 5).damage, 1) << "each armour subtracts";
    EXPECT_EQ(hit(monster(1, 9, {cpu::skill::invincible}), 5).damage, 0);
    // The kind of the blow decides here: 361 stops force_spell but not effect, and 23 stops combat
    // but not effect.
    EXPECT_EQ(hit(monster(1, 9, {361}), 5, force_spell).damage, 0);
    EXPECT_EQ(hit(monster(1, 9, {361}), 5, effect).damage, 5);
    EXPECT_EQ(hit(monster(1, 9, {23}), 5, combat).damage, 0);
    EXPECT_EQ(hit(monster(1, 9, {23}), 5, effect).damage, 5);
}

TEST_F(DamageTest, ReactionsOfTheHit) {
    Place p = hit(monster(1, 9, {226, 122}), 2);
    EXPECT_EQ(p.last_buff[0], 3);
    EXPECT_TRUE(p.skill.has(cpu::skill::palsy));
    hit(monster(1, 9, {353}), 2);
    EXPECT_EQ(board().bonus[0], -20) << "the hit seat's bonus";
}

TEST_F(DamageTest, HealingStopsAtNoDamageAndFeedsTheHealedTiming) {
    skill(40).timing = cpu::skill::timing_healed;
    // The watcher stands on the other seat and lists 40 twice, so one healing pays it 2 + 2 = 4.
    auto watcher = [](Board& b) { b.at(1, 1) = monster(1, 3, {40, 40}); };
    Place hurt = monster(1, 9);
    hurt.damage = 2;
    // A negative amount heals. Healing 5 from 2 damage ends at 0, not at -3.
    EXPECT_EQ(hit(hurt, -5, effect, watcher).damage, 0);
    EXPECT_EQ(board().at(1, 1).last_buff[0], 4) << "+2 per timing-32 entry";
    EXPECT_EQ(hit(monster(1, 9), -5, effect, watcher).damage, 0);
    EXPECT_EQ(board().at(1, 1).last_buff[0], 0) << "healing an unhurt monster gives nothing";
}

TEST_F(DamageTest, PierceOfTheTurnOwnerCarriesTheExcessToThePlayer) {
    for (int turn : {1, 0}) {
        req_.now_turn = turn;  // the CPU (seat 1) owns odd turns
        board() = empty_board();
        board().at(1, 1) = monster(6, 5, {cpu::skill::pierce}, 7);
        Place target = monster(1, 4);
        target.damage = 1;
        board().at(0, 0) = target;
        model().buff_update(board());
        model().damage(board(), 6, 0, 0, combat, 7);
        // The target has 4 - 1 = 3 life left, so a blow of 6 has an excess of 3. On the CPU's turn
        // the target's damage stops at its health of 4 and the player takes the 3; on the other
        // turn nothing is carried over and the target shows 1 + 6 = 7.
        EXPECT_EQ(board().at(0, 0).damage, turn == 1 ? 4 : 7);
        EXPECT_TRUE(board().at(0, 0).dying);
        EXPECT_EQ(board().at(0, 3).damage, turn == 1 ? 3 : 0);
    }
}

TEST_F(DamageTest, A284HolderDiesOfAnyBlowInCombatOnly) {
    // One point against 9 health would not kill by itself, so the mark comes from the skill.
    EXPECT_TRUE(hit(monster(1, 9, {284}), 1, combat).dying);
    EXPECT_FALSE(hit(monster(1, 9, {284}), 1, force_spell).dying);
}

TEST_F(DamageTest, SourceSkillsOfTheDealer) {
    auto dealer = [](std::initializer_list<int> skills) {
        // Capturing an initializer_list copies a view, not the numbers. They live until the end of
        // the statement that wrote the list, so the returned function must be called within it, as
        // hit_by does.
        return [skills](Board& b) { b.at(1, 1) = monster(4, 5, skills, 9); };
    };
    board().at(0, 1) = monster(1, 9);
    auto hit_by = [&](std::initializer_list<int> skills, int amount) {
        board() = empty_board();
        board().at(0, 0) = monster(1, 9);
        board().at(0, 1) = monster(1, 9);
        dealer(skills)(board());
        model().buff_update(board());
        // The last argument is the dealer's piece id, the 9 given to monster() above; the dealer's
        // skills are found through it.
        model().damage(board(), amount, 0, 0, combat, 9);
    };
    hit_by({163}, 1);
    EXPECT_TRUE(board().at(0, 0).dying);
    hit_by({321}, 1);
    // The two buffs cancel out while the turn lasts. Once turn_buff stops counting at the turn's
    // end, -1/-1 remains.
    EXPECT_EQ(board().at(0, 0).turn_buff, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(board().at(0, 0).last_buff, (std::array<int, 2>{-1, -1}));
    hit_by({239}, 5);
    // Half of 5 in integers is 2.
    EXPECT_EQ(board().at(0, 1).damage, 2) << "splash of half the blow onto the middle";
    hit_by({23}, 5);
    EXPECT_EQ(board().at(0, 0).damage, 0) << "a 23 dealer deals no combat damage";
}

class MoveTest : public CpuTest {};

TEST_F(MoveTest, ArrivingMeetsWhatWaits) {
    board().at(1, 1) = monster(2, 5, {168, 191, 192});
    board().at(0, 2) = monster(2, 5, {149});
    board().at(1, 2) = monster(1, 5, {63});
    board().at(0, 1) = monster(1, 5, {206});
    model().buff_update(board());
    // The piece goes from the middle to cell 0, which faces cell 2 of the other seat. The old cell
    // must end up empty, and the effects of arriving are read from the new one.
    model().move_field(board(), 1, 1, 1, 0);
    const Place& m = board().at(1, 0);
    EXPECT_TRUE(board().at(1, 1).empty);
    // Attack receives two separate changes, -3 and +2, while health receives the -3 alone.
    EXPECT_EQ(m.last_buff, (std::array<int, 2>{-3 + 2, -3}));
    EXPECT_EQ(m.damage, 3 + 2) << "149 facing, 206 on the other seat off the destination's cell number";
    EXPECT_EQ(board().at(0, 2).damage, 3) << "192 strikes what it faces";
    EXPECT_EQ(board().at(1, 2).last_buff, (std::array<int, 2>{1, 1})) << "another 63 holder";
}

TEST_F(MoveTest, AMoving63HolderDoesNotLiftItself) {
    board().at(1, 1) = monster(2, 5, {63});
    board().at(1, 2) = monster(2, 5, {63});
    model().move_field(board(), 1, 1, 1, 0);
    EXPECT_EQ(board().at(1, 0).last_buff, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(board().at(1, 2).last_buff, (std::array<int, 2>{1, 1}));
}

TEST_F(MoveTest, AMonsterTakenOverCannotAttackUnlessItHasHaste) {
    for (bool haste : {false, true}) {
        board() = empty_board();
        board().at(0, 0) = haste ? monster(3, 3, {cpu::skill::haste}) : monster(3, 3);
        board().at(0, 0).action_count = 1;
        // The arguments run from seat and cell to seat and cell. The piece arrives with both
        // counters at 0, like one just played, so its earlier action_count of 1 does not carry
        // over.
        cpu::Model::control_change(board(), 0, 0, 1, 2);
        EXPECT_TRUE(board().at(0, 0).empty);
        EXPECT_EQ(board().at(1, 2).action_count, 0);
        EXPECT_EQ(board().at(1, 2).turn_count, 0);
        model().buff_update(board());
        EXPECT_EQ(model().attack_enable(board(), 2), haste);
    }
}

TEST_F(MoveTest, FindsAPieceByItsIdOccupiedOrNot) {
    board().at(0, 2) = monster(1, 1, {}, 44);
    // The search goes by id and ignores the empty flag, so a caller that needs a living piece must
    // test that itself. An unknown id gives a result that converts to false.
    board().at(0, 2).empty = true;
    EXPECT_EQ(cpu::Model::detect_monster_position(board(), 44), (cpu::Target{0, 2}));
    EXPECT_FALSE(cpu::Model::detect_monster_position(board(), 45));
}

class LegalityTest : public CpuTest {
protected:
    std::array<bool, 4> targets(int place) {
        // The answer has one flag per place of the other seat, index 3 being the player.
        // Recomputing first makes sure that attacks and skills just placed on the board are taken
        // into account.
        model().buff_update(board());
        return model().attack_selectable(board(), place);
    }
};

TEST_F(LegalityTest, ReachTauntAndSkills) {
    using A = std::array<bool, 4>;
    board().at(1, 0) = monster(3, 3);
    board().at(0, 1) = monster(1, 1, {cpu::skill::taunt});
    board().at(0, 0) = monster(1, 1);
    EXPECT_EQ(targets(0), (A{false, true, false, false})) << "a side cell reaches the middle and its facing cell";
    // The taunt monster still stands in the middle here, so 64 also gets past taunt.
    board().at(1, 0) = monster(3, 3, {64});
    EXPECT_EQ(targets(0), (A{false, false, false, true})) << "64 reaches only the player";
    board().at(0, 1) = monster(1, 1);
    board().at(1, 0) = monster(3, 3);
    EXPECT_EQ(targets(0), (A{false, true, false, true}));
    EXPECT_EQ(targets(0)[0], false) << "cell 0 faces the other seat's cell 2";
    board().at(1, 1) = monster(3, 3, {95});
    // The three targets have 1 health each and differ in attack. The holder's 3 rules out the two
    // with attack 1 and leaves the one with 5.
    board().at(0, 2) = monster(5, 1);
    EXPECT_EQ(targets(1), (A{false, false, true, true})) << "95 spares what is weaker";
    board().at(1, 3) = hero(30, 2);
    EXPECT_EQ(targets(3), (A{true, true, true, true}));
    board().at(1, 3).skill.push(cpu::skill::palsy);
    EXPECT_EQ(targets(3), (A{}));
}

TEST_F(LegalityTest, WhoMayAct) {
    auto may = [&](Place m) {
        board().at(1, 1) = m;
        model().buff_update(board());
        // The pair is attack first, then move. The recomputation runs before both questions, so a
        // verdict stored in the Place has to survive it.
        return std::pair{model().attack_enable(board(), 1), model().move_enable(board(), 1)};
    };
    EXPECT_EQ(may(monster(2, 2)), (std::pair{true, true}));
    Place fresh = monster(2, 2);
    // A turn_count of 0 blocks attack and move alike, and haste lifts both blocks.
    fresh.turn_count = 0;
    EXPECT_EQ(may(fresh), (std::pair{false, false}));
    fresh.skill.push(cpu::skill::haste);
    EXPECT_EQ(may(fresh), (std::pair{true, true}));
    EXPECT_EQ(may(monster(0, 2)), (std::pair{false, true})) << "no attack, still a move";
    Place acted = monster(2, 2);
    acted.acted = 1;
    EXPECT_EQ(may(acted), (std::pair{false, false}));
    EXPECT_EQ(may(monster(2, 2, {cpu::skill::immovable})), (std::pair{false, false}));
    Place refused = monster(2, 2);
    refused.attack_allowed = false;
    EXPECT_EQ(may(refused), (std::pair{false, true})) << "the battle's verdict holds over the rebuilt attack";
}

TEST_F(LegalityTest, Moves) {
    board().at(1, 1) = monster(2, 2);
    auto moves = model().move_selectable(board(), 1);
    ASSERT_EQ(moves.n, 2);
    // The code is 5 plus the destination cell: 5 for cell 0, 7 for cell 2, and 6 for the middle.
    EXPECT_EQ(moves.m[0].code, 5);
    EXPECT_EQ(moves.m[1].code, 7);
    board().at(1, 1) = monster(2, 2, {cpu::skill::immovable});
    EXPECT_EQ(model().move_selectable(board(), 1).n, 0);
    skill(300).no_move = true;
    board().at(1, 1) = monster(2, 2, {300});
    EXPECT_EQ(model().move_selectable(board(), 1).n, 0) << "the cannot-move flag";
    board().at(1, 1) = empty_board().at(1, 1);
    board().at(1, 0) = monster(2, 2);
    moves = model().move_selectable(board(), 0);
    // Cell 2 is free as well, but a move goes to a neighbouring cell, so the middle is the one
    // choice.
    ASSERT_EQ(moves.n, 1);
    EXPECT_EQ(moves.m[0].code, 6);
}

}  // namespace
}  // namespace cpu_test
