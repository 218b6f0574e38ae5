// Standard buttons (label rules, dark state), menu tabs (highlight, badges) and the status line.
#include "kit/Menu_button.hpp"
#include "kit/New_button.hpp"
#include "kit/Pixels.hpp"
#include "kit/button_layout.hpp"

#include "kit_fixture.hpp"

#include "platform/stage.hpp"

namespace {

using kit::LabelPlace;
using Places = std::vector<LabelPlace>;

// The whole vector is compared, so the order of the places counts as well as their values: the "8
// JA gold" case lists w_with_gold first, "10 JA save" lists w_clear first. It needs no pictures
// and no fixture, because button_labels gets the language and the atlas name as arguments.
TEST(ButtonLabels, EveryRuleInOrder) {
    struct Case {
        const char* what;
        const char* label;
        const char* second;
        bool english;
        const char* atlas;
        Places places;
    };
    const char* m1 = "asset_manager_1";
    // The number in each name is the rule expected to answer. The same label can reach different
    // rules by language: w_gem_sentaku ends at rule 5 in English but at rule 9 in Japanese, and
    // w_save with w_clear at 7 or 10. The card atlas changes only the English scale of rule 11,
    // from 0.55 to 0.48.
    const Case cases[] = {
        {"1 EN gold", "w_with_gold", "w_buy", true, m1, {{"w_buy", 55, 48, 0.5}, {"w_with_gold", 55, 62, 0.5}}},
        {"1 EN crystal", "w_with_crystal", "", true, m1, {{"w_buy", 55, 48, 0.5}, {"w_with_crystal", 55, 62, 0.5}}},
        {"8 JA gold", "w_with_gold", "w_buy", false, m1, {{"w_with_gold", 55, 45, 0.45}, {"w_buy", 55, 62, 0.45}}},
        {"2 JA", "w_share_twitter", "", false, m1, {{"icon_twitter", 30, 55, 0.45}, {"w_share", 70, 55, 0.45}}},
        {"2 EN", "w_share_twitter", "", true, m1, {{"icon_twitter", 30, 55, 0.45}, {"w_share", 70, 55, 0.55}}},
        {"3 EN", "w_share_facebook", "", true, m1, {{"icon_facebook", 30, 55, 0.45}, {"w_share", 70, 55, 0.55}}},
        {"4 EN", "w_money_3", "", true, m1, {{"w_money_3", 55, 44, 0.63}, {"w_usd", 55, 70, 0.45}}},
        {"4 not JA", "w_money_3", "", false, m1, {{"w_money_3", 55, 52, 0.45}}},
        {"5 EN", "w_gem_sentaku", "", true, m1, {{"w_deck_choose", 55, 42, 0.5}, {"w_gem_sentaku", 55, 66, 0.5}}},
        {"6 EN", "w_deck_choose", "", true, m1, {{"w_deck_choose", 55, 42, 0.5}, {"w_deck1", 55, 66, 0.5}}},
        {"6 not JA", "w_deck_choose", "", false, m1, {{"w_deck_choose", 55, 52, 0.45}}},
        {"7 EN", "w_save", "w_clear", true, m1, {{"w_save", 55, 44, 0.5}, {"w_clear", 55, 66, 0.35}}},
        {"10 JA save", "w_save", "w_clear", false, m1, {{"w_clear", 55, 62, 0.3}, {"w_save", 55, 45, 0.45}}},
        {"8 EN other", "w_ok", "w_buy", true, m1, {{"w_ok", 55, 45, 0.6}, {"w_buy", 55, 62, 0.6}}},
        {"9 JA", "w_gem_sentaku", "", false, m1, {{"w_gem_sentaku", 55, 45, 0.45}, {"w_sentaku", 55, 62, 0.45}}},
        {"10 start", "w_replay", "w_start", false, m1, {{"w_start", 55, 62, 0.45}, {"w_replay", 55, 45, 0.45}}},
        {"10 EN start", "w_replay", "w_start", true, m1, {{"w_start", 55, 62, 0.45}, {"w_replay", 55, 45, 0.45}}},
        {"11 JA", "w_close", "", false, m1, {{"w_close", 55, 52, 0.45}}},
        {"11 JA card atlas", "w_close", "", false, "asset_manager_2", {{"w_close", 55, 52, 0.45}}},
        {"11 EN", "w_close", "", true, m1, {{"w_close", 55, 55, 0.55}}},
        {"11 EN card atlas", "w_close", "", true, "asset_manager_2", {{"w_close", 55, 55, 0.48}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::button_labels(c.label, c.second, c.english, c.atlas), c.places) << c.what;
}

// The picture sizes registered here are the inputs of the numbers expected below, so changing one
// means working those out again.
class ButtonTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Drawn at 0.8 this becomes 112 x 72, which is where the pivot (56, 36) and the left edge
        // at -56 come from.
        add_picture("asset_manager_1", "button", 140, 90);
        add_pictures("asset_manager_1", {"w_ok", "w_close", "w_change_ari", "w_change_nasi"}, 60, 20);
        for (const char* tab : {"battle", "option"}) {
            add_picture("asset_manager_1", std::string("icon_") + tab, 40, 40);
            // At the English scale of 0.65 the 80 wide label comes out 52 wide.
            add_picture("asset_manager_1", std::string("w_") + tab, 80, 24);
        }
        add_picture("asset_manager_1", "menu_button", 110, 100);
        add_picture("asset_manager_1", "menu_button_1", 110, 100);
        add_picture("asset_manager_1", "present_on", 30, 30);
        add_picture("asset_manager_1", "news_on", 30, 30);
    }
};

TEST_F(ButtonTest, ButtonIsCentredAndItsLabelSitsOnItsPoint) {
    auto b = std::make_shared<kit::New_button>("w_ok");
    EXPECT_DOUBLE_EQ(b->pivot_x(), 56);
    EXPECT_DOUBLE_EQ(b->pivot_y(), 36);
    auto d = drawn(*b);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].key, "button");
    EXPECT_NEAR(d[0].x, -56, 1e-4);
    EXPECT_NEAR(d[0].width, 112, 1e-4);
    // The label, 60 x 20 at 0.45, centred on (55, 52) in the button's space.
    EXPECT_EQ(d[1].key, "w_ok");
    // Centres are compared because the drawn position is the top-left corner. The label is 27 x 9,
    // so its corner lies at (-14.5, 11.5) and its centre at (-1, 16), measured from the button's
    // pivot.
    EXPECT_NEAR(d[1].x + d[1].width / 2, 55 - 56, 1e-4);
    EXPECT_NEAR(d[1].y + d[1].height / 2, 52 - 36, 1e-4);
    EXPECT_NEAR(d[1].width, 27, 1e-4);

    // The full key list shows that the new label replaces the old one instead of being drawn on
    // top of it.
    b->change("w_change_nasi");
    EXPECT_EQ(drawn_keys(*b), (std::vector<std::string>{"button", "w_change_nasi"}));
}

TEST_F(ButtonTest, DarkButtonIgnoresTouchesAndLooksGrey) {
    auto b = std::make_shared<kit::New_button>("w_close");
    // The pivot is the button's middle, so a touch at this same point lands on its centre.
    b->set_position(240, 400);
    application().stage().add_child(b);
    int touched = 0;
    // Counts each event it receives, whatever the phase. That is why the second half sends only a
    // began: the expected count is exactly 1.
    b->add_touch_listener([&](platform::TouchEvent&) { ++touched; });
    b->to_dark();
    application().stage().touch_began(1, {240, 400});
    application().stage().touch_ended(1, {240, 400});
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(drawn(*b)[0].color, platform::Color::rgb(0x999999));
    b->to_normal();
    application().stage().touch_began(2, {240, 400});
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(drawn(*b)[0].color, platform::Color::rgb(0xFFFFFF));
}

// Both fades last 0.2 s and start from the current state, so the alpha read right after change()
// is still the old one.
TEST_F(ButtonTest, TabHighlightFadesInWhenSelectedAndOutWhenLeft) {
    auto tab = std::make_shared<kit::Menu_button>("battle");
    EXPECT_EQ(drawn_keys(*tab), (std::vector<std::string>{"menu_button", "icon_battle", "w_battle"}));
    tab->change(true);
    EXPECT_DOUBLE_EQ(tab->highlight()->alpha(), 0);
    seconds(0.2);
    EXPECT_DOUBLE_EQ(tab->highlight()->alpha(), 1);
    // The highlight lies above the tab's background but below the icon and the label, so it never
    // covers them.
    EXPECT_EQ(drawn_keys(*tab), (std::vector<std::string>{"menu_button", "menu_button_1", "icon_battle", "w_battle"}));
    tab->change(false);
    EXPECT_DOUBLE_EQ(tab->highlight()->alpha(), 1);
    seconds(0.1);
    // Halfway through the 0.2 s fade; the tolerance absorbs the rounding of the summed frame
    // times.
    EXPECT_NEAR(tab->highlight()->alpha(), 0.5, 1e-9);
    seconds(0.1);
    EXPECT_DOUBLE_EQ(tab->highlight()->alpha(), 0);
    // Label scale by build.
    app::S_d::set_english(true);
    auto en = std::make_shared<kit::Menu_button>("battle");
    // Index 2 is the label only while the highlight is not drawn; on a selected tab it would be
    // the icon.
    EXPECT_NEAR(drawn(*en)[2].width, 80 * 0.65, 1e-4);
}

TEST_F(ButtonTest, OptionBadgesFollowTheSavedPresentsAndUnreadNews) {
    using nlohmann::json;
    struct Case {
        json present, news;
        bool present_on, news_on;
    };
    // One present is enough for its badge. A news entry counts as unread only when its sixth
    // element is true: false, 0 and a two-element entry show nothing, while one unread entry among
    // read ones is enough.
    const Case cases[] = {
        {json::array(), json::array(), false, false},
        {json::array({json::array({1, "gift", 5})}), json::array(), true, false},
        {json::array(), json::array({json::array({1, 2, 3, "t", "p", false}), json::array({2, 2, 3, "t", "p", true})}),
         false, true},
        {json::array(), json::array({json::array({1, 2, 3, "t", "p", 0})}), false, false},
        {nullptr, json::array({json::array({1, 2})}), false, false},  // absent or short: nothing to show
    };
    for (const auto& c : cases) {
        auto b = kit::option_badges(c.present, c.news);
        EXPECT_EQ(b.present, c.present_on) << c.present << c.news;
        EXPECT_EQ(b.news, c.news_on) << c.present << c.news;
    }
    // The tab reads the save: one unread news entry shows the news badge only.
    app::S_d::save_data({{"present", json::array()}, {"news", json::array({json::array({7, 1, 1, "t", "p", true})})}});
    // Built after the save is written, since its badges are checked straight after construction.
    auto tab = std::make_shared<kit::Menu_button>("option");
    EXPECT_FALSE(tab->present_on()->visible());
    EXPECT_TRUE(tab->news_on()->visible());
    tab->change(true);
    seconds(0.2);
    // The hidden present badge is left out of the list, and the news badge comes last, above the
    // icon and the label.
    EXPECT_EQ(drawn_keys(*tab),
              (std::vector<std::string>{"menu_button", "menu_button_1", "icon_option", "w_option", "news_on"}));
}

class PixelsTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        for (char c = 'a'; c <= 'z'; ++c) add_picture("asset_manager_1", std::string("pixel_") + c, 16, 16);
        // Two pixels wider than the "n" in the other atlas, so the drawn width alone tells which
        // atlas a letter came from.
        add_picture("asset_manager", "pixel_n", 18, 16);
    }
    // With top set, the letters come from asset_manager instead of asset_manager_1.
    std::shared_ptr<kit::Pixels> line(const std::string& text, bool top = false) {
        auto p = std::make_shared<kit::Pixels>(top, text);
        application().stage().add_child(p);
        return p;
    }
};

TEST_F(PixelsTest, LettersAreLaidOutHiddenAndHalfSize) {
    auto p = line("no w");
    // The blank makes no letter object, so index 2 is the "w". A letter advances 20: "o" stands at
    // 20, and "w" at 20 + 20 + 10 = 50.
    ASSERT_EQ(p->letters().size(), 3u);
    EXPECT_EQ(p->letters()[1]->x(), 20);
    EXPECT_EQ(p->letters()[2]->x(), 50);  // the blank advances 10
    EXPECT_DOUBLE_EQ(p->alpha(), 0);
    EXPECT_DOUBLE_EQ(p->scale_x(), 0.5);
    EXPECT_FALSE(p->touchable());
    auto title = line("n", true);
    // Drawing the letter by itself leaves out the half scale of its line, so the width reads 18
    // and not 9.
    EXPECT_EQ(drawn(*title->letters()[0])[0].width, 18);  // from the title atlas
}

TEST_F(PixelsTest, StartFadesInThenWavesEveryTwoSeconds) {
    // The last letter starts 12 x 0.2 = 2.4 s after the first, which is later than the 2 s period.
    auto p = line("abcdefghijklm");  // 13 letters: the last ones move while the next wave begins
    p->start();
    seconds(0.2);
    EXPECT_DOUBLE_EQ(p->alpha(), 1);
    EXPECT_TRUE(p->waving());
    // Each letter rises once every 2 s, 0.2 s after the one before it.
    std::vector<std::vector<int>> rises(13);
    // Remembers the previous frame, so a rise is recorded once, on the frame where the letter
    // passes above -5, and not on each frame it stays up.
    std::vector<bool> up(13, false);
    // Seven seconds at 50 frames a second, enough for the last letter to begin its third rise,
    // about 2.4 + 4 s after the first letter's first.
    for (int f = 0; f < 7 * 50; ++f) {
        frames(1);
        for (int k = 0; k < 13; ++k) {
            bool now_up = p->letters()[k]->y() < -5;
            if (now_up && !up[k]) rises[k].push_back(f);
            up[k] = now_up;
        }
    }
    for (int k = 0; k < 13; ++k) {
        // Must stop the test on failure, as the next line reads the first rise. Letter 0 is
        // checked first, which also covers rises[0][0] for the others.
        ASSERT_GE(rises[k].size(), 3u) << "letter " << k;
        // 0.2 s is 10 frames, so letter 12 follows letter 0 by 120; the 2 s period below is 100
        // frames.
        EXPECT_EQ(rises[k][0] - rises[0][0], 10 * k) << "letter " << k;
        for (std::size_t i = 1; i < rises[k].size(); ++i) EXPECT_EQ(rises[k][i] - rises[k][i - 1], 100) << k;
    }
}

TEST_F(PixelsTest, StopPutsLettersBackAndFadesOutEvenWhenNeverStarted) {
    auto p = line("abc");
    p->start();
    seconds(0.2 + 0.3);  // mid-wave
    EXPECT_LT(p->letters()[1]->y(), 0);
    p->stop();
    // No frame has run since stop(), so the letters return at once while only the alpha fades.
    for (auto& l : p->letters()) EXPECT_DOUBLE_EQ(l->y(), 0);
    EXPECT_FALSE(p->waving());
    seconds(0.3);
    EXPECT_DOUBLE_EQ(p->alpha(), 0);
    // Longer than one 2 s period, so a wave left running would have moved the letters again.
    seconds(3);
    for (auto& l : p->letters()) EXPECT_DOUBLE_EQ(l->y(), 0);

    auto never = line("ab");
    never->stop();
    seconds(0.3);
    EXPECT_DOUBLE_EQ(never->alpha(), 0);
    // Unlike start(), add() shows the line at full alpha at once and sets off no wave, which the
    // 2.5 s wait confirms.
    never->add();
    EXPECT_DOUBLE_EQ(never->alpha(), 1);
    seconds(2.5);
    for (auto& l : never->letters()) EXPECT_DOUBLE_EQ(l->y(), 0);
}

}  // namespace
