// The battle's end (draw, a loser, the peer's surrender) and the two transformations of a piece.
#include "engine_fixture.hpp"

#include "app/SoundManagerS.hpp"
#include "platform/sound.hpp"

namespace engine_test {
namespace {

class EndTransformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 5)}, {2, card_row("monster", 2, 1, {}, 4, 6)}}, {});
    }
};

TEST_F(EndTransformTest, FinishHandsTheLoserToTheScene) {
    for (int losing : {-1, 0, 1}) {
        SCOPED_TRACE(losing);
        B_d::set_end(false);
        scene_.game_ends.clear();
        ability_->finish(losing);
        EXPECT_TRUE(B_d::end());
        EXPECT_EQ(scene_.game_ends, (std::vector<int>{losing}));
        seconds(0.4);
        // The blasts land on the losing places only: one big and three small per fallen player.
        EXPECT_EQ(effect_->playing(), losing == -1 ? 8 : 4);
        seconds(2);
    }
}

// The end's sounds on a silent mixer: the music fades out, the blasts sound, and the result is the
// local player's: "win" at 0.9 s when the other seat lost, else "lose" at 1.4 s.
class EndSoundTest : public EndTransformTest {
protected:
    void SetUp() override {
        EndTransformTest::SetUp();
        if (HasFatalFailure()) return;
        service_ = std::make_shared<platform::SilentSoundService>(app_->clock());
        sounds_ = std::make_shared<app::SoundManagerS>(service_, app_->clock(), [] { return app::SoundSwitches{}; });
        for (const char* id : {"explosion", "win", "lose"})
            sounds_->addSound(id, std::make_shared<platform::Sound>(id, 3.0));
        sounds_->addSound("battle", std::make_shared<platform::Sound>("battle", 60.0), true);
        app::S_d::set_sound_managers(sounds_);
    }
    void TearDown() override {
        app::S_d::set_sound_managers(nullptr);
        sounds_.reset();
        service_.reset();
        EndTransformTest::TearDown();
    }
    std::shared_ptr<platform::SilentSoundService> service_;
    std::shared_ptr<app::SoundManagerS> sounds_;
};

TEST_F(EndSoundTest, TheResultSoundIsTheLocalPlayers) {
    struct Case {
        int local, losing;
        const char* result;
        const char* other;
        double at;
    };
    const std::vector<Case> cases{
        {0, 1, "win", "lose", 0.9}, {1, 0, "win", "lose", 0.9},  {0, 0, "lose", "win", 1.4},
        {1, 1, "lose", "win", 1.4}, {0, -1, "lose", "win", 1.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.local) + " sees " + std::to_string(c.losing) + " lose");
        sounds_->stopAllSounds();
        B_d::set_end(false);
        B_d::set_player(c.local);
        sounds_->playSound("battle");
        ability_->finish(c.losing);
        seconds(0.04);
        EXPECT_FALSE(sounds_->soundIsPlaying("explosion"));
        seconds(0.04);
        EXPECT_TRUE(sounds_->soundIsPlaying("explosion"));
        seconds(c.at - 0.1);
        EXPECT_FALSE(sounds_->soundIsPlaying(c.result));
        seconds(0.04);
        EXPECT_TRUE(sounds_->soundIsPlaying(c.result));
        seconds(1.5);
        EXPECT_FALSE(sounds_->soundIsPlaying(c.other));
        if (sounds_->soundIsPlaying("battle")) {
            EXPECT_NEAR(sounds_->getSoundVolume("battle"), 0, 1e-6);
        }
    }
}

TEST_F(EndTransformTest, PeersSurrenderMakesThePeerLose) {
    B_d::set_surrender(1, true);
    engine::Ability::push(engine::record(-1, 0, nullptr));
    ability_->surrender();
    seconds(0.6);
    EXPECT_EQ(scene_.game_ends, (std::vector<int>{1}));
    ASSERT_FALSE(B_d::phase().empty());
    // The record carries the local seat, whoever gave up.
    EXPECT_EQ(*B_d::phase().back(), (battle::Record{14, 0}));
    EXPECT_TRUE(ran_.empty());
}

// Who gave up, as each client sees it: the message, the record it logs (its own seat, or -1 when
// both gave up) and the seat that loses.
TEST_F(EndTransformTest, SurrenderLogsAndEndsByWhoseFlagIsSet) {
    struct Case {
        const char* name;
        int local;
        bool flag0, flag1;
        int message, logged, loser;
    };
    const std::vector<Case> cases{
        {"seat 0 gives up on its own client", 0, true, false, 34, 0, 0},
        {"seat 0 sees seat 1 give up", 0, false, true, 33, 0, 1},
        {"seat 1 gives up on its own client", 1, false, true, 34, 1, 1},
        {"seat 1 sees seat 0 give up", 1, true, false, 33, 1, 0},
        {"both gave up", 1, true, true, 35, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        B_d::set_end(false);
        B_d::now_message = 0;
        B_d::set_player(c.local);
        B_d::set_surrender(0, c.flag0);
        B_d::set_surrender(1, c.flag1);
        B_d::mut_phase().clear();
        scene_.game_ends.clear();
        ability_->surrender();
        seconds(0.4);
        EXPECT_TRUE(scene_.game_ends.empty());  // not before half a second
        seconds(0.2);
        EXPECT_EQ(scene_.game_ends, (std::vector<int>{c.loser}));
        EXPECT_EQ(B_d::now_message, c.message);
        ASSERT_EQ(B_d::phase().size(), 1u);
        EXPECT_EQ(*B_d::phase().back(), (battle::Record{14, c.logged}));
        seconds(2);
    }
}

// Once the battle is over, a late surrender (the peer's message arriving after a defeat) neither
// logs a record nor ends the battle a second time.
TEST_F(EndTransformTest, SurrenderAfterTheEndChangesNothing) {
    ability_->finish(1);
    const auto log = B_d::phase();
    B_d::set_surrender(0, true);
    ability_->surrender();
    seconds(1);
    EXPECT_EQ(scene_.game_ends, (std::vector<int>{1}));
    EXPECT_EQ(B_d::phase(), log);
    EXPECT_EQ(std::count(scene_.calls.begin(), scene_.calls.end(), "game_end_remove"), 1);
}

// A replay's end shows its message and gives the viewer the input back; the scene's results never run.
TEST_F(EndTransformTest, ReplayFinishOnlyShowsTheEnd) {
    app::S_d::set_replay(true);
    for (auto [losing, message] : {std::pair{-1, 107}, std::pair{0, 106}, std::pair{1, 106}}) {
        SCOPED_TRACE(losing);
        B_d::set_end(false);
        B_d::now_message = 0;
        app::S_d::set_exe(true);
        ability_->finish(losing);
        EXPECT_TRUE(B_d::end());
        EXPECT_FALSE(app::S_d::exe());
        EXPECT_EQ(B_d::now_message, message);
        seconds(2);
    }
    EXPECT_TRUE(scene_.game_ends.empty());
    EXPECT_EQ(std::count(scene_.calls.begin(), scene_.calls.end(), "game_end_remove"), 0);
}

TEST_F(EndTransformTest, ChangeResetsCopyTakesDamageAndEnchantments) {
    auto m = put_monster(1, 0, 0);
    m->damage = 3;
    m->dead = true;
    m->enchant_status.push_back({2, 2, 0});
    auto src = put_monster(2, 1, 1);
    src->damage = 2;
    src->enchant_skill.push_back({9, 1});
    auto c = put_monster(1, 0, 2);
    const bool own_spawn = c->spawn;

    ability_->change_monster(0, 0, 2);
    seconds(0.2);
    EXPECT_EQ(m->card_number, 1);  // not yet: the change comes at the pulse's height
    seconds(0.1);
    EXPECT_EQ(m->card_number, 2);
    EXPECT_EQ(m->damage, 0);
    EXPECT_TRUE(m->enchant_status.empty());
    EXPECT_EQ(m->attack, 4);
    EXPECT_TRUE(m->dead);       // the death mark stays
    EXPECT_FALSE(m->spawn);     // card 2 costs soul
    EXPECT_EQ(scene_.idle, 0);  // the stack waits for the pulse's end
    ability_->copy_monster(0, 2, 1, 1);
    seconds(0.6);
    EXPECT_EQ(c->card_number, 2);
    EXPECT_EQ(c->damage, 2);
    ASSERT_EQ(c->enchant_skill.size(), 1u);
    EXPECT_EQ(c->enchant_skill[0], (battle::SkillGrant{9, 1}));
    EXPECT_EQ(c->spawn, own_spawn);
    // The pulse ends at the normal size.
    EXPECT_NEAR(c->scale_x(), 1, 1e-6);
    EXPECT_NEAR(c->scale_y(), 1, 1e-6);
    EXPECT_EQ(scene_.idle, 2);
    // A cell emptied before its turn: nothing to change, the stack goes straight on.
    ability_->change_monster(1, 2, 2);
    EXPECT_EQ(scene_.idle, 3);
}

}  // namespace
}  // namespace engine_test
