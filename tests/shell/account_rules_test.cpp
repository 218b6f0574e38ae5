// The account's small rules: the version line, the register and transfer buttons, banned words, new IDs,
// the login request's values and the support mail.
#include "shell/account_rules.hpp"

#include "save_fixture.hpp"

#include "app/S_d.hpp"

namespace {

using namespace shell;

TEST(VersionLine, PadsTowardNineCharactersAtMostTwice) {
    const std::pair<double, const char*> cases[] = {
        {1.05, "ver 1.050"}, {1.1, "ver 1.100"}, {1.123, "ver 1.123"}, {1, "ver 100"}, {1.2345, "ver 1.2345"}};
    for (const auto& [version, line] : cases) EXPECT_EQ(version_line(version), line) << version;
    EXPECT_EQ(shortest_decimal(application_version()), std::string(k_application_version));
}

// The button is dark exactly when a rule is broken, and the player is told the first one broken.
TEST(AccountFields, RegisterNeedsANameOfOneToSevenAndAPasswordOfFourOrMoreAndSaysWhich) {
    struct Case {
        const char* name;
        const char* password;
        RegisterBlock block;
    };
    const Case cases[] = {
        {"", "abcd", RegisterBlock::name_empty},
        {"", "", RegisterBlock::name_empty},
        {"a", "abcd", RegisterBlock::none},
        {"abcdefg", "abcd", RegisterBlock::none},
        {"abcdefg", "abcdefghijkl", RegisterBlock::none},
        {"abcdefgh", "abcd", RegisterBlock::name_long},
        {"abcdefgh", "ab", RegisterBlock::name_long},
        {"abcdefg", "abc", RegisterBlock::password_short},
        // Characters, not bytes: seven kana are a name of seven.
        {"あいうえおかき", "abcd", RegisterBlock::none},
        {"あいうえおかきく", "abcd", RegisterBlock::name_long},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        EXPECT_EQ(register_block(c.name, c.password), c.block);
        EXPECT_EQ(register_enabled(c.name, c.password), c.block == RegisterBlock::none);
        EXPECT_EQ(register_block_text(c.block).empty(), c.block == RegisterBlock::none);
    }
}

TEST(AccountFields, TransferNeedsAnIdOfSixAndAPasswordOfFour) {
    EXPECT_TRUE(transfer_enabled("ABC123", "abcd"));
    EXPECT_FALSE(transfer_enabled("ABC12", "abcd"));
    EXPECT_FALSE(transfer_enabled("ABC1234", "abcd"));
    EXPECT_FALSE(transfer_enabled("ABC123", "abc"));
}

class BannedWords : public shell_test::SaveFixture {};

TEST_F(BannedWords, TheWordLosesOnlyItsLineEnd) {
    app::Row row;
    row.cells = {0, 0, std::string("badword\r")};
    EXPECT_EQ(banned_word(row), "badword");
    row.cells[2] = std::string("badword");  // the file's last line: no line end to drop
    EXPECT_EQ(banned_word(row), "badword");
    row.cells[2] = std::string("\r");
    EXPECT_EQ(banned_word(row), "");
    app::Table faces = {row};
    EXPECT_FALSE(has_banned_word("anything", faces));  // an empty word bans nothing
    faces[0].cells[2] = std::string("bad\r");
    EXPECT_TRUE(has_banned_word("xbadx", faces));
    EXPECT_FALSE(has_banned_word("ba d", faces));
    // The shipped table.
    EXPECT_TRUE(has_banned_word("myshitname", app::S_d::face_data()));
    EXPECT_FALSE(has_banned_word("Heath", app::S_d::face_data()));
}

TEST(NewPlayerId, SixCharactersOfTheAlphabetNeverTheLastOne) {
    platform::SeededRandomSource random(3);
    const std::string& alphabet = app::S_d::random_str();
    for (int i = 0; i < 2000; ++i) {
        const std::string id = new_player_id(random);
        ASSERT_EQ(id.size(), 6u);
        for (char c : id) {
            EXPECT_NE(alphabet.find(c), std::string::npos) << id;
            EXPECT_NE(c, alphabet.back()) << id;
        }
    }
    // A draw of (almost) 1 still lands on the 49th character.
    struct Top : platform::RandomSource {
        double next_double() override { return 0.9999999; }
    } top;
    EXPECT_EQ(new_player_id(top), std::string(6, alphabet[48]));
}

TEST(LoginRequest, KnownAndNewPlayersSendTheirSixValues) {
    KnownLogin k{"AB12CD", 8, 3, 12, "pas", "devi"};
    EXPECT_EQ(login_request_text(k), "AB12CD 8 3 12 pas devi");
    EXPECT_EQ(login_request_text(NewLogin{"QW12ER", "secret1", "1234567"}), "QW12ER 0 -5 -5 secret1 1234567");
    platform::SeededRandomSource random(5);
    for (int i = 0; i < 100; ++i) {
        const int n = std::stoi(desktop_device_number(random));
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 10000000);
    }
}

TEST(SupportMail, BodyNamesTheIdPlatformAndVersion) {
    EXPECT_EQ(support_mail_body("AB12CD", "ios", 1.1), "ID:AB12CD,ios,ver.1.1\n");
    EXPECT_EQ(support_mail_subject(true), "Vexmoor support");
    EXPECT_EQ(support_mail_subject(false), "Vexmoorサポート");
}

}  // namespace
