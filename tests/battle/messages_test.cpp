// The message in the middle of the board, the mulligan counter, the side banners, the big
// letters of an action and the reconnecting marks.
#include "battle_fixture.hpp"

#include "battle/board.hpp"
#include "battle/motion.hpp"
#include "kit/Mozi.hpp"
#include "platform/utf8.hpp"

namespace {

using battle::B_d;
using battle_test::BuiltBoardTest;

// Reads the board's message back by picture name, so a test can say which picture is up without
// knowing how it was built. Messages go through B_d::message_change(), where -1 clears and a
// number already showing is normally ignored.
class MessageTest : public BuiltBoardTest {
protected:
    // The base set-up runs first, as it builds what the pictures are added to. Picture 5 is added
    // after the loop, which has already given that name a 400 px picture.
    void SetUp() override {
        BuiltBoardTest::SetUp();
        for (int n = 1; n <= 46; ++n) add_picture("message_" + std::to_string(n), 400, 60);
        add_picture("message_5", 800, 60);  // wider than the 300 px the middle takes
    }
    // Child 0 is the message picture; a replay message may add a player's name as child 1. An
    // empty layer gives null.
    std::shared_ptr<platform::DisplayObject> shown() {
        auto layer = battle::board::layer("battle_message");
        return layer->num_children() ? layer->child_ptr_at(0) : nullptr;
    }
    // Looks the texture's source up by pointer. An empty result means no picture is showing; "?"
    // means one is, but under no name the fixture registered.
    std::string shown_key() {
        auto image = std::dynamic_pointer_cast<platform::Image>(shown());
        if (!image || !image->texture()) return "";
        auto it = keys_.find(image->texture()->source().get());
        return it == keys_.end() ? "?" : it->second;
    }
};

TEST_F(MessageTest, TurnMessageBySideAndMode) {
    B_d::now_message = -1;
    B_d::message_change(0);
    EXPECT_EQ(shown_key(), "message_1");
    B_d::set_now_turn(1);
    // The turn has changed but the message number is still 0. Without this clear the next call
    // would count as a repeat and the old picture would stay.
    B_d::message_change(-1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(B_d::now_message, -1);
    B_d::message_change(0);
    EXPECT_EQ(shown_key(), "message_2");
    // Against the CPU the opponent's turn fades in once; against a peer it pulses.
    seconds(0.4);
    EXPECT_FALSE(battle::has_tweens(shown().get()));
    app::S_d::set_ai(false);
    B_d::message_change(-1);
    B_d::message_change(0);
    seconds(0.4);
    EXPECT_TRUE(battle::has_tweens(shown().get()));
    B_d::message_change(24);  // waiting for the peer on its turn: pulses
    seconds(0.4);
    EXPECT_TRUE(battle::has_tweens(shown().get()));
    B_d::set_now_turn(0);
    B_d::message_change(-1);
    B_d::message_change(24);
    seconds(0.4);
    EXPECT_FALSE(battle::has_tweens(shown().get()));
    app::S_d::set_tumemasu(true);
    B_d::message_change(-1);
    B_d::message_change(0);
    // It is seat 0's turn again, yet picture 46 replaces picture 1: this mode goes before the
    // side.
    EXPECT_EQ(shown_key(), "message_46");
}

TEST_F(MessageTest, RepeatsAreIgnoredAndWideMessagesFit) {
    B_d::message_change(8);
    auto first = shown();
    B_d::message_change(8);
    // The same object, not merely the same picture: the repeat built nothing new.
    EXPECT_EQ(shown(), first);
    B_d::message_change(5);
    // The 800 px picture is brought down to 300. At the usual 0.45 it would be 360 px wide, while
    // a 400 px one takes 180.
    EXPECT_NEAR(shown()->width(), 300, 1e-9);
    B_d::message_change(7, true);
    EXPECT_DOUBLE_EQ(shown()->scale_x(), 0);
    seconds(0.6);
    EXPECT_NEAR(shown()->scale_x(), 0.45, 1e-9);
}

TEST_F(MessageTest, ReplayShowsOnlyItsOwnMessages) {
    app::S_d::set_replay(true);
    B_d::set_replay_win(0);
    B_d::message_change(103);
    ASSERT_EQ(battle::board::layer("battle_message")->num_children(), 2);
    auto name = std::dynamic_pointer_cast<kit::Mozi>(battle::board::layer("battle_message")->child_ptr_at(1));
    ASSERT_TRUE(name);
    // "Alice" has five letters, two short of seven, so the name starts at 177 + 18 = 195.
    EXPECT_DOUBLE_EQ(name->x(), 177 + 9 * (7 - 5));  // "Alice"
    B_d::message_change(-1);
    B_d::message_change(5);
    // Neither the clear nor message 5 gets through in a replay, so the number is still 103.
    EXPECT_EQ(B_d::now_message, 103);
    B_d::set_now_turn(1);
    B_d::message_change(101);
    B_d::message_change(101);  // may repeat: drawn again at once
    EXPECT_DOUBLE_EQ(battle::board::layer("battle_message")->child_ptr_at(0)->alpha(), 1);
    B_d::message_change(105);
    B_d::message_change(106);
    EXPECT_EQ(B_d::now_message, 105);
}

TEST_F(MessageTest, MulliganCounter) {
    add_picture("message_marigan_3", 30, 30);
    add_picture("message_marigan_2", 30, 30);
    B_d::marigan_message(3);
    auto number = battle::board::image("message_marigan");
    ASSERT_TRUE(number);
    EXPECT_EQ(B_d::marigan_number, 3);
    EXPECT_EQ(number->parent(), battle::board::layer("back_ground").get());
    seconds(0.6);
    EXPECT_DOUBLE_EQ(number->scale_x(), 0.5);
    B_d::marigan_message(2);
    EXPECT_EQ(battle::board::image("message_marigan"), number);  // made once
    // Taking the counter down detaches the image but does not discard it, which is why the pointer
    // is still good to check.
    B_d::marigan_message(-1);
    EXPECT_EQ(number->parent(), nullptr);
    B_d::marigan_message(9);
    EXPECT_EQ(app::S_d::for_trace().back(), "B_d: no mulligan counter for 9");
}

TEST_F(MessageTest, SideBannerTimingBySide) {
    B_d::board_message(2, 1);
    auto banner = battle::board::mesh("board_message");
    EXPECT_EQ(banner->y(), 230);
    seconds(0.8);
    EXPECT_NEAR(banner->scale_y(), 1, 1e-9);
    seconds(1.1);
    EXPECT_DOUBLE_EQ(banner->alpha(), 1);
    // On the opponent's side the banner is open by 0.8 s, still solid at 1.9 s and gone by 2.35 s.
    // The player's own side, below, is already open after 0.3 s.
    seconds(0.45);
    EXPECT_DOUBLE_EQ(banner->alpha(), 0);
    B_d::board_message(1, 0);
    EXPECT_EQ(banner->y(), 500);
    seconds(0.3);
    EXPECT_NEAR(banner->scale_y(), 1, 1e-9);
    B_d::board_message(3, 0);
    EXPECT_EQ(app::S_d::for_trace().back(), "B_d: no side banner 3");
}

TEST_F(MessageTest, VoiceLettersFillTheirSlots) {
    // "Goblin Warrior !" in English takes 16 slots.
    const auto& cards = app::S_d::card_data();
    int monster7 = -1;
    // Counts code points, since a Japanese letter takes several bytes in UTF-8 and size() would
    // give far more than seven. If no row fits, -1 skips the check.
    for (std::size_t n = 0; n < cards.size(); ++n)
        if (cards[n].s(2) == "monster" && platform::count_code_points(cards[n].s(0)) == 7) monster7 = int(n);
    if (monster7 >= 0) {
        B_d::using_voice(0, monster7);
        seconds(2);
        int used = 0;
        for (int i = 0; i < 11; ++i)
            if (battle::board::image("voice_" + std::to_string(i))->texture() !=
                managers_["asset_manager_2"]->get_texture("voice_ジ"))
                ++used;
        // Seven letters, "を召喚！": all eleven slots.
        EXPECT_EQ(used, 11);
        EXPECT_DOUBLE_EQ(battle::board::image("voice_10")->alpha(), 0);
    }
    B_d::using_voice(1, -1);  // "フォースを発動！": eight letters, on the opponent's side
    seconds(0.4 + 0.1 * 7 + 0.01);
    EXPECT_DOUBLE_EQ(battle::board::image("voice_0")->y(), 360 - 130);
    // Letters stand 34 px apart, centred on 255. With eight, the first is 3.5 steps to the left:
    // 255 - 119 = 136.
    EXPECT_NEAR(battle::board::image("voice_0")->x(), 255 - 34 * 3.5, 1e-9);
}

TEST_F(MessageTest, EnglishVoiceUsesTheAtSignForApostrophes) {
    // The letter slots are made by init(), and English has more of them than the eleven above. The
    // old board goes first, then the language is set, then the board is made anew.
    B_d::total_sprite->dispose();
    app::S_d::set_english(true);
    B_d::init();
    ASSERT_TRUE(battle::board::image("voice_24"));
    for (const char* k : {"voice_@", "voice_s", "voice_ ", "voice_!", "voice_T", "voice_h", "voice_e", "voice_F",
                          "voice_o", "voice_r", "voice_c"})
        add_picture(k, 40, 60);
    auto& am = *managers_["asset_manager_2"];
    B_d::using_voice(0, -1);  // "The Force !"
    seconds(2);
    EXPECT_EQ(battle::board::image("voice_0")->texture(), am.get_texture("voice_T"));
    EXPECT_EQ(battle::board::image("voice_4")->texture(), am.get_texture("voice_F"));
    // "The Force !" is 11 characters, spaces included, and fills slots 0 to 10. Slot 11 is the
    // first unused one.
    EXPECT_EQ(battle::board::image("voice_11")->texture(), am.get_texture("voice_ジ"));
    // Each letter ends at 0.7 of its own picture's size on the slot's 77 px frame.
    EXPECT_NEAR(battle::board::image("voice_0")->width(), 40 * 0.7, 1e-9);

    // A copy, kept to put the shared table back. That can happen right after using_voice(), as the
    // letters are chosen during the call.
    const auto cards = app::S_d::card_data();
    auto named = cards;
    named[5].cells[4] = app::Cell{std::string("Kai's Oak")};
    app::S_d::set_card_data(named);
    B_d::using_voice(1, 5);
    app::S_d::set_card_data(cards);
    // The apostrophe of "Kai's" is at index 3, hence slot 3.
    EXPECT_EQ(battle::board::image("voice_3")->texture(), am.get_texture("voice_@"));
}

TEST_F(MessageTest, ReconnectingMarkBlinksUntilStopped) {
    B_d::disconnect(true);
    seconds(1);
    auto mark = battle::board::image("recconect_enemy");
    EXPECT_NEAR(mark->alpha(), 1, 1e-9);
    seconds(1);
    EXPECT_NEAR(mark->alpha(), 0, 1e-9);
    B_d::reconnect(true);
    // One more second would have brought a running blink back to full, so 0 here shows that it
    // stopped.
    seconds(1);
    EXPECT_DOUBLE_EQ(mark->alpha(), 0);
    EXPECT_DOUBLE_EQ(battle::board::image("recconect_you")->alpha(), 0);
}

}  // namespace
