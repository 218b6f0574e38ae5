// A transfer's reply: the failures leave the save as it was; the account's data replaces the collection,
// currencies, rating, records and presents, empties the decks, and keeps this device's ID and name.
#include "shell/data_move.hpp"

#include "save_fixture.hpp"
#include "shell/save_setup.hpp"
#include "shell/server_keys.hpp"

#include "app/base645.hpp"

namespace {

using namespace shell;
using nlohmann::json;

// Ten fields separated by single spaces, with no space inside any list. In order they are the
// rate, card, money, apple, win_cpu and battle_rate, then two pairs that go unasserted, present_id
// and archive.
const char* k_summary = "1620 [0,2,1] 300 45 [5,2,0,0,0,0,0,0,0,0,0,0] [4,2] [1,0] [0,0] 77 [0,0,0,1,0]";

// The three letters put in front are not part of the summary: its first field still reads back as
// 1620, so the handler has to drop them after decrypting.
std::string zenbu(const std::string& summary) {
    return app::Base645::encrypt("xyz" + summary, scrambler_key());
}

class DataMove : public shell_test::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        write_first_save("AB12CD", "Moor", true);
        // These values differ from anything in the transfer. login and chara must survive it,
        // while the one present must be gone afterwards.
        app::S_d::save_data({{"login", 9}, {"present", json::parse("[[3,\"p\",5]]")}, {"chara", 4}});
    }
};

TEST_F(DataMove, TheAccountsDataReplacesTheLocalOneButNotTheIdAndName) {
    // The second argument picks the build's language; here it decides the name of the first deck.
    const MoveOutcome out = handle_data_move_reply({{"zenbu", zenbu(k_summary)}}, true);
    ASSERT_EQ(out.result, MoveResult::moved) << out.why;
    EXPECT_EQ(saved("rate"), 1620);
    EXPECT_EQ(saved("card"), json::parse("[0,2,1]"));
    EXPECT_EQ(saved("money"), 300);
    EXPECT_EQ(saved("apple"), 45);
    EXPECT_EQ(saved("win_cpu")[0], 5);
    EXPECT_EQ(saved("battle_rate"), json::parse("[4,2]"));
    EXPECT_EQ(saved("present_id"), 77);
    EXPECT_EQ(saved("archive")[3], 1);
    EXPECT_EQ(saved("present"), json::array());
    EXPECT_EQ(saved("present_stock"), json::array());
    const json deck = saved("deck");
    ASSERT_EQ(deck.size(), 8u);
    EXPECT_EQ(deck[0], json::parse(R"([2,[],"1st deck"])"));
    for (int i = 1; i < 8; ++i) EXPECT_EQ(deck[std::size_t(i)], json::parse(R"([-1,[],""])"));
    EXPECT_EQ(saved("id"), "AB12CD");
    EXPECT_EQ(saved("player_name"), "Moor");
    EXPECT_EQ(saved("login"), 9);
    EXPECT_EQ(saved("chara"), 4);
    // The Japanese build names the first deck in Japanese.
    ASSERT_EQ(handle_data_move_reply({{"zenbu", zenbu(k_summary)}}, false).result, MoveResult::moved);
    EXPECT_EQ(saved("deck")[0][2], "ファーストデッキ");
}

TEST_F(DataMove, RefusalsAndBrokenDataChangeNothing) {
    const std::string before = slots();
    // Both refusal flags come with a complete summary in the first two rows, so a flag must win
    // over good data. In the third, an empty not_match does not count and not_move decides. The
    // rest fail for no data at all, too few fields, an unclosed list, a rate or card entry that is
    // no number, a negative card count, and text that does not decrypt.
    const std::pair<app::ReplyVariables, MoveResult> cases[] = {
        {{{"not_match", "1"}, {"zenbu", zenbu(k_summary)}}, MoveResult::not_match},
        {{{"not_move", "1"}, {"zenbu", zenbu(k_summary)}}, MoveResult::not_move},
        {{{"not_match", ""}, {"not_move", "yes"}}, MoveResult::not_move},
        {{}, MoveResult::failed},
        {{{"zenbu", zenbu("1620 [0,2,1] 300")}}, MoveResult::failed},
        {{{"zenbu", zenbu("1620 [0,2 300 45 [5] [4,2] [1,0] [0,0] 77 [0]")}}, MoveResult::failed},
        {{{"zenbu", zenbu("abc [0,2,1] 300 45 [5] [4,2] [1,0] [0,0] 77 [0]")}}, MoveResult::failed},
        {{{"zenbu", zenbu("1620 [0,-2,1] 300 45 [5] [4,2] [1,0] [0,0] 77 [0]")}}, MoveResult::failed},
        {{{"zenbu", zenbu("1620 [0,\"a\",1] 300 45 [5] [4,2] [1,0] [0,0] 77 [0]")}}, MoveResult::failed},
        {{{"zenbu", "x"}}, MoveResult::failed},
    };
    for (const auto& [reply, result] : cases) {
        EXPECT_EQ(handle_data_move_reply(reply, true).result, result);
        // The save is not reset between cases, so one snapshot serves them all: a partial write by
        // any case would show here.
        EXPECT_EQ(slots(), before);
    }
}

TEST_F(DataMove, TheRequestCarriesTheIdAndPasswordScrambled) {
    // A fixed seed makes the scrambling repeatable. The field is checked by reading it back, not
    // by comparing the scrambled text itself.
    platform::SeededRandomSource random(1);
    const std::string field = data_move_field("QW12ER", "pass12", random);
    EXPECT_EQ(app::read_scrambled(field, scrambler_key(), scrambler_marker()), "QW12ER pass12");
}

}  // namespace
