// data_move.php: the right password hands out the last upload, scrambled as the game's decrypt reads it,
// and marks the account moved; everything else is refused and changes nothing.
#include "tests/standin/server_fixture.hpp"

namespace standin_test {
namespace {

using TransferTest = ServerFixture;

TEST_F(TransferTest, TheRightPasswordMovesTheLastUploadOnce) {
    register_player("Qa3kT9", "moor42");
    ASSERT_EQ(upload("Qa3kT9", summary(1703, 400, 90, 7)).status, 200);

    const Answer a = move("Qa3kT9", "moor42");
    ASSERT_EQ(a.status, 200);
    ASSERT_TRUE(a.has("zenbu"));
    EXPECT_FALSE(a.has("not_match"));
    // What the game does: decrypt with the key, drop three characters, split into the ten values.
    const std::string plain = app::Base645::decrypt(a.var("zenbu"), key());
    ASSERT_GT(plain.size(), 3u);
    EXPECT_EQ(plain.substr(3), summary(1703, 400, 90, 7));

    // The account moved from is marked: its login reports trans 1, and it cannot be moved again.
    EXPECT_EQ(login_known("Qa3kT9").rows("player")[0]["trans"], 1);
    EXPECT_EQ(move("Qa3kT9", "moor42").var("not_move"), "1");
}

TEST_F(TransferTest, RefusalsLeaveTheAccountAsItWas) {
    register_player("Qa3kT9", "moor42");
    register_player("m2Pd7b", "fen0001");  // never uploaded
    ASSERT_EQ(upload("Qa3kT9", summary()).status, 200);
    ASSERT_TRUE(storage_->set_flags("m2Pd7b", {}));

    struct Case {
        const char* what;
        std::string id, password;
        const char* reply;
    };
    const Case cases[] = {
        {"wrong password", "Qa3kT9", "moor43", "not_match"},
        {"password of another account", "Qa3kT9", "fen0001", "not_match"},
        {"unknown ID", "ZZZZZZ", "moor42", "not_match"},
        {"password not of the allowed form", "Qa3kT9", "MOOR42", "not_match"},
        {"no upload to move", "m2Pd7b", "fen0001", "not_move"},
    };
    for (const Case& c : cases) {
        const Answer a = move(c.id, c.password);
        EXPECT_EQ(a.status, 200) << c.what;
        EXPECT_EQ(a.var(c.reply), "1") << c.what;
        EXPECT_FALSE(a.has("zenbu")) << c.what;
    }
    EXPECT_EQ(login_known("Qa3kT9").rows("player")[0]["trans"], "0");

    ASSERT_TRUE(storage_->set_flags("Qa3kT9", {.ban = true}));
    EXPECT_EQ(move("Qa3kT9", "moor42").var("not_move"), "1");

    // A field that is not the scrambler's at all: a 400, not a reply the game would take for an answer.
    EXPECT_EQ(post("/data_move.php", {{"id", "Qa3kT9 moor42"}}).status, 400);
    EXPECT_EQ(post("/data_move.php", {}).status, 400);
}

}  // namespace
}  // namespace standin_test
