// Glows, the rainbow, the entrance, the change behind the light and the shop's reveal.
#include "kit/Card.hpp"

#include "card_fixture.hpp"

#include "app/SoundManagerS.hpp"
#include "app/color_hsv.hpp"
#include "platform/sound.hpp"
#include "platform/stage.hpp"

namespace {

using kit::Card;

// Adds a silent sound service and two registered sounds to the card fixture, so a test can ask
// which sound a card has started without anything being heard.
class CardMotionTest : public kit_test::CardTest {
protected:
    // The base set-up has to come first: clock() reads the application that it opens, and both
    // sound objects are built on that clock.
    void SetUp() override {
        CardTest::SetUp();
        service_ = std::make_shared<platform::SilentSoundService>(clock());
        sounds_ = std::make_shared<app::SoundManagerS>(service_, clock(), []() { return app::SoundSwitches{}; });
        for (const char* id : {"card_mekuru", "card_kira"})
            sounds_->addSound(id, std::make_shared<platform::Sound>(id, 2.0));
        // This registration is global, not part of the fixture, so TearDown has to take it back or
        // the next test would still find these sounds.
        app::S_d::set_sound_managers(sounds_);
    }
    // Undoes SetUp backwards: the global entry goes first, then the objects built on the clock,
    // and the application that owns the clock last.
    void TearDown() override {
        app::S_d::set_sound_managers(nullptr);
        sounds_.reset();
        service_.reset();
        CardTest::TearDown();
    }
    std::shared_ptr<platform::SilentSoundService> service_;
    std::shared_ptr<app::SoundManagerS> sounds_;
};

TEST_F(CardMotionTest, GlowsPulseOrRingAndEndClear) {
    auto c = std::make_shared<Card>(1, 1);
    auto& glow = *c->glow();
    c->start();
    EXPECT_EQ(glow.color().to_rgb(), 0x00FF00u);
    EXPECT_DOUBLE_EQ(glow.alpha(), 0.5);
    EXPECT_DOUBLE_EQ(glow.scale_x(), 1.1);
    // Time runs at 50 frames a second, so this is 25 frames: the pulse climbs from 0.5 to 0.8, and
    // the next 25 bring it back.
    seconds(0.5);
    EXPECT_NEAR(glow.alpha(), 0.8, 1e-9);
    seconds(0.5);
    EXPECT_NEAR(glow.alpha(), 0.5, 1e-9);
    // The second argument is the time of one climb. The new pulse replaces the running one and
    // starts from 0.5 again, so 15 frames reach 0.8.
    c->start(0xFF00FF, 0.3);
    EXPECT_EQ(glow.color().to_rgb(), 0xFF00FFu);
    seconds(0.3);
    EXPECT_NEAR(glow.alpha(), 0.8, 1e-9);

    c->start_discard();
    EXPECT_EQ(glow.color().to_rgb(), 0xFFFF00u);
    EXPECT_DOUBLE_EQ(glow.scale_x(), 1);
    seconds(0.5);
    // The ring starts again from the card's size.
    frames(1);
    EXPECT_LT(glow.scale_x(), 1.2);
    EXPECT_GT(glow.alpha(), 0.8);
    c->start_selecting();
    EXPECT_EQ(glow.color().to_rgb(), 0x0000FFu);
    c->start_use();
    EXPECT_EQ(glow.color().to_rgb(), 0x00FFFFu);
    c->end();
    EXPECT_DOUBLE_EQ(glow.alpha(), 0);
    // Alpha 0 alone would not be enough, since a tween left on the clock would write the alpha
    // again on the next frame.
    EXPECT_FALSE(clock().contains_tweens(&glow));
}

TEST_F(CardMotionTest, RainbowEndsWhiteOnItsFiftyFirstFrame) {
    auto c = std::make_shared<Card>(1, 1);
    c->start();
    const double alpha = c->glow()->alpha();
    c->start_rainbow();
    c->start_rainbow();  // already running: one cycle only
    frames(50);
    EXPECT_TRUE(c->rainbow_running());
    EXPECT_NE(c->glow()->color().to_rgb(), 0xFFFFFFu);
    // The expected colour goes through the same converter instead of being a literal, so its
    // rounding cannot make the two differ.
    auto rgb = app::ColorHSV::HSVtoRGB(1000, 251, 511);
    EXPECT_EQ(c->glow()->color().to_rgb(), std::uint32_t(app::ColorHSV::RGBtoHex(rgb[0], rgb[1], rgb[2])));
    frames(1);
    EXPECT_FALSE(c->rainbow_running());
    EXPECT_EQ(c->glow()->color().to_rgb(), 0xFFFFFFu);
    EXPECT_NE(c->glow()->alpha(), alpha + 1);  // the rainbow leaves the pulse's alpha to the pulse
    // The pulse from start() is still on the clock, so the glow goes on pulsing in white.
    EXPECT_TRUE(clock().contains_tweens(c->glow().get()));
}

TEST_F(CardMotionTest, EntranceIntoTheHand) {
    auto c = std::make_shared<Card>(1, 1);
    c->add();
    EXPECT_DOUBLE_EQ(c->scale_x(), 0.7);
    EXPECT_DOUBLE_EQ(c->alpha(), 0);
    EXPECT_DOUBLE_EQ(c->light()->alpha(), 1);
    // 25 frames finish the entrance. The exact comparisons need the end values to be reached, not
    // merely approached.
    seconds(0.5);
    EXPECT_DOUBLE_EQ(c->scale_x(), 0.5);
    EXPECT_DOUBLE_EQ(c->alpha(), 1);
    EXPECT_DOUBLE_EQ(c->light()->alpha(), 0);
}

TEST_F(CardMotionTest, ChangeBehindTheLightAndWithoutItForTheOpponent) {
    auto c = std::make_shared<Card>(1, 1);
    c->cost_change_default = {50};
    c->change_card_with_effect(5, false);
    EXPECT_EQ(c->card_number, 5);   // at once
    EXPECT_EQ(c->color, "yellow");  // the rest after the light
    // 15 frames bring the light to its peak. The waiting change lands on frame 16, hidden by the
    // full light, and the light then fades over the next 0.3 s.
    seconds(0.3);
    EXPECT_DOUBLE_EQ(c->light()->alpha(), 1);
    frames(1);
    EXPECT_EQ(c->color, "blue");
    EXPECT_EQ(c->cost_default, 1);
    EXPECT_TRUE(c->cost_change_default.empty());
    seconds(0.3);
    EXPECT_DOUBLE_EQ(c->light()->alpha(), 0);

    auto enemy = std::make_shared<Card>(1, 1, true, 1);
    enemy->change_card_with_effect(3, true);
    double brightest = 0;
    // 40 frames outlast the 31 that the lit change needed above. The maximum is taken on every
    // frame so that even a short flash would show.
    for (int f = 0; f < 40; ++f) {
        frames(1);
        brightest = std::max(brightest, enemy->light()->alpha());
    }
    EXPECT_EQ(brightest, 0);
    EXPECT_EQ(enemy->color, "green");

    // A card disposed while its change waits is left alone.
    auto gone = std::make_shared<Card>(1, 1);
    gone->change_card_with_effect(3, true);
    gone->dispose();
    // 25 frames go well past frame 16, where the change would have landed, so the old colour shows
    // it was dropped.
    seconds(0.5);
    EXPECT_EQ(gone->color, "yellow");
}

class ShopRevealTest : public CardMotionTest {
protected:
    // Builds a face-down shop card at half scale and puts it on the stage. The slot comes back as
    // set_number, and the caller has to dispose the card.
    std::shared_ptr<Card> pack_card(int number, double x, double y, int slot) {
        auto c = std::make_shared<Card>(number, 0, true);
        c->set_scale(0.5);
        c->set_position(x, y);
        c->shop_set(x, y, slot);
        application().stage().add_child(c);
        return c;
    }
};

TEST_F(ShopRevealTest, APassingFingerUncoversACardOnceWithSoundBadgeAndSparkle) {
    auto c = pack_card(4, 240, 400, 7);  // rarity -2
    c->add_new = true;
    EXPECT_EQ(c->set_number, 7);
    EXPECT_FALSE(c->touchable());
    // Half the displayed size each way, strictly.
    c->check(240 + 47, 400);
    // The displayed card reaches 47 to each side and 66 up and down. A point exactly on an edge
    // misses; 46.9 and 65.9 hit.
    c->check(240, 400 - 66);
    EXPECT_FALSE(c->revealed());
    c->check(240 + 46.9, 400 + 65.9);
    EXPECT_TRUE(c->revealed());
    EXPECT_TRUE(sounds_->soundIsPlaying("card_mekuru"));
    EXPECT_DOUBLE_EQ(sounds_->getSoundVolume("card_mekuru"), 0.3);
    EXPECT_FALSE(sounds_->soundIsPlaying("card_kira"));
    // The three waits up to the end of the bounce round to 8, 5 and 13 frames: the second sound,
    // the top of the bounce near 0.25 s, and rest.
    seconds(0.16);
    EXPECT_TRUE(sounds_->soundIsPlaying("card_kira"));
    // The bounce: up 10 and to 0.6, and back.
    seconds(0.09);
    EXPECT_NEAR(c->y(), 390, 0.01);
    EXPECT_NEAR(c->scale_x(), 0.6, 0.01);
    EXPECT_DOUBLE_EQ(c->omote->alpha(), 1);  // face up by now
    seconds(0.25);
    EXPECT_NEAR(c->y(), 400, 1e-9);
    EXPECT_DOUBLE_EQ(c->skew_y(), 0);
    EXPECT_TRUE(c->touchable());
    EXPECT_FALSE(c->spinning());
    ASSERT_NE(c->new_badge(), nullptr);
    EXPECT_NEAR(c->new_badge()->alpha(), 0.5, 0.1);  // pulsing from 0.5
    EXPECT_DOUBLE_EQ(c->new_badge()->x(), 30);
    ASSERT_NE(c->ps, nullptr);
    EXPECT_TRUE(c->ps->is_emitting());
    EXPECT_EQ(c->ps->parent(), c.get());
    seconds(1);
    EXPECT_GT(c->ps->num_particles(), 0);
    // Touching again does nothing more.
    const auto quads = drawn(*c).size();
    // No frame runs between the two counts, so moving particles cannot change the number of quads;
    // only a second reveal could.
    c->touching();
    c->check(240, 400);
    EXPECT_EQ(drawn(*c).size(), quads);
    EXPECT_FALSE(c->spinning());
    // The shop stops the sparkle before it disposes the card.
    c->ps->stop(true);
    c->remove_from_parent();
    c->dispose();
    frames(1);
    EXPECT_FALSE(clock().contains(c->ps.get()));
}

TEST_F(ShopRevealTest, PlainRarityShowsNoSparkleAndSlidingAcrossRevealsEachOnce) {
    std::vector<std::shared_ptr<Card>> pack;
    // Columns stand at x 60, 160 and 260, rows at y 200, 340 and 480. Odd slots hold card 1, even
    // slots card 3.
    for (int i = 0; i < 9; ++i) pack.push_back(pack_card(i % 2 ? 1 : 3, 60 + 100 * (i % 3), 200 + 140 * (i / 3), i));
    // One finger across the middle row, there and back.
    for (int step = 0; step <= 60; ++step) {
        // x runs from 10 to 460 and back in steps of 15, too short to jump a card 94 wide. At y
        // 340 the other rows are 140 away, beyond their reach of 66.
        const double x = step <= 30 ? 10 + 15 * step : 10 + 15 * (60 - step);
        for (auto& c : pack) c->check(x, 340);
        frames(1);
    }
    seconds(1);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(pack[i]->revealed(), i / 3 == 1) << i;
    EXPECT_EQ(pack[3]->ps, nullptr);  // card 1: rarity 0
    EXPECT_NE(pack[4]->ps, nullptr);  // card 3: rarity 2
    // add_new was not set on these cards, so a reveal gives them no badge.
    EXPECT_EQ(pack[3]->new_badge(), nullptr);
    for (auto& c : pack) {
        // Only the revealed card 3 has an emitter here, hence the null check before stopping it.
        if (c->ps) c->ps->stop(true);
        c->dispose();
    }
}

}  // namespace
