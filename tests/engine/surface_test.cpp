// What the rest of the game sees of the engine: the battle::Engine surface, the rule digest and the
// sound variants the menu hub plays.
#include "engine_fixture.hpp"

#include "engine/battle_engine.hpp"
#include "engine/digest.hpp"
#include "engine/sound_variant.hpp"

namespace engine_test {
namespace {

using battle::make_args;

// These tests enter the engine from outside: through EngineHost, through a surrender, through the
// rule digest and through the sound lookup. The board is static state in B_d, so what the host
// does can be read back with monster_at, and flags set on B_d steer the later calls.
class SurfaceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 3)}, {2, card_row("monster", 2, 0, {}, 2, 2)}}, {});
    }
};

TEST_F(SurfaceTest, TheEngineSurfaceRunsTheSameEngine) {
    engine::EngineHost host(scene_);
    EXPECT_TRUE(host.effect_layer());
    // An id without a check case: not usable, and nothing changes.
    const auto answer = host.check(700, 0);
    EXPECT_EQ(answer.check, 2);
    EXPECT_FALSE(answer.select_array.places[0][0]);

    // Queuing only notes the card, seat and cell; playing ability 2 carries the summon out, which
    // is why it can be given null arguments.
    host.queue_summon(2, 1, 1);
    ASSERT_TRUE(run([&] { host.play(2, 1, nullptr, 0); }));
    auto m = engine::monster_at(1, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->card_number, 2);
    // The board was empty, so the first piece placed gets id 1.
    EXPECT_EQ(m->total_field_number, 1);
}

TEST_F(SurfaceTest, SurrenderEndsTheBattleForTheSeatThatGaveUp) {
    B_d::set_surrender(0, true);
    // A record left waiting on the stack; ran_ staying empty at the end shows that the surrender
    // does not run it.
    engine::Ability::push(engine::record(-1, 0, nullptr));
    ability_->surrender();
    EXPECT_TRUE(B_d::end());
    seconds(0.6);
    EXPECT_EQ(scene_.game_ends, (std::vector<int>{0}));
    ASSERT_FALSE(B_d::phase().empty());
    EXPECT_EQ(*B_d::phase().back(), (battle::Record{14, 0}));
    EXPECT_TRUE(ran_.empty());
}

TEST_F(SurfaceTest, DigestFollowsRulesNotTheScreen) {
    auto a = put_hand(1, 1);
    auto b = put_hand(2, 1);
    put_monster(1, 0, 1);
    // Baseline for both halves: the screen changes must reproduce it, the rule changes must leave
    // it.
    const auto first = engine::rule_digest(ability_.get());
    // The peers show the opponent's hand in different orders, and pieces move on screen.
    std::swap(B_d::hand_A[1][0], B_d::hand_A[1][1]);
    a->set_position(10, 10);
    engine::monster_at(0, 1)->set_position(300, 300);
    EXPECT_EQ(engine::rule_digest(ability_.get()), first);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up and none is undone, so each digest is compared with the one just before
    // it. Against the first digest, a later entry could pass on an earlier change alone. Drawing
    // one random number counts as a change too, because it alters every later draw.
    const std::vector<Change> changes{
        {"damage", [] { engine::monster_at(0, 1)->damage = 1; }},
        {"skill", [] { engine::monster_at(0, 1)->default_skill.push_back(2); }},
        {"cost modifier", [b] { b->cost_change_default.push_back(50); }},
        {"deck", [] { B_d::mut_deck()[0].push_back(1); }},
        {"stack", [] { engine::Ability::push(engine::record(-1, 0, nullptr)); }},
        {"generator", [] { app::S_d::random()->nextInt(5); }},
        {"soul", [] { B_d::set_soul_now(1, 2); }},
    };
    auto before = first;
    for (const auto& c : changes) {
        c.apply();
        const auto now = engine::rule_digest(ability_.get());
        EXPECT_NE(now, before) << c.what;
        before = now;
    }
}

TEST_F(SurfaceTest, BattleSoundVariants) {
    struct Case {
        const char* queued;
        bool doll, kyomei, awake, yakudo;
        const char* played;
    };
    for (const Case c :
         {Case{"garasu", false, false, false, false, "sibou"}, Case{"garasu", true, false, false, false, "garasu"},
          Case{"cip", false, true, false, false, "cip_2"}, Case{"cip", false, false, false, false, "cip"},
          Case{"buff", false, false, true, false, "awake"}, Case{"kira", false, false, false, true, "kira2"},
          Case{"draw", true, true, true, true, "draw"}}) {
        // All four flags are set for every row, so nothing carries over from the row before. The
        // last row raises them all to show that "draw" ignores them.
        B_d::set_doll_bakuha(c.doll);
        B_d::set_kyomei(c.kyomei);
        B_d::set_awake(c.awake);
        B_d::set_yakudo(c.yakudo);
        EXPECT_EQ(engine::battle_sound_variant(c.queued), c.played) << c.queued;
    }
    // The one-shot flags are spent by the sound that used them.
    B_d::set_awake(true);
    // The result is dropped on purpose: this call uses up the awake flag, so the next "buff" comes
    // back plain.
    engine::battle_sound_variant("buff");
    EXPECT_EQ(engine::battle_sound_variant("buff"), "buff");
    B_d::set_kyomei(true);
    engine::battle_sound_variant("cip");
    // Kyomei is different: it outlasts the first "cip", and the second still gives "cip_2".
    EXPECT_EQ(engine::battle_sound_variant("cip"), "cip_2");
}

}  // namespace
}  // namespace engine_test
