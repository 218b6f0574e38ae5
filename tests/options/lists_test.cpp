// The present and news lists: accepting a present, the badges of the option tab, reading news.
#include "tests/options/options_fixture.hpp"

namespace options_test {
namespace {

class OptionsLists : public OptionsTest {
protected:
    void three_presents() {
        // The third value of a present is what accepting it adds to apple, so from 100 the balance
        // is 125 after the middle one, 165 after the last and 175 after the first.
        S_d::save_data(
            {{"present", json::parse(R"([[7, "First", 10], [6, "Middle", 25], [5, "Last", 40]])")}, {"apple", 100}});
    }
};

TEST_F(OptionsLists, AcceptingTheMiddlePresentCreditsItOnceAndMovesTheRowBelowUp) {
    three_presents();
    build();
    EXPECT_TRUE(tabs()[3]->present_on()->visible());
    tap("present");
    ASSERT_EQ(scene().scroll_A.size(), 3u);
    // Kept before the accept, because the row's later place is measured against it.
    const double below = scene().scroll_A[2]->y();
    auto* accept = find("uketoru_1");
    ASSERT_NE(accept, nullptr);
    // A bare touch and not tap: it runs two frames, while tap would run 35 more and the row would
    // be gone before the second touch below.
    touch_at(centre_of(*accept));
    EXPECT_EQ(S_d::load_data("apple"), json(125));
    EXPECT_EQ(S_d::load_data("present"), json::parse(R"([[7, "First", 10], [5, "Last", 40]])"));
    EXPECT_EQ(scene().number_apple->number(), 125);
    EXPECT_EQ(S_d::sound_stock(), "present");
    EXPECT_TRUE(tabs()[3]->present_on()->visible()) << "presents remain";
    // A second tap while the row goes: the lock holds it off.
    touch_at(centre_of(*accept));
    seconds(0.6);
    EXPECT_EQ(S_d::load_data("apple"), json(125)) << "credited once";
    EXPECT_FALSE(S_d::exe());
    ASSERT_EQ(scene().scroll_A.size(), 2u);
    // Rows stand 120 apart, so the third row has moved into the gap of the accepted one.
    EXPECT_DOUBLE_EQ(scene().scroll_A[1]->y(), below - 120);
    EXPECT_EQ(scene().scroll_button_A[1]->name(), "uketoru_1") << "the moved row's button took the row's number";
    // The moved row's button accepts its own present.
    tap("uketoru_1");
    EXPECT_EQ(S_d::load_data("apple"), json(165));
    tap("uketoru_0");
    EXPECT_EQ(S_d::load_data("apple"), json(175));
    EXPECT_TRUE(S_d::load_data("present")->empty());
    EXPECT_FALSE(tabs()[3]->present_on()->visible()) << "the badge goes with the last present";
    EXPECT_FALSE(scene().s_o_button("present")->dark()) << "the entry stays usable until the window closes";
    tap("close_present");
    EXPECT_TRUE(scene().s_o_button("present")->dark());
    EXPECT_EQ(scene().scroll_container, nullptr);
}

TEST_F(OptionsLists, OpeningUnreadNewsClearsItsMarkAtOnceEvenWhenThePictureFails) {
    // The sixth value of an entry is its unread mark. Both start unread, so the option tab's badge
    // must outlast the first reading and go with the second.
    S_d::save_data({{"news", json::parse(R"([[4, 4, 8, "Season", "news/none", true],
                                             [3, 4, 1, "Welcome", "news/none", true]])")}});
    build();  // the hub's server address answers nothing
    EXPECT_TRUE(tabs()[3]->news_on()->visible());
    tap("news");
    ASSERT_NE(find("new", scene().scroll_A[0].get()), nullptr);
    auto* details = find("syosai_0");
    // A bare touch again, so that the saved mark and the connecting line are checked before the
    // failed load has ended.
    touch_at(centre_of(*details));
    EXPECT_EQ(scene().mode, "syosai");
    EXPECT_EQ((*S_d::load_data("news"))[0][5], json(false)) << "saved before the picture comes";
    EXPECT_EQ((*S_d::load_data("news"))[1][5], json(true));
    EXPECT_TRUE(tabs()[3]->news_on()->visible()) << "one entry is still unread";
    // Two frames in, the line may not show yet, so a tween waiting on it counts as well.
    EXPECT_TRUE(hub().line->alpha() > 0 || kit::juggler().contains_tweens(hub().line.get())) << "now connecting";
    // The failure comes in real time from the network, so the wait is for the lock to open and not
    // for a number of frames.
    ASSERT_TRUE(frames_until([&] { return !S_d::exe(); })) << "the failed load ends";
    EXPECT_FALSE(scene().load_ok);
    EXPECT_NE(find("t_cannot_connect"), nullptr);
    EXPECT_NE(find("t_cannot_connect_1"), nullptr);
    tap("close_syosai");
    EXPECT_EQ(scene().mode, "news");
    EXPECT_EQ(find("new", scene().scroll_A[0].get()), nullptr);
    tap("syosai_1");
    ASSERT_TRUE(frames_until([&] { return !S_d::exe(); }));
    EXPECT_FALSE(tabs()[3]->news_on()->visible()) << "no entry is unread";
    tap("close_syosai");
    tap("close_news");
    EXPECT_EQ(scene().mode, "top");
}

TEST_F(OptionsLists, DamagedSavedEntriesStillMakeReadableRows) {
    // Present 1 is a bare text and present 2 lacks its third value; news 0 is a bare number and
    // news 1 has a number where the title belongs. Each must still get its row.
    S_d::save_data({{"present", json::parse(R"([[1, "Fine", 5], "broken", [2, 3]])")},
                    {"news", json::parse(R"([7, [1, "x", null, 5, "p", true]])")}});
    build();
    tap("present");
    EXPECT_EQ(scene().scroll_A.size(), 3u);
    tap("uketoru_1");
    EXPECT_EQ(S_d::load_data("apple"), json(0)) << "an entry without crystals adds nothing";
    tap("close_present");
    tap("news");
    EXPECT_EQ(scene().scroll_A.size(), 2u);
    tap("syosai_0");
    ASSERT_TRUE(frames_until([&] { return !S_d::exe(); })) << "an entry that is no list opens nothing";
    EXPECT_EQ(scene().mode, "news");
}

}  // namespace
}  // namespace options_test
