// Device tokens over real HTTP: only the account's own device may write it or read its flags. Every attack
// with another player's ID, with no token, another account's or a made-up one, is refused with 403 and the
// victim's save, name, battles and ranking stay byte for byte; a save from before tokens keeps working and
// gets one at its next login; a data transfer gives the account a fresh token and retires the old one.
#include "standin/game_server/passwords.hpp"
#include "standin/game_server/tokens.hpp"
#include "tests/standin/server_fixture.hpp"

namespace standin_test {
namespace {

// A rated battle of Qa3kT9 (seat 0) against m2Pd7b, seed 4821.
platform::FormFields rated_battle(const std::string& p0, const std::string& p1, const std::string& rate0) {
    return {{"type", "rate"},
            {"name", "r2dEe"},
            {"phase", "[[],[],[14,1]]"},
            {"win", "0"},
            {"seed", "4821"},
            {"finish_type", "surrender"},
            {"room", "none"},
            {"p0_id", p0},
            {"p0_chara", "3"},
            {"p0_deck", "[2,1]"},
            {"p0_jewel", "2"},
            {"p0_name", "007"},
            {"p0_rate", rate0},
            {"p1_id", p1},
            {"p1_chara", "0"},
            {"p1_deck", "[0,2]"},
            {"p1_jewel", "4"},
            {"p1_name", "Mira"},
            {"p1_rate", "1683"},
            {"p0_time", "3"},
            {"p1_time", "4"},
            {"p0_device", "desktop"},
            {"p1_device", "desktop"},
            {"network_catch", "[]"}};
}

class TokenTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        register_player("Qa3kT9", "moor42");  // the victim
        register_player("m2Pd7b");            // the victim's opponent
        register_player("Ab2Cd3");            // the attacker, with an account of its own
        ASSERT_EQ(upload("Qa3kT9", summary(1517, 400, 90, 7), "Mira").status, 200);
        ASSERT_EQ(post("/battle.php", as("Qa3kT9", rated_battle("Qa3kT9", "m2Pd7b", "1517"))).status, 200);
        ASSERT_EQ(rank_as("Qa3kT9", "Qa3kT9 1517 m2Pd7b 1683 3").status, 200);
    }
    Answer rank_as(const std::string& as_id, const std::string& all, const std::string& token = "") {
        platform::FormFields f = {{"name_1", "007"}, {"name_2", "Mira"}, {"all", scramble(all)}};
        return post("/set_ranking.php", token.empty() ? as(as_id, f) : with_token(f, token));
    }
    static platform::FormFields with_token(platform::FormFields f, const std::string& token) {
        if (token != "none") f.emplace_back("token", token);
        return f;
    }
    // Everything of the victim the server keeps or tells, as text.
    std::string victim() {
        const auto account = storage_->find_account("Qa3kT9");
        return account->name + "|" + account->token_hash + "|" + storage_->latest_upload("Qa3kT9").value_or("") + "|" +
               post("/replay.php", {{"id", "r2dEe"}, {"type", "rate_battle"}}).body + "|" +
               post("/ranking.php", {}).body + "|" + std::to_string(counts().purchases) + "|" +
               std::to_string(account->flags.god);
    }
};

TEST_F(TokenTest, EveryAttackWithAnotherPlayersIdIsRefusedAndChangesNothing) {
    ASSERT_TRUE(storage_->set_flags("Qa3kT9", {.god = true}));  // the operator's one-off restore is waiting
    const std::string before = victim();
    const std::string attacker = tokens_["Ab2Cd3"];
    for (const std::string& token : {std::string("none"), attacker, std::string(64, 'a'), std::string("Qa3kT9")}) {
        struct Attack {
            const char* what;
            std::string path;
            platform::FormFields fields;
        };
        const Attack attacks[] = {
            {"an upload over the victim's save and name",
             "/upload.php",
             {{"all", scramble(summary(9999, 99999, 99999, 99))}, {"id", scramble("Qa3kT9")}, {"name", "Owned"}}},
            {"a known player's login taking the victim's flags and restore",
             "/login.php",
             {{"all", scramble("Qa3kT9 2 -5 -5 all uuid")}}},
            {"a battle between two other players", "/battle.php", rated_battle("Qa3kT9", "m2Pd7b", "1000000000000")},
            {"a rating of 10^12",
             "/set_ranking.php",
             {{"name_1", "007"}, {"name_2", "Mira"}, {"all", scramble("Qa3kT9 1000000000000 m2Pd7b 0 3")}}},
            {"a purchase on the victim's account", "/purchase.php", {{"all", scramble("Qa3kT9 4 FAKE.1")}}},
        };
        for (const Attack& a : attacks) {
            const Answer answer = post(a.path, with_token(a.fields, token));
            EXPECT_EQ(answer.status, 403) << a.what << " with token " << token;
            EXPECT_EQ(answer.var("error"), "token") << a.what;
            EXPECT_FALSE(answer.has("player")) << a.what;
        }
    }
    EXPECT_EQ(victim(), before);
    // The victim's own device still gets its restore, once.
    const json row = login_known("Qa3kT9", 2).rows("player")[0];
    EXPECT_EQ(row["god"], 1);
    EXPECT_EQ(row["money"], 400);
}

TEST_F(TokenTest, APlayerPostsOnlyBattlesAndRatingsItHasASeatIn) {
    // The attacker's own token does not reach a battle or a ranking without the attacker in it...
    EXPECT_EQ(rank_as("Ab2Cd3", "Qa3kT9 1 m2Pd7b 1 3", tokens_["Ab2Cd3"]).status, 403);
    // ... and either seat's own device may post one it played.
    EXPECT_EQ(post("/battle.php", as("m2Pd7b", rated_battle("Qa3kT9", "m2Pd7b", "1517"))).status, 200);
    EXPECT_EQ(rank_as("m2Pd7b", "Qa3kT9 1517 m2Pd7b 1683 3").status, 200);
}

TEST_F(TokenTest, ASaveFromBeforeTokensKeepsWorkingAndGetsOneAtItsNextLogin) {
    ASSERT_TRUE(storage_->create_account("Ut1Dd2", *standin::hash_password("pass1234"), ""));
    // As the Parts have it: the ID alone, until it has a token.
    EXPECT_EQ(upload("Ut1Dd2", summary()).status, 200);
    const Answer first = login_known("Ut1Dd2", 7);
    ASSERT_EQ(first.status, 200);
    ASSERT_TRUE(first.has("player"));
    const std::string token = first.var("token");
    ASSERT_TRUE(standin::is_token(token));
    // From then on it needs it: whoever logs in without it next is refused, and gets no token of its own.
    const Answer again = login_known("Ut1Dd2", 8);
    EXPECT_EQ(again.status, 403);
    EXPECT_FALSE(again.has("token"));
    EXPECT_EQ(upload("Ut1Dd2", summary(1600)).status, 403);
    tokens_["Ut1Dd2"] = token;
    const Answer owner = login_known("Ut1Dd2", 9);
    EXPECT_EQ(owner.status, 200);
    EXPECT_FALSE(owner.has("token"));
    EXPECT_EQ(upload("Ut1Dd2", summary(1600)).status, 200);
}

TEST_F(TokenTest, ATransferGivesTheAccountAFreshTokenAndRetiresTheOldOne) {
    const std::string old_token = tokens_["Qa3kT9"];
    const Answer moved = move("Qa3kT9", "moor42");
    ASSERT_TRUE(moved.has("zenbu"));
    const std::string fresh = moved.var("token");
    ASSERT_TRUE(standin::is_token(fresh));
    EXPECT_NE(fresh, old_token);
    // The device the account was on can no longer act as it: it hears only that its data went elsewhere,
    // which the game takes as a ban, and takes no restore the operator set...
    ASSERT_TRUE(storage_->set_flags("Qa3kT9", {.trans = true, .god = true}));
    const std::string kept = storage_->latest_upload("Qa3kT9").value_or("");
    const Answer old_login = post("/login.php", {{"all", scramble("Qa3kT9 3 -5 -5 all uuid")}, {"token", old_token}});
    ASSERT_EQ(old_login.status, 200);
    const json row = old_login.rows("player")[0];
    EXPECT_EQ(row["trans"], 1);
    EXPECT_EQ(row["god"], "0");  // the game reads "0" as a text, any other number as a number
    EXPECT_FALSE(row.contains("money"));
    EXPECT_FALSE(old_login.has("token"));
    EXPECT_EQ(post("/upload.php",
                   {{"all", scramble(summary(1600))}, {"id", scramble("Qa3kT9")}, {"name", "M"}, {"token", old_token}})
                  .status,
              403);
    EXPECT_EQ(storage_->latest_upload("Qa3kT9"), kept);
    EXPECT_TRUE(storage_->find_account("Qa3kT9")->flags.god);
    // ... nor does a stranger hear even that.
    EXPECT_EQ(post("/login.php", {{"all", scramble("Qa3kT9 3 -5 -5 all uuid")}}).status, 403);
    EXPECT_EQ(post("/login.php", {{"all", scramble("Qa3kT9 3 -5 -5 all uuid")}, {"token", tokens_["Ab2Cd3"]}}).status,
              403);
    // ... the fresh token can, and it is the only thing the server kept of it.
    ASSERT_TRUE(storage_->set_flags("Qa3kT9", {.trans = true}));
    EXPECT_EQ(login_known("Qa3kT9", 3).rows("player")[0]["trans"], 1);
    EXPECT_EQ(storage_->find_account("Qa3kT9")->token_hash, standin::token_hash(fresh));

    // A save from before tokens that moves away hears it too, though its device has no token to show.
    ASSERT_TRUE(storage_->create_account("Ut1Dd2", *standin::hash_password("pass1234"), ""));
    ASSERT_EQ(upload("Ut1Dd2", summary()).status, 200);
    ASSERT_TRUE(move("Ut1Dd2", "pass1234").has("zenbu"));
    const Answer untokened = post("/login.php", {{"all", scramble("Ut1Dd2 4 -5 -5 all uuid")}});
    ASSERT_EQ(untokened.status, 200);
    EXPECT_EQ(untokened.rows("player")[0]["trans"], 1);
}

}  // namespace
}  // namespace standin_test
