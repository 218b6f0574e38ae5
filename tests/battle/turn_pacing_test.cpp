// The executor's pacing of the opponent's records: when each applier starts, when the acting
// piece pulses, and whether a card shown lifted in the opponent's hand is laid back first, by
// kind of record and kind of battle.
#include "flow_fixture.hpp"

#include "battle/Gem_sprite.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

enum class Mode { online, cpu, replay };

const char* name_of(Mode m) {
    return m == Mode::online ? "online" : m == Mode::cpu ? "cpu" : "replay";
}

class PacingTest : public FlowTest {
protected:
    int enemy() const { return 1 - B_d::player(); }

    // The opponent's turn, ready for its next record, with a monster in its middle cell that may
    // act, a usable Force, two soul for the awakening and a hand choice waiting at the front of
    // the engine's stack.
    void open_opponent_turn(Mode mode) {
        start_local_turn(mode == Mode::online);
        battle_->cpu_request = [](bool) {};
        local(battle::turn_end_record());
        if (mode == Mode::online) {
            ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
        } else {
            ASSERT_TRUE(run_until([this] { return B_d::turn_owner() == enemy() && !app::S_d::exe(); }, 300));
            frames(40);  // the CPU's request has gone out
        }
        if (mode == Mode::replay) app::S_d::set_replay(true);
        const int e = enemy();
        monster_ = std::make_shared<battle::Monster_sprite>(cheap_monsters()[0], e);
        monster_->turn_count = 1;
        B_d::field_A[std::size_t(e)][1] = monster_;
        B_d::set_mana_now(e, 10);
        B_d::set_soul_now(e, 2);
        engine_->answers[battle::Battle::force_ability(e)] = battle::CheckAnswer{{}, 0};
        B_d::mut_stock().push_front(battle::WorkRecord{8, e, false, battle::make_args({e, -2, 0, 0}), 1});
    }

    std::shared_ptr<battle::Monster_sprite> monster_;
};

TEST_F(PacingTest, EachKindWaitsItsTimeAndPulsesItsPieceByTheKindOfBattle) {
    enum Piece { none, monster, jewel };
    struct Case {
        const char* what;
        Record (*record)(int seat);
        const char* applier;  // the engine call that shows the applier has started
        Piece piece;
        // Seconds before the applier and before the pulse (-1: no pulse), and the drop, online
        // and against the CPU; a replay runs everything at once without a pulse.
        double online_apply, online_pulse;
        bool online_drop;
        double cpu_apply, cpu_pulse;
    };
    const Case cases[] = {
        {"turn end", [](int) { return battle::turn_end_record(); }, "turn_end", none, 0.3, -1, true, 0, -1},
        {"move", [](int s) { return battle::move_record(s, 1, 0); }, "play 3", monster, 0.2, 0.3, true, 0.2, 0},
        {"attack", [](int s) { return battle::attack_record(s, 1, battle::k_hero_place); }, "play 4", monster, 0.5, 0.3,
         true, 0.2, 0},
        {"Force", [](int s) { return battle::force_record(s, 0, 0, 0); }, "effect gem_power", jewel, 0.5, 0.3, true,
         0.5, 0.3},
        {"hand choice", [](int s) { return battle::hand_choice_record(s, -1); }, "next_play", none, 0.3, -1, true, 0,
         -1},
        {"awakening", [](int s) { return battle::awakening_record(s); }, "effect buff", none, 0.3, -1, true, 0, -1},
    };
    for (Mode mode : {Mode::online, Mode::cpu, Mode::replay})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name_of(mode)) + " " + c.what);
            TearDown();
            SetUp();
            open_opponent_turn(mode);
            if (HasFatalFailure()) return;
            const Record r = c.record(enemy());
            if (r[0] == battle::RecordKind::hand_choice) engine_waits(r[0], enemy());
            ASSERT_TRUE(battle_->record_allowed(r));
            std::shared_ptr<platform::DisplayObject> piece;
            if (c.piece == monster) piece = monster_;
            if (c.piece == jewel) piece = B_d::gem_A[std::size_t(enemy())];
            B_d::set_enemy_pick(0);  // a card shown lifted
            const std::size_t from = engine_->calls.size();
            B_d::mut_phase().push_back(r);
            battle_->execute_message();

            int apply_frame = -1, pulse_frame = -1;
            for (int f = 0; f <= 60; ++f) {
                const auto& calls = engine_->calls;
                if (apply_frame < 0 && std::find(calls.begin() + long(from), calls.end(), c.applier) != calls.end())
                    apply_frame = f;
                if (pulse_frame < 0 && piece && piece->scale_x() > 1.001) pulse_frame = f;
                frames(1);
            }
            const auto& calls = engine_->calls;
            const auto applier_at = std::find(calls.begin() + long(from), calls.end(), c.applier);
            const bool dropped = std::find(calls.begin() + long(from), applier_at, "make_hand") != applier_at;

            const double apply = mode == Mode::online ? c.online_apply : mode == Mode::cpu ? c.cpu_apply : 0;
            const double pulse = mode == Mode::online ? c.online_pulse : mode == Mode::cpu ? c.cpu_pulse : -1;
            EXPECT_EQ(apply_frame, int(apply * 50 + 0.5));
            // A tween writes its first values on the frame after its delay.
            if (piece) {
                EXPECT_EQ(pulse_frame, pulse < 0 ? -1 : int(pulse * 50 + 0.5) + 1);
            }
            EXPECT_EQ(dropped, mode == Mode::online && c.online_drop);
        }
}

TEST_F(PacingTest, APulseSwellsTo105AndBackTwiceInFourTenthsOfASecond) {
    open_opponent_turn(Mode::cpu);
    B_d::mut_phase().push_back(battle::move_record(enemy(), 1, 0));
    battle_->execute_message();
    double peak = 1;
    int swells = 0, last_swell_end = -1;
    bool swelling = false;
    for (int f = 1; f <= 30; ++f) {
        frames(1);
        const double s = monster_->scale_x();
        peak = std::max(peak, s);
        if (!swelling && s > 1.001) ++swells;
        if (swelling && s <= 1.001) last_swell_end = f;
        swelling = s > 1.001;
    }
    EXPECT_NEAR(peak, 1.05, 1e-9);
    EXPECT_EQ(swells, 2);
    EXPECT_EQ(last_swell_end, 20);
    EXPECT_NEAR(monster_->scale_x(), 1, 1e-9);
}

TEST_F(PacingTest, ARemoteMovesPulseSurvivesTheMoveThatStartsBeforeIt) {
    open_opponent_turn(Mode::online);
    B_d::mut_phase().push_back(battle::move_record(enemy(), 1, 0));
    battle_->execute_message();
    frames(10);
    ASSERT_NE(std::find(engine_->calls.begin(), engine_->calls.end(), "play 3"), engine_->calls.end());
    // The engine's move clears the piece's tweens as it starts its own: two squashes, at 0 and
    // 0.25 s, and the scale reset to 1 at 0.5 s.
    battle::stop_tweens(monster_.get());
    battle::legs(monster_, 0.1, 2)->animate("scaleY", 1.1).animate("scaleX", 0.9);
    battle::legs(monster_, 0.1, 2)->delay(0.25).animate("scaleY", 1.1).animate("scaleX", 0.9);
    battle::after(0.5, [m = monster_] { m->set_scale(1); });
    double peak = 1;
    for (int f = 0; f < 50; ++f) {
        frames(1);
        peak = std::max(peak, monster_->scale_x());
    }
    EXPECT_NEAR(peak, 1.05, 1e-9);
    // However the two overlap, the monster ends at rest.
    EXPECT_DOUBLE_EQ(monster_->scale_x(), 1);
    EXPECT_DOUBLE_EQ(monster_->scale_y(), 1);
}

TEST_F(PacingTest, APeersSummonWithACardLiftedSwapsItIntoTheLiftedPlaceAndWaitsAThirdOfASecond) {
    open_opponent_turn(Mode::online);
    const auto& hand = B_d::hand_A[std::size_t(enemy())];
    ASSERT_GE(hand.size(), 3u);
    const auto lifted = hand[0];
    const auto played = hand[2];
    const double lifted_x = lifted->x(), played_x = played->x();
    B_d::set_enemy_pick(0);
    B_d::mut_phase().push_back(battle::summon_record(enemy(), played->total_card_number, 0));
    const int checks = int(std::count(engine_->calls.begin(), engine_->calls.end(), "status_check"));
    battle_->execute_message();
    EXPECT_EQ(B_d::enemy_pick(), -1);
    EXPECT_DOUBLE_EQ(played->x(), lifted_x);
    EXPECT_DOUBLE_EQ(lifted->x(), played_x);
    auto status_checks = [this] {
        return int(std::count(engine_->calls.begin(), engine_->calls.end(), "status_check"));
    };
    frames(14);
    EXPECT_EQ(status_checks(), checks);
    frames(1);
    EXPECT_EQ(status_checks(), checks + 1);
}

TEST_F(PacingTest, AnExecutedRecordClosesAnOpenChoiceAndItsTimeStopsCounting) {
    auto& b = start_local_turn(true);
    auto args = battle::make_args({0, 1, 1, 2});
    B_d::mut_stock().push_front(battle::WorkRecord{50, 0, false, args, 0});
    engine_waits(battle::RecordKind::effect_target, 0);
    b.effect_select({}, args, false);
    app::S_d::set_exe(true);
    frames(5);
    const int counting = B_d::rest_time();
    frames(5);
    ASSERT_EQ(B_d::rest_time(), counting - 5) << "an open choice counts with the lock set";
    local(battle::effect_target_record(0, -1, -1));
    EXPECT_FALSE(B_d::effect_exe());
    EXPECT_FALSE(B_d::selecting_exe());
    // The engine has returned; until the offer comes back 0.3 s later the lock holds the count.
    const int held = B_d::rest_time();
    frames(10);
    EXPECT_EQ(B_d::rest_time(), held);
}

}  // namespace
