// The digit and glyph renderers: positions, redraw skipping, signs, pops.
#include "kit/Big_number.hpp"
#include "kit/Center_number.hpp"
#include "kit/Mozi.hpp"
#include "kit/Right_number.hpp"
#include "kit/Slash_number.hpp"

#include "kit_fixture.hpp"

namespace {

class DigitTest : public kit_test::KitTest {
protected:
    // The extreme scale an object takes while the clock runs (sign -1: the largest, negated).
    double smallest_scale_over(platform::DisplayObject& o, double s, double sign = 1) {
        double least = sign * o.scale_x();
        for (int f = 0; f < int(s * 50 + 0.5); ++f) {
            frames(1);
            least = std::min(least, sign * o.scale_x());
        }
        return least;
    }

    void SetUp() override {
        KitTest::SetUp();
        for (const char* colour : {"white", "green", "blue", "red"}) {
            add_digits("asset_manager_1", std::string("number_") + colour + "_", 34, 40);
            add_digits("asset_manager_2", std::string("number_") + colour + "_", 34, 40);
            add_digits("asset_manager_2", std::string("number_big_") + colour + "_", 43, 54);
        }
        add_picture("asset_manager_1", "number_slash", 20, 40);
    }
};

using Xs = std::vector<double>;

TEST_F(DigitTest, RowsArePlacedAsTheirAlignmentSays) {
    auto r7 = std::make_shared<kit::Right_number>(7, "asset_manager_1");
    EXPECT_EQ(xs(*r7), (Xs{-34}));
    EXPECT_EQ(drawn(*r7)[0].y, -20);
    auto r123 = std::make_shared<kit::Right_number>(123, "asset_manager_1");
    EXPECT_EQ(xs(*r123), (Xs{-98, -66, -34}));
    EXPECT_EQ(drawn_keys(*r123), (std::vector<std::string>{"number_white_1", "number_white_2", "number_white_3"}));

    auto c = std::make_shared<kit::Center_number>(-5, "asset_manager_2");
    EXPECT_EQ(drawn_keys(*c), (std::vector<std::string>{"number_white_5", "number_white_minus"}));
    EXPECT_EQ(xs(*c), (Xs{-17, -32}));
    EXPECT_EQ(drawn(*c)[1].y, -22);
    EXPECT_EQ(c->number(), 5);
    // Three digits stay centred: W = 3 * 34 - 2 * 10 = 82.
    c->set_number(100, "green", false);
    EXPECT_EQ(xs(*c), (Xs{-41, -17, 7}));

    auto b = std::make_shared<kit::Big_number>(12);
    EXPECT_EQ(xs(*b), (Xs{-33, -10}));
    EXPECT_EQ(drawn(*b)[0].y, -27);
    ASSERT_EQ(b->r_length(), 2);
    EXPECT_EQ(b->image_p(0), -33);
    EXPECT_EQ(b->image_p(1), -10);
    EXPECT_NE(b->image_a(1), nullptr);
    EXPECT_EQ(b->image_a(2), nullptr);

    auto s = std::make_shared<kit::Slash_number>("asset_manager_1");
    EXPECT_EQ(s->num_quads(), 0u);  // nothing before the first set_number
    s->set_number(3, 10);
    EXPECT_EQ(drawn_keys(*s),
              (std::vector<std::string>{"number_white_3", "number_white_1", "number_white_0", "number_slash"}));
    EXPECT_EQ(xs(*s), (Xs{-67, 18, 47, -10}));
    auto narrow = std::make_shared<kit::Slash_number>("asset_manager_1", 25);
    narrow->set_number(3, 10);
    // -31.5 + 25 truncates toward zero.
    EXPECT_EQ(xs(*narrow), (Xs{-42, -6, 23, -10}));
}

TEST_F(DigitTest, RedrawsOnlyOnAChange) {
    auto r = std::make_shared<kit::Right_number>(-1, "asset_manager_1");
    EXPECT_EQ(r->num_quads(), 0u);  // -1 in white is what a new renderer remembers
    r->set_number(5);
    r->set_number(5, "green");
    EXPECT_EQ(r->n_color(), "green");
    EXPECT_EQ(drawn_keys(*r), (std::vector<std::string>{"number_green_5"}));

    // The big digits compare the number only: a new colour alone keeps the old picture and colour.
    auto b = std::make_shared<kit::Big_number>(12, "blue");
    b->set_number(12, "green");
    EXPECT_EQ(b->now_color(), "blue");
    EXPECT_EQ(drawn_keys(*b)[0], "number_big_blue_1");
    b->set_number(3, "green");
    EXPECT_EQ(b->now_color(), "green");
    EXPECT_EQ(b->r_length(), 1);

    auto s = std::make_shared<kit::Slash_number>("asset_manager_1");
    s->set_number(-1, -1);
    EXPECT_EQ(s->num_quads(), 0u);
}

TEST_F(DigitTest, CentredNumberPopsOnEveryRedrawAndOnlyThen) {
    auto c = std::make_shared<kit::Center_number>(4, "asset_manager_2");
    EXPECT_FALSE(c->popping());  // made without the pop
    c->set_number(5, "white");
    EXPECT_TRUE(c->popping());
    EXPECT_NEAR(smallest_scale_over(*c, 0.3), 0.8, 0.01);
    EXPECT_FALSE(c->popping());
    EXPECT_DOUBLE_EQ(c->scale_x(), 1);
    c->set_number(5, "white");
    EXPECT_FALSE(c->popping());  // same number, same colour: nothing at all
    c->set_number(5, "red");
    EXPECT_TRUE(c->popping());
    // A pop over a running pop starts again from the resting scale and ends there.
    seconds(0.1);
    c->set_number(6, "red");
    seconds(0.3);
    EXPECT_DOUBLE_EQ(c->scale_x(), 1);

    auto b = std::make_shared<kit::Big_number>(1);
    b->set_number(2, "white", true);
    EXPECT_NEAR(-smallest_scale_over(*b, 0.3, -1), 1.2, 0.01);
}

// On the instant clock of headless battles no one watches: the values stay readable, no digit is laid, and a row
// set again once someone watches shows its value.
TEST_F(DigitTest, UnwatchedRowsKeepTheirValuesAndLayNothing) {
    auto c = std::make_shared<kit::Center_number>(4, "asset_manager_2");
    auto b = std::make_shared<kit::Big_number>(12);
    auto r = std::make_shared<kit::Right_number>(7, "asset_manager_1");
    auto s = std::make_shared<kit::Slash_number>("asset_manager_1");
    clock().set_instant(true);
    c->set_number(-25, "red", true);
    b->set_number(3, "green", true);
    r->set_number(9, "blue");
    s->set_number(2, 5);
    EXPECT_EQ(c->number(), 25);
    EXPECT_EQ(b->number(), 3);
    EXPECT_EQ(b->now_color(), "green");
    EXPECT_EQ(r->number(), 9);
    EXPECT_EQ(r->n_color(), "blue");
    const std::vector<const platform::MeshBatch*> rows{c.get(), b.get(), r.get(), s.get()};
    for (const auto* row : rows) EXPECT_EQ(row->num_quads(), 0u);
    EXPECT_EQ(b->r_length(), 0) << "no digit of the old value is left to place";
    EXPECT_FALSE(c->popping());
    clock().set_instant(false);
    b->set_number(4, "green");
    EXPECT_EQ(drawn_keys(*b), (std::vector<std::string>{"number_big_green_4"}));
}

TEST_F(DigitTest, NegativeValuesWhereTheCallersNeverGiveThemStillReadAsNegative) {
    auto r = std::make_shared<kit::Right_number>(-42, "asset_manager_1");
    auto d = drawn(*r);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[2].key, "number_white_minus");
    EXPECT_LT(d[2].x, d[0].x);  // in front of the row, which still ends at 0
    EXPECT_EQ(d[1].x + 34, 0);

    auto b = std::make_shared<kit::Big_number>(-3);
    EXPECT_EQ(drawn_keys(*b), (std::vector<std::string>{"number_big_white_3", "number_big_white_minus"}));
    EXPECT_EQ(b->r_length(), 1);  // the sign is not a digit to bake

    auto s = std::make_shared<kit::Slash_number>("asset_manager_1");
    s->set_number(-2, 4);
    EXPECT_EQ(drawn_keys(*s)[1], "number_white_minus");

    // A set without a minus picture shows the magnitude alone instead of failing.
    add_digits("asset_manager_1", "number_grey_", 34, 40, false);
    auto g = std::make_shared<kit::Right_number>(-8, "asset_manager_1");
    g->set_number(-8, "grey");
    EXPECT_EQ(drawn_keys(*g), (std::vector<std::string>{"number_grey_8"}));
    // The lowest 32-bit number does not overflow its magnitude.
    auto low = std::make_shared<kit::Center_number>(INT32_MIN, "asset_manager_2");
    EXPECT_EQ(low->num_quads(), 11u);
    EXPECT_EQ(low->number(), INT32_MAX);
}

class MoziTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        add_picture("asset_manager_1", "mozi_A", 14, 20);
        add_picture("asset_manager_1", "mozi_B", 12, 20);
        add_picture("asset_manager_1", "mozi_*", 10, 20);
        add_picture("asset_manager_1", "mozi_あ", 22, 20);
        add_picture("asset_manager_1", "mozi_black_A", 16, 20);
        add_picture("asset_manager_1", "mozi_black_*", 11, 20);
    }
};

TEST_F(MoziTest, LaysGlyphsWithTheirSpacesAndFallback) {
    auto m = std::make_shared<kit::Mozi>("A B");
    auto d = drawn(*m);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].key, "mozi_A");
    EXPECT_EQ(d[0].x, 0);
    EXPECT_EQ(d[0].y, 1);
    EXPECT_EQ(d[1].key, "mozi_B");
    EXPECT_EQ(d[1].x, 12 + 6);

    auto j = std::make_shared<kit::Mozi>("あ\u3000Zあ");
    EXPECT_EQ(drawn_keys(*j), (std::vector<std::string>{"mozi_あ", "mozi_*", "mozi_あ"}));
    EXPECT_EQ(xs(*j), (std::vector<double>{0, 20 + 12, 20 + 12 + 8}));
}

TEST_F(MoziTest, PrefixCentringAndReset) {
    auto m = std::make_shared<kit::Mozi>("AQ", 1, true, "black_");
    EXPECT_EQ(drawn_keys(*m), (std::vector<std::string>{"mozi_black_A", "mozi_black_*"}));
    // Centred on the finished text: 14 + 11 wide, from y 1 to 21.
    EXPECT_DOUBLE_EQ(m->pivot_x(), 12.5);
    EXPECT_DOUBLE_EQ(m->pivot_y(), 11);
    // reset draws from the plain set and keeps the pivot.
    m->reset("B");
    EXPECT_EQ(drawn_keys(*m), (std::vector<std::string>{"mozi_B"}));
    EXPECT_DOUBLE_EQ(m->pivot_x(), 12.5);
    // Malformed bytes from a peer's name fall back to "*" and never stop the line.
    auto bad = std::make_shared<kit::Mozi>(std::string("A\xff") + "B");
    EXPECT_EQ(drawn_keys(*bad), (std::vector<std::string>{"mozi_A", "mozi_*", "mozi_B"}));
}

}  // namespace
