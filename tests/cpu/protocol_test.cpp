// The messages: place records and requests read strictly, and the host's replies with their tags.
#include "tests/cpu/cpu_fixture.hpp"

#include "cpu/host.hpp"

namespace cpu_test {
namespace {

using nlohmann::json;

json empty_record() {
    // A record is positional and has 16 entries. Counted from 0, entry 2 is the damage, 3 the
    // skills, 8 the piece id and 13 last_buff; an optional 17th entry carries the attack verdict.
    return json::parse("[0, 0, 0, [], 0, 0, 0, false, -1, -1, true, false, [0, 0], [0, 0], 0, 0]");
}
json hero_record() {
    return json::parse("[0, 30, 0, [], 0, 0, 0, false, -100, -100, false, false, [0, 0], [0, 0], 0, 0]");
}

json field_json() {
    // Three cells come first and the player last, matching place 3 on the board.
    json side = json::array({empty_record(), empty_record(), empty_record(), hero_record()});
    return json::array({side, side, json::array({0, 0}), json::array({0, 0})});
}

json other_json() {
    return json::parse("[[3, 3], [0, 0], [0, 0], [20, 20], [2, 2], 3, [0, 1], [14, 15], [true, true], [0, 1], false]");
}

// An action request (or a target request with the pending effect) with an empty board.
json request(int kind, json tag = nullptr) {
    json m = json::array({kind, field_json(), other_json(), false, json::array(), json::array(),
                          json::parse("[[1, 2], [3]]"), json::array()});
    // The pending effect goes in before the tag, so a tag sits at index 8 in an action request and
    // at index 9 in a target request. Appending them the other way round would shift both.
    if (kind == 2) m.push_back(json::array({999, 1}));  // an ability without candidates
    if (!tag.is_null()) m.push_back(tag);
    return m;
}

json setup(int seat, int battle) {
    // One skill row and one card row are enough for a set-up to be accepted. The battle number at
    // the end is what the first number of a request's tag is compared with.
    json skills = json::array({json::array({"none", 0, 0, 0, "", 0, 0, 0, 0, 0})});
    json cards = json::array({json::array({"card", "grey", "monster", 1, "Card", 0, json::array(), 1, 1, 0})});
    return json::array({0, seat, 2, skills, cards, battle});
}

TEST(PlaceRecordTest, RoundTripAndRefusals) {
    const json monster = json::parse("[0, 0, 1, [2, 10], 1, 0, 2, true, 17, 40, false, false, [1, 1], [2, 0], 3, 4]");
    auto p = cpu::read_place(monster);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->damage, 1);
    EXPECT_TRUE(p->skill.has(10));
    EXPECT_EQ(p->piece, 17);
    EXPECT_EQ(p->last_buff, (std::array<int, 2>{2, 0}));
    EXPECT_EQ(cpu::place_to_json(*p), monster);
    // A record of 16 entries leaves attack_allowed true and is written back with 16. The 17th
    // entry is written for a false verdict, so a refusal survives the round trip.
    EXPECT_TRUE(p->attack_allowed) << "not told: the model decides";
    for (bool verdict : {true, false}) {
        json told = monster;
        told.push_back(verdict);
        auto q = cpu::read_place(told);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->attack_allowed, verdict);
        if (!verdict) EXPECT_EQ(cpu::place_to_json(*q), told);
    }
    // Each record breaks one rule: a verdict that is not a boolean, 18 entries, 15 entries, text
    // for a number, a negative skill, a pair with one number, a fraction, and an object in place
    // of the array.
    for (const char* bad : {"[0, 0, 0, [], 0, 0, 0, false, -1, -1, true, false, [0, 0], [0, 0], 0, 0, \"x\"]",
                            "[0, 0, 0, [], 0, 0, 0, false, -1, -1, true, false, [0, 0], [0, 0], 0, 0, true, true]",
                            "[0, 0, 0, [], 0, 0, 0, false, -1, -1, true, false, [0, 0], [0, 0], 0]",
                            "[0, 0, \"x\", [], 0, 0, 0, false, -1, -1, true, false, [0, 0], [0, 0], 0, 0]",
                            "[0, 0, 0, [-3], 0, 0, 0, false, -1, -1, true, false, [0, 0], [0, 0], 0, 0]",
                            "[0, 0, 0, [], 0, 0, 0, false, -1, -1, true, false, [0], [0, 0], 0, 0]",
                            "[0, 0, 1.5, [], 0, 0, 0, false, -1, -1, true, false, [0, 0], [0, 0], 0, 0]", "{}"}) {
        // A new string for each record, so a reason left by the one before cannot satisfy the
        // check.
        std::string why;
        EXPECT_FALSE(cpu::read_place(json::parse(bad), &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

TEST(RequestTest, ReadsTheSnapshot) {
    json m = request(2);
    m[4] = json::parse("[[1, 0], [0, 3]]");
    // A spell with null has no target to choose and reads as untargeted; a list of seat and place
    // pairs makes it targeted.
    m[5] = json::parse(R"([[12, "monster", 2, 40], [13, "spell", 3, 301, null], [14, "spell", 1, 302, [[0, 1]]]])");
    // The same row twice must give two entries, because repeated rows are kept.
    m[7] = json::parse("[[40, 2, 0], [40, 2, 0]]");
    std::string why;
    auto r = cpu::read_request(m, &why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->kind, cpu::RequestKind::target);
    EXPECT_EQ(r->now_turn, 3);
    EXPECT_EQ(r->static_mana, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(r->gem_enable.size(), 2u);
    ASSERT_EQ(r->hand_enable.size(), 3u);
    EXPECT_TRUE(r->hand_enable[0].monster);
    EXPECT_FALSE(r->hand_enable[1].targeted);
    EXPECT_TRUE(r->hand_enable[2].targeted);
    EXPECT_EQ(r->hand_enable[2].targets, (std::vector<cpu::Target>{{0, 1}}));
    EXPECT_EQ(r->hand[0], (std::vector<int>{1, 2}));
    EXPECT_EQ(r->monster_cost.size(), 2u);
    EXPECT_EQ(r->now_effect, (std::array<int, 2>{999, 1}));
}

TEST(RequestTest, RefusesAnythingOfTheWrongShape) {
    auto with = [](std::size_t index, json value) {
        // Starting from a valid request and replacing one part ties each refusal to that part. The
        // bounds show in the rows for index 4: seat 2 and place 4 are just out of range.
        json m = request(1);
        m[index] = std::move(value);
        return m;
    };
    const std::vector<json> bad{
        json::array({1, field_json()}),
        with(1, json::array()),
        with(2, json::parse("[[3, 3]]")),
        with(3, "yes"),
        with(4, json::parse("[[2, 0]]")),
        with(4, json::parse("[[0, 4]]")),
        with(5, json::parse(R"([[12, "trap", 2, 40]])")),
        with(5, json::parse(R"([[12, "spell", 2, 40, [[0]]]])")),
        with(6, json::parse("[[1]]")),
        with(7, json::parse("[[1, 2]]")),
        json::array({3}),
        [] {
            json m = request(2);
            // Index 8 holds the pending effect, so this is a target request without one.
            m.erase(m.begin() + 8);
            return m;
        }(),
        json::parse("{}"),
    };
    for (const auto& m : bad) {
        std::string why;
        EXPECT_FALSE(cpu::read_request(m, &why)) << m.dump().substr(0, 200);
        EXPECT_FALSE(why.empty());
    }
}

TEST(HostTest, AnswersEveryRequestWithItsTag) {
    cpu::Host host;
    // A set-up is stored and gets no reply.
    EXPECT_FALSE(host.receive(setup(1, 7)));
    EXPECT_TRUE(host.has_setup());
    auto reply = host.receive(request(1, json::array({7, 1})));
    ASSERT_TRUE(reply);
    EXPECT_EQ(cpu::reply_to_json(*reply), json::parse("[2, 0, 0, 0, 0, [7, 1]]"));
    reply = host.receive(request(2, json::array({7, 2})));
    ASSERT_TRUE(reply);
    // The second number is the seat from the set-up, and -1 says that no target was chosen.
    EXPECT_EQ(cpu::reply_to_json(*reply), json::parse("[6, 1, 0, -1, 0, [7, 2]]"))
        << "no candidate: the engine keeps its own target";
    // A new battle's set-up replaces the seat.
    host.receive(setup(0, 8));
    reply = host.receive(request(2, json::array({8, 1})));
    EXPECT_EQ(reply->record[1], 0);
}

TEST(HostTest, ARequestItCannotTakeGetsTheTimeLimitsAnswerAndANote) {
    cpu::Host host;
    auto no_setup = host.receive(request(2, json::array({1, 1})));
    ASSERT_TRUE(no_setup);
    // A reply still comes, with the default record for the kind of request: 6 with target -1 for a
    // target request, 2 (the turn end) for an action. Without a set-up the seat is 0.
    EXPECT_EQ(no_setup->record, (cpu::ReplyRecord{6, 0, 0, -1, 0}));
    EXPECT_NE(no_setup->note.find("no set-up"), std::string::npos);

    host.receive(setup(1, 3));
    auto other_battle = host.receive(request(1, json::array({2, 5})));
    // The set-up was for battle 3, so a tag of battle 2 is turned down, yet its tag comes back
    // unchanged.
    EXPECT_NE(other_battle->note.find("battle 2"), std::string::npos);
    EXPECT_EQ(other_battle->tag, (cpu::Tag{2, 5}));

    json broken = request(1, json::array({3, 6}));
    broken[2] = "nothing";
    auto refused = host.receive(broken);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->record, (cpu::ReplyRecord{2, 0, 0, 0, 0}));
    EXPECT_NE(refused->note.find("other data"), std::string::npos);
    EXPECT_TRUE(host.last_stats().refused);

    // A refused set-up leaves no battle behind it.
    json bad_setup = setup(5, 4);
    host.receive(bad_setup);
    EXPECT_FALSE(host.has_setup());
    // A set-up has no reply to carry a note, so the reason is collected here.
    EXPECT_NE(host.take_notes().find("seat 5"), std::string::npos);
    auto after = host.receive(request(1, json::array({4, 1})));
    EXPECT_NE(after->note.find("set-up was refused"), std::string::npos);
}

TEST(HostTest, AfterSixtyActionsInOneTurnTheAnswerIsTheTurnEnd) {
    cpu::Host host;
    host.receive(setup(1, 1));
    json m = request(1, json::array({1, 1}));
    // A monster that could attack: every answer would be an attack.
    m[1][1][1] = json::parse("[0, 0, 0, [], 0, 0, 1, false, 5, 40, false, false, [0, 0], [0, 0], 3, 3]");
    for (int i = 1; i <= cpu::k_actions_per_turn; ++i) {
        // The same message with the same tag is sent each time, and each one counts towards the
        // limit. The first 60 bring an attack, record kind 4, and the 61st brings the turn end.
        auto r = host.receive(m);
        ASSERT_EQ(r->record[0], 4) << "action " << i;
        EXPECT_TRUE(r->note.empty());
    }
    auto capped = host.receive(m);
    EXPECT_EQ(capped->record, (cpu::ReplyRecord{2, 0, 0, 0, 0}));
    EXPECT_NE(capped->note.find("60 actions"), std::string::npos);
    // Entry 5 of this part is the turn number, and a change of it resets the count.
    m[2][5] = 4;  // the next turn counts afresh
    EXPECT_EQ(host.receive(m)->record[0], 4);
}

TEST(HostTest, MessagesOfNoKnownKindAreIgnored) {
    cpu::Host host;
    // Wrong shapes, such as an empty array or plain text, must come back without a reply and
    // without an exception.
    for (const char* m : {"[9]", "[]", "\"text\"", "[\"x\"]"}) EXPECT_FALSE(host.receive(json::parse(m))) << m;
}

TEST(HostTest, TheWorkerLoopAnswersUntilItsChannelCloses) {
    std::vector<json> in{setup(1, 1), request(1, json::array({1, 1})), json::parse("[5]"),
                         request(2, json::array({1, 2}))};
    std::size_t next = 0;
    std::vector<json> out;
    // The reader signals a closed channel with nullopt, which ends the loop. Of the four messages,
    // the set-up and the unknown kind 5 produce no output, leaving two replies in the order of
    // their requests.
    cpu::worker_main(
        [&]() -> std::optional<json> { return next < in.size() ? std::optional(in[next++]) : std::nullopt; },
        [&](json reply) { out.push_back(std::move(reply)); });
    ASSERT_EQ(out.size(), 2u);
    // The tag follows the five numbers of the record, so it sits at index 5.
    EXPECT_EQ(out[0][5], json::array({1, 1}));
    EXPECT_EQ(out[1][5], json::array({1, 2}));
}

}  // namespace
}  // namespace cpu_test
