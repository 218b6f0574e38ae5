// The building blocks that open an ability and ask for its choices: the announcing lights, the
// target search's three outcomes, who is asked for a target, the preparation of a hand choice, the
// tests and removal of a piece's own skills, and the hand-over's touch listening.
#include "engine_fixture.hpp"

#include "engine/board_access.hpp"

#include <algorithm>

namespace engine_test {
namespace {

using battle::make_args;
using engine::record;

// Keeps every piece the engine set listening, and whether it now answers the local player's touches.
struct ListeningScene : TestScene {
    std::vector<std::pair<battle::Field_sprite*, bool>> listened;
    void listen_piece(const std::shared_ptr<battle::Field_sprite>& piece, bool, bool action) override {
        listened.emplace_back(piece.get(), action);
    }
};

class BlocksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The old engine must let go of the effect layer before the new one takes it.
        ability_.reset();
        ability_ = std::make_unique<engine::Ability>(listening_, effect_);
        ability_->set_step_observer([this](const engine::Ability::Call& c) {
            Ran r{c.id, c.seat, c.step, {}};
            if (c.args)
                for (const auto& a : *c.args) r.args.push_back(a ? *a : -99);
            ran_.push_back(r);
        });
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 5)}, {2, card_row("monster", 3, 0, {}, 1, 5)}}, {});
        B_d::set_now_turn(0);
    }
    // Ability 1500 has no case of its own: the block runs as its step 0, and every later step it
    // pushes only goes on, so the steps that ran show what the block pushed.
    void start(int seat, battle::ArgsPtr args, const std::function<void()>& block) {
        idle_mark_ = listening_.idle;
        ability_->run_as_step(1500, seat, std::move(args), 0, block);
    }
    // Runs the clock until the stack, since the block started, has handed control back to this
    // scene (true), or gives up.
    bool idle_again(int max_frames = 3000) {
        for (int i = 0; i < max_frames && listening_.idle == idle_mark_; ++i) frames(1);
        return listening_.idle != idle_mark_;
    }
    ListeningScene listening_;
    int idle_mark_ = 0;
};

TEST_F(BlocksTest, AnnouncementsGoOnWithStepOneWhenTheirLightEnds) {
    struct Case {
        const char* name;
        bool death;
    };
    for (const Case c : {Case{"trigger", false}, Case{"death", true}}) {
        SCOPED_TRACE(c.name);
        ran_.clear();
        clear_cells();
        auto m = put_monster(1, 0, 1);
        start(0, make_args({0, 1, 5, 6, 7}),
              [this, c] { c.death ? ability_->death_ability() : ability_->trigger_ability(); });
        frames(3);
        ASSERT_EQ(ran_.size(), 1u) << "step 1 ran before the light ended";
        EXPECT_EQ(effect_->playing(), 1);
        if (!c.death) {
            // The piece is squashed: thin and tall at the peak, back at rest at the end.
            frames(7);
            EXPECT_NEAR(m->scale_x(), 0.7, 0.01);
            EXPECT_NEAR(m->scale_y(), 1.3, 0.01);
        }
        ASSERT_TRUE(idle_again());
        ASSERT_EQ(ran_.size(), 2u);
        EXPECT_EQ(ran_[1], (Ran{1500, 0, 1, {0, 1, 5, 6, 7}}));
        EXPECT_NEAR(m->scale_x(), 1, 1e-6);
        EXPECT_NEAR(m->scale_y(), 1, 1e-6);
    }
}

TEST_F(BlocksTest, TargetSearchEndsSkipsOrLeadsToTheChoice) {
    struct Case {
        const char* name;
        int enemies;
        std::vector<Ran> expected;
    };
    const std::vector<Case> cases{
        {"none ends the ability", 0, {}},
        {"one skips the choice", 1, {{1500, 0, 2, {0, 1, 1, 0}}}},
        {"several lead to the choice", 2, {{1500, 0, 1, {0, 1, 1, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran_.clear();
        clear_cells();
        put_monster(1, 0, 1);
        for (int i = 0; i < c.enemies; ++i) put_monster(1, 1, i);
        // The later positions of the arguments give way to the first candidate.
        start(0, make_args({0, 1, 7, 7, 99}), [this] {
            ability_->target_ability(true, engine::Target::other_monster, std::array{0, 1});
        });
        ASSERT_TRUE(idle_again());
        ASSERT_GE(ran_.size(), 1u);
        EXPECT_EQ(std::vector<Ran>(ran_.begin() + 1, ran_.end()), c.expected);
        // The light is shown unless the ability ended at once.
        EXPECT_EQ(ran_.size() > 1, c.enemies > 0);
    }
}

TEST_F(BlocksTest, TheTargetChoiceIsAskedOfWhoeverMayChoose) {
    struct Case {
        const char* name;
        bool replay, cpu, debug;
        int turn, seat;
        bool pending;  // the log holds a record that has not run
        std::vector<std::string> calls;
        bool taiki;
        int message;
    };
    const std::vector<Case> cases{
        {"a replay's log answers", true, false, false, 1, 1, true, {"next_replay"}, false, 0},
        {"the local player on its turn", false, true, false, 0, 0, false, {"effect_select"}, false, 0},
        {"the CPU, also for the local player's piece on the CPU's turn",
         false,
         true,
         false,
         1,
         0,
         false,
         {"ai_select"},
         false,
         0},
        {"the CPU on its turn", false, true, false, 1, 1, false, {"ai_select"}, false, 0},
        {"the peer, whose record is already here", false, false, false, 1, 1, true, {"execute_message"}, true, 19},
        {"the peer, whose record is still to come", false, false, false, 1, 1, false, {}, true, 19},
        {"the turn owner in the debug mode without a CPU",
         false,
         false,
         true,
         1,
         1,
         false,
         {"effect_select"},
         false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran_.clear();
        listening_.calls.clear();
        clear_cells();
        B_d::mut_stock().clear();
        app::S_d::set_replay(c.replay);
        app::S_d::set_ai(c.cpu);
        app::S_d::set_debug(c.debug);
        B_d::set_now_turn(c.turn);
        B_d::set_taiki(false);
        B_d::set_time_up(true);
        B_d::set_rest_time(40);
        B_d::message_change(-1);
        B_d::mut_phase() = {battle::Record{}, battle::Record{}};
        if (c.pending) B_d::mut_phase().push_back(battle::Record{6, c.seat, 0, 0, 0});
        B_d::set_now_phase(2);
        put_monster(1, c.seat, 0);
        put_monster(1, 1 - c.seat, 0);
        put_monster(1, 1 - c.seat, 2);
        const int seat = c.seat;
        start(c.seat, make_args({c.seat, 0, 1 - c.seat, 0}), [this, seat] {
            ability_->target_ability_2(true, engine::Target::other_monster, std::array{seat, 0});
        });
        EXPECT_EQ(listening_.calls, c.calls);
        EXPECT_EQ(B_d::taiki(), c.taiki);
        if (c.message) {
            EXPECT_EQ(B_d::now_message, c.message);
        }
        // The choice stays open: its answer's step is the front record.
        ASSERT_FALSE(B_d::stock().empty());
        EXPECT_EQ(B_d::stock().front().ability, 1500);
        EXPECT_EQ(B_d::stock().front().step, 2);
        if (c.calls == std::vector<std::string>{"effect_select"}) {
            // The local player gets time to choose, and exactly the candidates are marked.
            EXPECT_FALSE(B_d::time_up());
            EXPECT_EQ(B_d::rest_time(), 250);
            const auto& marked = listening_.last_candidates.places;
            EXPECT_TRUE(marked[std::size_t(1 - c.seat)][0]);
            EXPECT_FALSE(marked[std::size_t(1 - c.seat)][1]);
            EXPECT_TRUE(marked[std::size_t(1 - c.seat)][2]);
            EXPECT_FALSE(marked[std::size_t(c.seat)][0]);
        } else {
            EXPECT_TRUE(B_d::time_up());
        }
    }
    app::S_d::set_replay(false);
    app::S_d::set_debug(false);
}

TEST_F(BlocksTest, AHandChoiceIsPreparedByTheSizeOfTheHand) {
    struct Case {
        const char* name;
        int cards;
        int selecting_type;
        bool follow_up;
        std::vector<int> ran;  // ids of the steps after the block, in order
        std::size_t hand_after;
    };
    const std::vector<Case> cases{
        {"empty: nothing, and the follow-up is dropped", 0, 0, true, {}, 0},
        {"one card, a discard: it goes without asking and the follow-up sees it", 1, 0, true, {7, 1501}, 0},
        {"one card for another purpose: not discarded", 1, 1, false, {}, 1},
        {"several: the choice step, then the follow-up", 2, 0, true, {1500, 1501}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran_.clear();
        B_d::hand_A = {};
        B_d::set_selecting_type(c.selecting_type);
        std::vector<int> ids;
        for (int i = 0; i < c.cards; ++i) ids.push_back(put_hand(1 + i, 0)->total_card_number);
        std::optional<battle::WorkRecord> follow;
        if (c.follow_up) follow = record(1501, 0, make_args({0, 0, 0, 0}));
        start(0, make_args({0, 0, 0, 0}), [this, follow] { ability_->selecting_ability(false, follow, 3); });
        ASSERT_TRUE(idle_again());
        // The discard (engine step 7) and the ability's own records; the recomputation that a
        // discard brings along is left out.
        std::vector<Ran> after;
        std::copy_if(ran_.begin() + 1, ran_.end(), std::back_inserter(after),
                     [](const Ran& r) { return r.id == 7 || r.id >= 1000; });
        std::vector<int> after_ids;
        for (const auto& r : after) after_ids.push_back(r.id);
        EXPECT_EQ(after_ids, c.ran);
        EXPECT_EQ(B_d::hand_A[0].size(), c.hand_after);
        if (c.cards == 1)
            for (const auto& r : after) {
                ASSERT_GE(r.args.size(), 4u) << r;
                EXPECT_EQ(r.args[3], ids[0]) << r;
            }
        if (c.cards == 2 && !after.empty()) {
            EXPECT_EQ(after[0].step, 3);
        }
    }
    B_d::set_selecting_type(0);
}

TEST_F(BlocksTest, OwnSkillsAreTestedAndRemovedButAurasAreNotSeen) {
    auto m = put_monster(1, 0, 1, {30, 31, 30});
    m->enchant_skill = {{30, 0}, {32, 100}};
    m->skill = {30, 31, 30, 32, 33};  // 33 only from an aura
    struct Probe {
        int skill;
        bool held;
    };
    for (auto p : {Probe{30, true}, Probe{31, true}, Probe{32, true}, Probe{33, false}, Probe{34, false}})
        EXPECT_EQ(ability_->check_skill(0, 1, p.skill), p.held) << p.skill;
    ability_->delete_skill(0, 1, 30);
    EXPECT_EQ(m->default_skill, (std::vector<std::int32_t>{31}));
    EXPECT_EQ(m->enchant_skill, (std::vector<battle::SkillGrant>{{32, 100}}));
    EXPECT_FALSE(ability_->check_skill(0, 1, 30));
    // An empty cell or a place that is no cell holds nothing and loses nothing.
    EXPECT_FALSE(ability_->check_skill(0, 2, 31));
    EXPECT_FALSE(ability_->check_skill(0, 3, 31));
    ability_->delete_skill(1, 0, 31);
}

TEST_F(BlocksTest, AHandedOverPieceListensToTheLocalPlayerOnlyOnItsSide) {
    struct Case {
        const char* name;
        bool debug;
        int from_seat;
        bool occupied;  // a piece already on the destination cell: a swap
    };
    const std::vector<Case> cases{
        {"to the opponent", false, 0, false},
        {"to the local seat", false, 1, false},
        {"to the opponent in the debug mode", true, 0, false},
        {"a swap", false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran_.clear();
        listening_.listened.clear();
        clear_cells();
        app::S_d::set_debug(c.debug);
        const int to_seat = 1 - c.from_seat;
        auto mover = put_monster(1, c.from_seat, 0);
        battle::Monster_spritePtr other = c.occupied ? put_monster(2, to_seat, 2) : nullptr;
        engine::Ability::push(record(1501, 0, make_args({0, 0, 0, 0})));
        start(0, make_args({0, 0, 0, 0}), [this, c, to_seat] { ability_->change_control(c.from_seat, 0, to_seat, 2); });
        seconds(0.5);
        EXPECT_EQ(ran_.size(), 1u) << "the stack went on before the pieces stood";
        ASSERT_TRUE(idle_again());
        ASSERT_EQ(ran_.size(), 2u);
        EXPECT_EQ(engine::monster_at(to_seat, 2), mover);
        EXPECT_EQ(mover->player, to_seat);
        EXPECT_EQ(mover->position_number, 2);
        const auto there = engine::place_of(to_seat, 2);
        EXPECT_NEAR(mover->x(), there.x, 1e-6);
        EXPECT_NEAR(mover->y(), there.y, 1e-6);
        std::vector<std::pair<battle::Field_sprite*, bool>> expected;
        if (other) {
            EXPECT_EQ(engine::monster_at(c.from_seat, 0), other);
            EXPECT_EQ(other->player, c.from_seat);
            expected.emplace_back(other.get(), c.from_seat == B_d::player() || c.debug);
        } else {
            EXPECT_FALSE(engine::monster_at(c.from_seat, 0));
        }
        expected.emplace_back(mover.get(), to_seat == B_d::player() || c.debug);
        EXPECT_EQ(listening_.listened, expected);
    }
    app::S_d::set_debug(false);
}

}  // namespace
}  // namespace engine_test
