// The effect layer: clip lengths, frame sounds, hue variants, and the rule that one engine step
// resumes the stack exactly once.
#include "engine_fixture.hpp"

#include "battle/Gem_sprite.hpp"

namespace engine_test {
namespace {

using engine::record;

class EffectTest : public EngineTest {};

TEST_F(EffectTest, TwoCarryingEffectsOfOneStepResumeOnceAtTheFirstsEnd) {
    B_d::set_same_time_effect(false);
    effect_->make("explosion", 100, 100, 2, true);
    effect_->make("cip", 200, 100, 2, true);  // longer, and it comes second
    frames(19);
    EXPECT_EQ(scene_.idle, 0);
    frames(1);
    EXPECT_EQ(scene_.idle, 1);
    frames(40);
    EXPECT_EQ(scene_.idle, 1);
    EXPECT_EQ(effect_->playing(), 0);
}

// Where nobody watches, an effect is only its length: no clip, the sound on its second frame, the resumption
// on the frame its clip would end on, and the second carrier of the step still only plays.
TEST_F(EffectTest, OnAnInstantClockAnEffectIsOnlyItsLength) {
    auto& clock = app_->clock();
    clock.set_instant(true);
    B_d::set_same_time_effect(false);
    app::S_d::set_sound_stock("");
    const auto start = clock.frame_count();
    EXPECT_EQ(effect_->make("explosion", 100, 100, 2, true), nullptr);
    EXPECT_EQ(effect_->make("cip", 200, 100, 2, true), nullptr);
    EXPECT_EQ(effect_->num_children(), 0);
    clock.advance_frame();
    EXPECT_EQ(app::S_d::sound_stock(), "cip") << "both handed over on the second frame, the later one last";
    int advances = 1;
    while (scene_.idle == 0 && clock.frame_count() - start < 200) {
        clock.advance_frame();
        ++advances;
    }
    EXPECT_EQ(scene_.idle, 1);
    EXPECT_EQ(clock.frame_count() - start, 20u) << "the explosion's twenty frames";
    EXPECT_LT(advances, 5);
    for (int i = 0; i < 10; ++i) clock.advance_frame();
    EXPECT_EQ(scene_.idle, 1) << "resumed once";
    clock.set_instant(false);
}

TEST_F(EffectTest, ADelayedCarrierAfterTheStepResumedOnlyPlays) {
    // A step that starts a delayed carrier and an immediate one: the immediate one resumes, and the
    // next step has run (clearing same_time_effect) long before the delayed one starts.
    engine::Ability::push(record(-1, 0, nullptr));
    engine::Ability::push(record(-1, 0, nullptr));
    B_d::set_same_time_effect(false);
    effect_->make_delay(1.0, "buff", 100, 100, 2, true);
    effect_->make("buff", 100, 100, 2, true);
    frames(20);
    EXPECT_EQ(scene_.idle, 1);  // both recomputations ran and the stack is empty
    frames(100);
    EXPECT_EQ(scene_.idle, 1);
    EXPECT_EQ(ran_ids(), (std::vector<int>{-1, -1}));
}

TEST_F(EffectTest, ADelayedCarrierAloneResumesItsStep) {
    B_d::set_same_time_effect(false);
    effect_->make_delay(0.5, "buff", 100, 100, 2, true);
    frames(25);
    EXPECT_EQ(scene_.idle, 0);
    frames(21);
    EXPECT_EQ(scene_.idle, 1);
}

TEST_F(EffectTest, VariantsTakeTheirFramesSoundsAndLights) {
    struct Case {
        const char* name;
        double hue;
        int frames;
        const char* sound;
        bool jewel;
    };
    for (const Case c : {Case{"wlight", 0, 20, "kira", false}, Case{"wlight", 1.2, 25, "cip", false},
                         Case{"wlight", 0.5, 25, "cip", false}, Case{"cip", 0.5, 25, "cip", true},
                         Case{"card_break", 0, 20, "yaburu", false}, Case{"bakuha", 0, 20, "garasu", false}}) {
        auto jewel = B_d::gem_A[std::size_t(B_d::turn_owner())]->jewel_effect();
        jewel->set_alpha(0);
        app::S_d::set_sound_stock("");
        auto clip = effect_->make(c.name, 100, 100, 2, false, c.hue);
        EXPECT_EQ(clip->num_frames(), c.frames) << c.name << " " << c.hue;
        EXPECT_EQ(jewel->alpha() > 0, c.jewel) << c.name << " " << c.hue;
        frames(1);
        EXPECT_EQ(app::S_d::sound_stock(), c.sound) << c.name << " " << c.hue;
        EXPECT_DOUBLE_EQ(clip->scale_x(), 2);
        frames(40);
        EXPECT_EQ(effect_->playing(), 0);
    }
}

TEST_F(EffectTest, AnEffectWithoutFramesStillResumes) {
    B_d::set_same_time_effect(false);
    effect_->make("no_such_effect", 0, 0, 2, true);
    frames(2);
    EXPECT_EQ(scene_.idle, 1);
}

}  // namespace
}  // namespace engine_test
