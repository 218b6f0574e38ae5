// Every field of a peer message is checked before anything acts on it.
#include <gtest/gtest.h>

#include "app/codecs.hpp"
#include "shell/peer_message.hpp"
#include "tests/collection/card_rows.hpp"

namespace shell_test {
namespace {

using nlohmann::json;
using shell::online::check_peer_message;
using shell::online::PeerContext;

class PeerMessageTest : public ::testing::Test {
protected:
    PeerMessageTest() {
        std::vector<collection_test::CardSpec> specs(30);
        specs[20].colour = "blue";
        specs[21].colour = "green";
        specs[22].rarity = -1;  // never sold, never listed
        cards_ = collection_test::card_table(specs);
        gems_ = collection_test::gem_table();
        ctx_.room_id = "12";
        ctx_.card_data = &cards_;
        ctx_.gem_data = &gems_;
    }
    // 25 red cards, two of each of the first twelve and one more.
    std::string deck(std::vector<int> extra = {}) const {
        std::vector<int> counts(cards_.size(), 0);
        for (int i = 0; i < 12; ++i) counts[std::size_t(i)] = 2;
        counts[12] = 1;
        for (std::size_t i = 0; i + 1 < extra.size(); i += 2) counts[std::size_t(extra[i])] = extra[i + 1];
        return app::deck_to_string(counts);
    }
    json ready() const {
        return {{"type", "game_ready"}, {"player", 1},   {"seed", 4321},
                {"device", "desktop"},  {"gem", 2},      {"chara", 3},
                {"name", "ルーク"},     {"rate", 1532},  {"player_id", "PEER01"},
                {"battle_times", 4},    {"deck", deck()}};
    }
    std::string why(const json& m, const std::string& sender = "PEER01", const std::string& room = "12") const {
        const auto c = check_peer_message(m, sender, room, ctx_);
        return c.ok ? "" : c.why.empty() ? "?" : c.why;
    }
    app::Table cards_, gems_;
    PeerContext ctx_;
};

TEST_F(PeerMessageTest, TheHandShakeProfileIsCheckedFieldByField) {
    EXPECT_EQ(why(ready()), "");
    auto with = [&](const char* field, json value) {
        json m = ready();
        if (value.is_discarded())
            m.erase(field);
        else
            m[field] = value;
        return why(m);
    };
    const json gone = json(json::value_t::discarded);
    struct Case {
        const char* field;
        json value;
    };
    for (const Case& c : {Case{"player", 2},        Case{"player", -1},       Case{"player", "1"},
                          Case{"player", 0.5},      Case{"seed", 10000},      Case{"seed", -1},
                          Case{"seed", gone},       Case{"gem", 5},           Case{"gem", -1},
                          Case{"chara", 13},        Case{"chara", 2.5},       Case{"name", ""},
                          Case{"name", "abcdefgh"}, Case{"name", "a\nb"},     Case{"name", 7},
                          Case{"rate", "1500"},     Case{"rate", -3},         Case{"player_id", "OTHER1"},
                          Case{"player_id", gone},  Case{"battle_times", -1}, Case{"device", std::string(41, 'x')},
                          Case{"deck", 5},          Case{"deck", gone}})
        EXPECT_NE(with(c.field, c.value), "") << c.field << " = " << c.value.dump();
    // Kinds that mean the same number pass.
    EXPECT_EQ(with("seed", 4321.0), "");
    EXPECT_EQ(with("name", "ルーク七文字です"), "name of 8 characters");

    // The deck against the table and the rules.
    for (const std::vector<int>& bad : {std::vector<int>{12, 2},                        // 26 cards
                                        std::vector<int>{0, 3, 12, 0},                  // three copies
                                        std::vector<int>{12, 0, 22, 1},                 // a card never listed
                                        std::vector<int>{12, 0, 20, 1},                 // a blue card, fine alone...
                                        std::vector<int>{11, 1, 20, 1, 21, 1, 12, 0}})  // ...three colours are not
    {
        json m = ready();
        m["deck"] = deck(bad);
        const bool blue_alone = bad == std::vector<int>{12, 0, 20, 1};
        EXPECT_EQ(why(m).empty(), blue_alone) << m["deck"];
    }
    json m = ready();
    m["gem"] = 1;  // a sapphire deck of red cards is fine: only soul cards follow the jewel
    EXPECT_EQ(why(m), "");
    m["type"] = "game_ready_return";
    m.erase("player");
    m.erase("seed");
    EXPECT_EQ(why(m), "");
}

TEST_F(PeerMessageTest, RoomSenderAndType) {
    EXPECT_NE(why(json::array({1})), "");
    EXPECT_NE(why({{"type", "hello"}}), "");
    EXPECT_NE(why({{"type", 3}}), "");
    EXPECT_EQ(why({{"type", "exist_check"}}), "");
    EXPECT_NE(why({{"type", "exist_check"}}, "PEER01", "13"), "");
    ctx_.peer_id = "PEER01";
    EXPECT_EQ(why({{"type", "surrender"}}), "");
    // A third user in the room after the opponent dropped speaks for nobody.
    EXPECT_NE(why({{"type", "surrender"}}, "STRANG"), "");
}

TEST_F(PeerMessageTest, BattleMessages) {
    struct Case {
        json m;
        bool ok;
    };
    const json r = json::array({1, 0, 5, 0, 1});
    const std::vector<Case> cases = {
        {{{"type", "marigan"}, {"array", json::array({1, 2, 3})}}, true},
        {{{"type", "marigan"}, {"array", json::array()}}, true},
        {{{"type", "marigan"}, {"array", json::array({1, 2, 3, 4})}}, false},
        {{{"type", "marigan"}, {"array", json::array({30})}}, false},
        {{{"type", "marigan"}, {"array", nullptr}}, false},
        {{{"type", "emotion"}, {"num", 4}}, true},
        {{{"type", "emotion"}, {"num", 5}}, false},
        {{{"type", "resend"}, {"from", 7}}, true},
        {{{"type", "resend"}, {"from", -7}}, false},
        // The whole log while it is short: the two lists (a null while one is unknown), then records.
        {{{"type", "execution"}, {"length", 3}, {"phase", json::array({nullptr, json::array({4}), r})}, {"time", 120}},
         true},
        {{{"type", "execution"}, {"length", 2}, {"phase", json::array({json::array(), json::array()})}}, true},
        {{{"type", "execution"},
          {"length", 3},
          {"phase", json::array({json::array(), json::array(), r})},
          {"time", 5001}},
         false},
        {{{"type", "execution"}, {"length", 3}, {"phase", json::array({json::array(), r})}}, false},
        {{{"type", "execution"}, {"length", 9}, {"phase", json::array({r, r, r, r, r})}}, true},
        {{{"type", "execution"}, {"length", 9}, {"phase", json::array({r, r, r, r})}}, false},
        {{{"type", "execution"}, {"length", 9}, {"phase", json::array({r, r, r, r, json::array({1, 2, 5, 0, 1})})}},
         false},
        {{{"type", "execution"}, {"length", 9}, {"phase", json::array({r, r, r, r, json::array({77, 0, 0, 0, 0})})}},
         false},
        {{{"type", "execution"}, {"length", 9}, {"phase", json::array({r, r, r, r, nullptr})}}, false},
        // Length 6: the tail's first entry is seat 1's list, not a record.
        {{{"type", "execution"}, {"length", 6}, {"phase", json::array({json::array({3}), r, r, r, r})}}, true},
        {{{"type", "execution"}, {"length", 0}, {"phase", json::array()}}, false},
        {{{"type", "execution"}, {"length", 10001}, {"phase", json::array({r, r, r, r, r})}}, false},
        {{{"type", "execution"}, {"length", 3}, {"phase", "[]"}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(why(c.m).empty(), c.ok) << c.m.dump() << ": " << why(c.m);
}

// A battle message names the battle it was made for by its seed: one made for another battle (an
// earlier match of the same two players, sent late into this one's room) is told apart from a broken
// one, so that it is dropped without ending this battle. Without a seed it counts as this battle's.
TEST_F(PeerMessageTest, ABattleMessageOfAnotherBattleIsStaleNotBroken) {
    ctx_.peer_id = "PEER01";
    ctx_.battle_seed = 4321;
    const json record = json::array({json::array(), json::array(), json::array({2, 0, 0, 0, 0})});
    struct Case {
        json message;
        bool ok, stale;
    };
    const json exec = {{"type", "execution"}, {"length", 3}, {"phase", record}, {"time", 0}};
    auto with_seed = [](json m, json seed) {
        m["seed"] = seed;
        return m;
    };
    const json list = {{"type", "marigan"}, {"array", json::array({3})}};
    for (const Case& c :
         {Case{exec, true, false}, Case{with_seed(exec, 4321), true, false}, Case{with_seed(exec, 1234), false, true},
          Case{with_seed(list, 1234), false, true}, Case{with_seed({{"type", "surrender"}}, 1), false, true},
          Case{with_seed(exec, 12345), false, false}, Case{with_seed(exec, "4321"), false, false},
          // The hand-shake's seed is the battle's own, not a tag.
          Case{with_seed(ready(), 1234), true, false}}) {
        const auto check = check_peer_message(c.message, "PEER01", "12", ctx_);
        EXPECT_EQ(check.ok, c.ok) << c.message.dump() << ": " << check.why;
        EXPECT_EQ(check.stale, c.stale) << c.message.dump();
    }
}

}  // namespace
}  // namespace shell_test
