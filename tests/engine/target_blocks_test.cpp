// The targeting blocks: what they push for none, one or several candidates, who is asked, and an
// answer from outside that names a place that was not offered.
#include "engine_fixture.hpp"

namespace engine_test {
namespace {

using battle::make_args;

// Runs a targeting block inside a live stack step and checks which step comes next. run_block
// installs an observer and pushes ability 1500; at step 0 the observer calls the block, then the
// optional answer overwrites the target in the record at the front of the stack. Running the stack
// records that follow-up too, so ran_[0] is the step that ran the block and ran_[1] is its
// outcome. The board, ran_ and scene_.calls outlive a case, so the looping tests reset what they
// compare. The hand-over test uses no stack and advances time instead.
class TargetBlocksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 5)}}, {});
        B_d::set_now_turn(0);
    }
    // Ability 1500 has no case of its own: its step 0 runs the block, the answer (if any) is
    // written before the stack moves on, and the step the block pushed is observed.
    void run_block(std::function<void()> block, std::function<void()> answer = nullptr) {
        // Block and answer are captured by copy because the observer can outlive this call's
        // parameters.
        ability_->set_step_observer([this, block, answer](const engine::Ability::Call& c) {
            Ran r{c.id, c.seat, c.step, {}};
            if (c.args)
                for (const auto& a : *c.args) r.args.push_back(a ? *a : -99);
            // Stored before the block runs, so the entry holds the arguments the step was given; a
            // null argument shows as -99.
            ran_.push_back(r);
            if (c.id == 1500 && c.step == 0) {
                block();
                if (answer) answer();
            }
        });
        engine::Ability::push(engine::record(1500, 0, make_args({0, 0, 0, 0})));
        ASSERT_TRUE(run_stack());
    }
    // Arguments 2 and 3 are the target's seat and place. The stack must not be empty here, so an
    // answer only suits a block that has pushed its step.
    static void write_answer(int seat, int place) {
        auto& front = B_d::mut_stock().front();
        engine::set_arg(front.args, 2, seat);
        engine::set_arg(front.args, 3, place);
    }
};

TEST_F(TargetBlocksTest, CandidatesDecideTheNextStep) {
    struct Case {
        const char* name;
        int enemies;
        std::vector<Ran> expected_after_first;
    };
    const std::vector<Case> cases{
        {"none ends the ability", 0, {}},
        {"one goes on with the given step", 1, {{1500, 0, 3, {0, 0, 1, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran_.clear();
        // The former case's enemies would add candidates; seat 0 needs no clearing, as its one
        // monster is put in the same cell again.
        for (int cell = 0; cell < 3; ++cell) B_d::field_A[1][std::size_t(cell)] = nullptr;
        put_monster(1, 0, 0);
        for (int i = 0; i < c.enemies; ++i) put_monster(1, 1, i);
        run_block([this] { ability_->target_ability_ex(true, engine::Target::other_monster, std::array{0, 0}, 3); });
        ASSERT_GE(ran_.size(), 1u);
        // Skips the step 0 entry. With one enemy at (1, 0), self {0, 0} and step 3, the rest is
        // step 3 with {0, 0, 1, 0}.
        EXPECT_EQ(std::vector<Ran>(ran_.begin() + 1, ran_.end()), c.expected_after_first);
    }
}

TEST_F(TargetBlocksTest, AnAnswerThatWasNotOfferedKeepsTheFirstCandidate) {
    struct Case {
        const char* name;
        int seat, place;
        std::vector<int> expected;
    };
    const std::vector<Case> cases{
        {"an offered answer stands", 1, 2, {0, 0, 1, 2}},
        {"its own place was not offered", 0, 0, {0, 0, 1, 0}},
        {"a place off the board", 7, -3, {0, 0, 1, 0}},
        {"the time ran out with nothing picked", -1, -1, {0, 0, 1, 0}},
    };
    put_monster(1, 0, 0);
    // Three enemies make a real choice, and (1, 0) comes first, so each refused answer must end as
    // {0, 0, 1, 0}.
    for (int cell = 0; cell < 3; ++cell) put_monster(1, 1, cell);
    app::S_d::set_replay(true);  // the log answers
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran_.clear();
        scene_.calls.clear();
        run_block(
            [this] {
                ability_->target_ability_ex(true, engine::Target::other_monster, std::array{0, 0}, 2);
            },
            [&c] { write_answer(c.seat, c.place); });
        EXPECT_EQ(scene_.calls, (std::vector<std::string>{"next_replay"}));
        ASSERT_EQ(ran_.size(), 2u);
        EXPECT_EQ(ran_[1].step, 2);
        EXPECT_EQ(ran_[1].args, c.expected);
    }
}

TEST_F(TargetBlocksTest, TheCpuAnswersWhenTheSeatMayNotAct) {
    app::S_d::set_ai(true);
    B_d::set_now_turn(1);
    put_monster(1, 1, 0);
    // Two enemies of seat 1, so the block has something to choose between.
    put_monster(1, 0, 0);
    put_monster(1, 0, 1);
    run_block([this] { ability_->target_ability_ex(true, engine::Target::other_monster, std::array{1, 0}, 2); });
    EXPECT_EQ(scene_.calls, (std::vector<std::string>{"ai_select"}));
}

TEST_F(TargetBlocksTest, HandAbilityShowsTheCardThenGoesOn) {
    auto card = put_hand(1, 0);
    ability_->set_step_observer([this](const engine::Ability::Call& c) {
        ran_.push_back({c.id, c.seat, c.step, {}});
        if (c.id == 1500 && c.step == 0) ability_->hand_ability();
    });
    // Argument 1 names the hand card by its instance id, not by its card number or its position in
    // the hand.
    engine::Ability::push(engine::record(1500, 0, make_args({0, card->total_card_number})));
    ASSERT_TRUE(run([this] { ability_->next_play(); }));
    ASSERT_EQ(ran_.size(), 2u);
    EXPECT_EQ(ran_[1].step, 1);
    ASSERT_TRUE(B_d::card_ability_samune);
    EXPECT_EQ(B_d::card_ability_samune->card_number, 1);
    // This is static state, so the card is let go here and not carried past the test.
    B_d::card_ability_samune = nullptr;
}

TEST_F(TargetBlocksTest, HandOverMovesOrSwapsToTheMirroredCell) {
    auto a = put_monster(1, 0, 0);
    ability_->change_control(0, 0, 1, 2);
    // The owner changes partway through the move; the cells are only checked once 0.75 seconds
    // have passed in all.
    seconds(0.35);
    EXPECT_EQ(a->player, 1);
    seconds(0.4);
    EXPECT_EQ(engine::monster_at(1, 2), a);
    EXPECT_FALSE(engine::monster_at(0, 0));

    auto b = put_monster(1, 0, 0);
    // The destination (0, 0) is held by b, so the two trade places, and b's seat and position
    // number must follow.
    ability_->change_control(1, 2, 0, 0);
    seconds(0.75);
    EXPECT_EQ(engine::monster_at(0, 0), a);
    EXPECT_EQ(engine::monster_at(1, 2), b);
    EXPECT_EQ(a->player, 0);
    EXPECT_EQ(b->player, 1);
    EXPECT_EQ(b->position_number, 2);
}

}  // namespace
}  // namespace engine_test
