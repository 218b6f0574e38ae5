// What the server refuses, whatever the endpoint: forms that do not parse, fields that are not the
// scrambler's, bodies over the limit, accounts it does not know. A refusal changes nothing.
#include "tests/standin/server_fixture.hpp"

#include "standin/game_server/fields.hpp"

namespace standin_test {
namespace {

// Sends bad input to a server that knows one player, and checks that it is refused and that
// nothing was stored. SetUp registers the player before it takes the storage counts, so the
// registration itself does not show as a change; expect_unchanged compares new counts with that
// snapshot. Counts reveal added or removed records, not one rewritten in place. One test covers
// the accepted side, a purchase and its repeat, and the last calls the field readers without a
// server.
class RefusalTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        register_player("Qa3kT9");
        before_ = counts();
    }
    void expect_unchanged(const std::string& what) {
        const standin::StorageCounts now = counts();
        EXPECT_EQ(now.accounts, before_.accounts) << what;
        EXPECT_EQ(now.uploads, before_.uploads) << what;
        EXPECT_EQ(now.battles, before_.battles) << what;
        EXPECT_EQ(now.rankings, before_.rankings) << what;
        EXPECT_EQ(now.purchases, before_.purchases) << what;
    }
    standin::StorageCounts before_;
};

TEST_F(RefusalTest, ScrambledFieldsThatDoNotReadAreRefused) {
    standin::Scrambler other{"anotherkey", marker()};
    platform::SeededRandomSource r(3);
    // A complete login with the server's own marker, so the key is the only thing wrong with it.
    const std::string other_key = app::Base645::encrypts("Xx1234 0 -5 -5 pass1234 7", "anotherkey", marker(), r);
    struct Case {
        const char* what;
        std::string path;
        platform::FormFields fields;
    };
    // A login is six words: ID, four values and the login count, as in "Xx1234 0 -5 -5 pass1234
    // 7"; the five-word case drops the count. Cutting summary() at its last space takes its final
    // value away. The float case swaps the first four characters for "1500.5", so it needs a
    // summary that opens with a four-digit number.
    const Case cases[] = {
        {"plain text in place of the scrambled field", "/login.php", {{"all", "Xx1234 0 -5 -5 pass1234 7"}}},
        {"scrambled with another key", "/login.php", {{"all", other_key}}},
        {"Base64 garbage", "/login.php", {{"all", "AAV////////"}}},
        {"five words", "/login.php", {{"all", scramble("Xx1234 0 -5 -5 pass1234")}}},
        {"ID of seven characters", "/login.php", {{"all", scramble("Xx12345 0 -5 -5 pass1234 7")}}},
        {"ID with a quote", "/login.php", {{"all", scramble("Xx'234 0 -5 -5 pass1234 7")}}},
        {"password too short", "/login.php", {{"all", scramble("Xx1234 0 -5 -5 abc 7")}}},
        {"login count not a number", "/login.php", {{"all", scramble("Xx1234 one -5 -5 pass1234 7")}}},
        {"no field", "/login.php", {}},
        {"upload of an unknown account",
         "/upload.php",
         {{"all", scramble(summary())}, {"id", scramble("ZZZZZZ")}, {"name", "x"}}},
        {"upload of nine values",
         "/upload.php",
         {{"all", scramble(summary().substr(0, summary().rfind(' ')))}, {"id", scramble("Qa3kT9")}, {"name", "x"}}},
        {"upload with a short win list",
         "/upload.php",
         {{"all", scramble("1500 [1] 0 0 [0] [0,0] [0,0] [0,0] 0 [0]")}, {"id", scramble("Qa3kT9")}, {"name", "x"}}},
        {"upload with a float",
         "/upload.php",
         {{"all", scramble("1500.5" + summary().substr(4))}, {"id", scramble("Qa3kT9")}, {"name", "x"}}},
        {"upload with an unscrambled summary",
         "/upload.php",
         {{"all", summary()}, {"id", scramble("Qa3kT9")}, {"name", "x"}}},
        {"upload with a name of 17 characters",
         "/upload.php",
         {{"all", scramble(summary())}, {"id", scramble("Qa3kT9")}, {"name", std::string(17, 'n')}}},
        {"purchase of kind 5", "/purchase.php", {{"all", scramble("Qa3kT9 5 GPA.1")}}},
        {"purchase by an unknown account", "/purchase.php", {{"all", scramble("ZZZZZZ 1 GPA.1")}}},
        {"purchase without an order", "/purchase.php", {{"all", scramble("Qa3kT9 1")}}},
        {"no such endpoint", "/admin.php", {{"all", "x"}}},
    };
    for (const Case& c : cases) {
        const Answer a = post(c.path, c.fields);
        // Any 4xx will do, as the cases fail for different reasons. A 5xx would mean the server
        // broke down instead of refusing.
        EXPECT_GE(a.status, 400) << c.what;
        EXPECT_LT(a.status, 500) << c.what;
        EXPECT_FALSE(a.has("player")) << c.what;
        // Checked after every case so that the message names the one that stored something. The
        // snapshot is not renewed, so the cases after it fail too.
        expect_unchanged(c.what);
    }
}

TEST_F(RefusalTest, BodiesThatAreNotStrictFormsAreRefused) {
    const std::pair<const char*, std::string> cases[] = {
        {"a field named twice", "all=a&all=b"},
        {"a broken percent sign", "all=%zz"},
        {"a percent sign at the end", "all=abc%2"},
        {"a field without a name", "=abc"},
    };
    for (const auto& [what, body] : cases) EXPECT_EQ(post_body("/login.php", body).status, 400) << what;
    // Here the content type is refused, hence 415 and not the 400 of a form that does not parse.
    EXPECT_EQ(post_body("/login.php", "{\"all\": 1}", "application/json").status, 415);
    // Over the body limit: refused before any endpoint reads it.
    EXPECT_EQ(post_body("/upload.php", "all=" + std::string(300 * 1024, 'A')).status, 413);
    // One check covers all the bodies, since the snapshot is older than any of them.
    expect_unchanged("bodies");
}

TEST_F(RefusalTest, APurchaseIsStoredOnceByItsOrderId) {
    EXPECT_EQ(post("/purchase.php", as("Qa3kT9", {{"all", scramble("Qa3kT9 3 GPA.3345-1288-7")}})).var("result"), "ok");
    // The same order again gets a proper answer, "duplicate", so a client that repeats a purchase
    // can tell it was already stored.
    EXPECT_EQ(post("/purchase.php", as("Qa3kT9", {{"all", scramble("Qa3kT9 3 GPA.3345-1288-7")}})).var("result"),
              "duplicate");
    EXPECT_EQ(post("/purchase.php", as("Qa3kT9", {{"all", scramble("Qa3kT9 4 GPA.3345-1288-8")}})).var("result"), "ok");
    // Three posts but two order IDs, so two purchases.
    EXPECT_EQ(counts().purchases, 2);
}

TEST(FieldRules, TextAndFormReaders) {
    using standin::is_plain_text;
    // The limit counts characters, not bytes: this text is two characters in six bytes, so it fits
    // 2 and not 1.
    EXPECT_TRUE(is_plain_text("ミラ", 2));
    EXPECT_FALSE(is_plain_text("ミラ", 1));
    EXPECT_TRUE(is_plain_text("", 1));
    EXPECT_FALSE(is_plain_text("\xE3\x83", 8));      // cut in the middle
    EXPECT_FALSE(is_plain_text("\xC0\xAF", 8));      // overlong "/"
    EXPECT_FALSE(is_plain_text("\xED\xA0\x80", 8));  // a surrogate
    // Eight characters, well under 16, so the tab itself is what is refused.
    EXPECT_FALSE(is_plain_text("tab\there", 16));
    EXPECT_EQ(standin::read_integer("-5", -10, 10), -5);
    // Only an optional minus and digits are read: a plus sign or a trailing space yields nothing.
    EXPECT_FALSE(standin::read_integer("+5", -10, 10));
    EXPECT_FALSE(standin::read_integer("5 ", -10, 10));
    // Too large for 64 bits; it must yield nothing and not wrap round into the range.
    EXPECT_FALSE(standin::read_integer("99999999999999999999999", 0, 10));
    // A plus becomes a space, and the three escaped bytes join into one character. The empty piece
    // between the two ampersands is skipped, while "c=" is kept as a field with an empty value.
    const auto form = standin::parse_form("a=1+2&b=%E3%83%9F&&c=");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->at("a"), "1 2");
    EXPECT_EQ(form->at("b"), "ミ");
    EXPECT_EQ(form->at("c"), "");
    // The backslash is escaped as well, so a typed "\x0a" cannot be mistaken in the log for a real
    // line break.
    EXPECT_EQ(standin::log_escape("a\nb\\"), "a\\x0ab\\x5c");
}

}  // namespace
}  // namespace standin_test
