// The text input field: allowed characters, the length limit in characters, editing, IME
// composition, change notices, and the router that sends typing to the focused input.
#include "platform/text_input.hpp"
#include "platform/stage.hpp"
#include "platform/text_input_router.hpp"
#include "platform/utf8.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

// A variable that is set but empty still wins, since getenv returns null only for an unset one.
// The path has no trailing slash.
std::string asset_dir() {
    if (const char* env = std::getenv("VEXMOOR_ASSET_DIR")) return env;
    return std::string(VEXMOOR_BUILD_DIR) + "/asset";
}

struct SetCase {
    const char* pattern;
    const char* allowed;  // every character here is allowed
    const char* refused;  // and none of these
};

// An empty pattern allows everything. A leading ^ starts from everything and takes characters
// away, while a later ^ takes them from what was allowed so far: "A-Z^Q" keeps A and P but not Q,
// and never had a. A backslash makes the next character literal, a hyphen at the end stands for
// itself, and a range that runs backwards, such as z-a, allows nothing.
TEST(CharacterSet, ReadsPatternsAsTheRestrictPropertyDoes) {
    const SetCase cases[] = {
        {"", "aZ9 あ-", ""},
        {"a-z0-9", "az09mq5", "AZ-_ あ"},
        {"0123456789qwertyuiopasdfghjklzxcvbnm", "0q9m", "AQ-"},
        {"123456789QWERTYUPASDFGHJKLZXCVBNMqertuipadfghjkbnm", "1QMqm", "0IOcos"},
        {"^a-z", "AZ09あ", "amz"},
        {"A-Z^Q", "APRZ", "Qqa"},
        {"a-z^m-p", "alqz", "mnop"},
        {"\\-a", "-a", "b\\"},
        {"a\\^", "a^", "b"},
        {"\\\\", "\\", "a"},
        {"a-", "a-", "b"},
        {"ぁ-ん", "ぁあんか", "アa漢"},
        {"z-a", "", "amz"},
    };
    for (const SetCase& c : cases) {
        const CharacterSet set = CharacterSet::parse(c.pattern);
        for (const Utf8Char& ch : decode_utf8(c.allowed)) {
            // The cast prints the code point as a number, which identifies a failing character
            // even when it cannot be displayed.
            EXPECT_TRUE(set.allows(ch.code)) << c.pattern << " " << std::uint32_t(ch.code);
        }
        for (const Utf8Char& ch : decode_utf8(c.refused)) {
            EXPECT_FALSE(set.allows(ch.code)) << c.pattern << " " << std::uint32_t(ch.code);
        }
    }
}

class TextInputTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test meets a null input_.
    // The handlers capture the fixture, which outlives its own use of the input, and only count
    // calls so that tests can compare totals.
    void SetUp() override {
        fonts_ = std::make_shared<FontRegistry>();
        ASSERT_EQ(fonts_->register_default_fonts(asset_dir()), 4);
        TextFormat f;
        f.font = "yasashisa";
        f.size = 18;
        input_ = TextInput::make(fonts_, 200, 40, f);
        input_->on_change = [this] { ++changes_; };
        input_->on_enter = [this] { ++enters_; };
    }

    std::shared_ptr<FontRegistry> fonts_;
    TextInputPtr input_;
    int changes_ = 0;
    int enters_ = 0;
};

// Each kana takes three bytes in UTF-8, so a limit of 6 keeps 18 bytes here. insert_text returns
// how many characters went in: 6 of the 8 typed, then 0 because the field is full.
TEST_F(TextInputTest, LimitCountsCharactersNotBytes) {
    input_->set_max_chars(6);
    EXPECT_EQ(input_->insert_text("あいうえおかきく"), 6u);
    EXPECT_EQ(input_->text(), "あいうえおか");
    EXPECT_EQ(input_->insert_text("a"), 0u);
    EXPECT_EQ(changes_, 1);
    EXPECT_TRUE(input_->backspace());
    EXPECT_EQ(input_->text(), "あいうえお") << "backspace takes a whole character";
    // Backspace left five characters, so there is one free place and only the x of "xyz" goes in.
    EXPECT_EQ(input_->insert_text("xyz"), 1u);
    EXPECT_EQ(input_->text(), "あいうえおx");
    // The three notices come from the first insert, the backspace and the x. The insert into the
    // full field added nothing and gave none.
    EXPECT_EQ(changes_, 3);
}

TEST_F(TextInputTest, KeepsOnlyAllowedPrintableCharacters) {
    struct Case {
        const char* pattern;
        int max;
        const char* typed;
        const char* kept;
    };
    // Refused characters use up none of the limit: in the first row A, the hyphen, the space and
    // the underscore are skipped, and b, c, 1, 2, 3, 4 fill the six places before 5 is reached.
    // Control characters go even when the pattern is empty. The malformed literal is split in two
    // because "\x81cd" would be read as one long hex escape.
    const Case cases[] = {
        {"a-z0-9", 6, "Ab-c 12_3456", "bc1234"},
        {"123456789QWERTYUPASDFGHJKLZXCVBNMqertuipadfghjkbnm", 6, "0OIabc9Zz", "ab9Z"},
        {"", 8, "Name\x01\t\n\x7f!", "Name!"},
        {"", 8,
         "ab\xff\xe3\x81"
         "cd",
         "abcd"},  // malformed bytes are dropped
        {"ぁ-んァ-ン", 10, "ひらがなカタカナ漢字abc", "ひらがなカタカナ"},
        {"", 10, "デッキ\u3000ナンバー3", "デッキ\u3000ナンバー3"},
    };
    for (const Case& c : cases) {
        // Emptied first, because text left from the previous row would count against the new
        // limit.
        input_->set_text("");
        input_->set_restrict(c.pattern);
        input_->set_max_chars(c.max);
        input_->insert_text(c.typed);
        EXPECT_EQ(input_->text(), c.kept) << c.pattern << " / " << c.typed;
    }
}

TEST_F(TextInputTest, NoticesEveryChangeAndNothingElse) {
    int refusals = 0;
    input_->on_refuse = [&] { ++refusals; };
    input_->set_restrict("a-z");
    input_->insert_text("ABC");  // all refused
    // Backspace on empty text returns false and gives no change notice.
    EXPECT_FALSE(input_->backspace());
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(refusals, 1) << "one notice for the keys the allowed set kept out";
    input_->set_max_chars(2);
    input_->insert_text("abc");  // the limit cuts, the set refuses nothing
    EXPECT_EQ(refusals, 1);
    // A limit of 0 means no limit, which lets the four characters of "deck" in below and, later,
    // an insert after eight characters.
    input_->set_max_chars(0);
    input_->set_text("");
    changes_ = 0;
    input_->set_text("deck");
    // Setting the text it already has is no change, so the count stays at 1.
    input_->set_text("deck");
    EXPECT_EQ(changes_, 1);
    // set_text is not typing: neither limit applies to it.
    input_->set_max_chars(2);
    input_->set_text("Deck No3");
    EXPECT_EQ(input_->text(), "Deck No3");
    EXPECT_EQ(changes_, 2);
    // commit() runs on_enter only; the text is the same, so on_change stays quiet.
    input_->commit();
    EXPECT_EQ(enters_, 1);
    EXPECT_EQ(changes_, 2);

    // A handler may replace the text (or itself) while it is being told of a change.
    input_->set_max_chars(0);
    // The handler clears itself before calling set_text, so the nested change does not call it
    // again. It still reads its captured pointer after that assignment, so the input must be
    // running a copy of the handler and not the stored one.
    input_->on_change = [this] {
        input_->on_change = nullptr;
        input_->set_text("reset");
    };
    input_->insert_text("x");
    EXPECT_EQ(input_->text(), "reset");
}

// text() holds what has been inserted, while the inner field shows that plus the composition.
// Setting a composition gives no change notice, so the count stays at 1 from "ID". Inserting the
// final characters replaces the composition instead of adding to it.
TEST_F(TextInputTest, CompositionShowsButIsNotTextUntilInserted) {
    input_->insert_text("ID");
    input_->set_composition("かな");
    EXPECT_EQ(input_->text(), "ID");
    EXPECT_EQ(input_->field().text(), "IDかな");
    EXPECT_FALSE(input_->backspace()) << "the IME owns backspace while composing";
    EXPECT_EQ(changes_, 1);
    input_->insert_text("仮名");
    EXPECT_EQ(input_->text(), "ID仮名");
    EXPECT_EQ(input_->composition(), "");
    EXPECT_EQ(input_->field().text(), "ID仮名");
}

TEST_F(TextInputTest, ShowsTheEndOfTextWiderThanTheBoxAndTheCaretWhenFocused) {
    input_->insert_text("a rather long name that overflows the box");
    const Rect b = input_->field().text_bounds();
    EXPECT_LT(b.x, 0) << "the start scrolls out to the left";
    // The right end of the text rests against the right gutter, so the last characters typed stay
    // in view.
    EXPECT_NEAR(b.x + b.width, input_->field().box_width() - k_text_gutter, 1.0);

    // Each RenderSupport collects the quads drawn into it, so the difference in size between the
    // two counts what focus adds.
    RenderSupport blurred, focused;
    input_->render(blurred, Matrix{}, 1);
    input_->set_focused(true);
    input_->render(focused, Matrix{}, 1);
    EXPECT_EQ(focused.size(), blurred.size() + 1) << "the caret";
    // Frames do not change the picture: the caret does not blink.
    const int redraws = input_->field().redraw_count();
    RenderSupport again;
    input_->render(again, Matrix{}, 1);
    EXPECT_EQ(again.size(), focused.size());
    input_->set_focused(false);
    input_->set_focused(true);
    input_->render(again, Matrix{}, 1);
    EXPECT_EQ(input_->field().redraw_count(), redraws) << "focus alone does not redraw the text";
}

// The base SetUp must run first because it creates input_. At (100, 100) with a 200 by 40 box the
// input covers x from 100 to 300 and y from 100 to 140, and the taps in the tests rely on that.
class RouterTest : public TextInputTest {
protected:
    void SetUp() override {
        TextInputTest::SetUp();
        stage_ = std::make_shared<Stage>();
        input_->set_position(100, 100);
        stage_->add_child(input_);
    }

    void tap(double x, double y) { router_.touch_began(stage_->hit_test({x, y})); }

    static SDL_Event text_event(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and at most size minus one bytes are copied, so the text stays
        // terminated even when it is cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        return e;
    }
    static SDL_Event key_event(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }

    std::shared_ptr<Stage> stage_;
    TextInputRouter router_;
};

// handle_event returns true when the focused input took the event and false when it is left to the
// application. The inserted text goes from "ab" to "ab火" and back to "ab" after the backspace, and
// return then runs on_enter once.
TEST_F(RouterTest, TypingGoesToTheInputTappedLast) {
    EXPECT_FALSE(router_.handle_event(text_event("a"))) << "nothing focused yet";
    tap(110, 110);
    EXPECT_TRUE(input_->focused());
    EXPECT_TRUE(router_.handle_event(text_event("ab")));
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "か");
    EXPECT_TRUE(router_.handle_event(edit));
    EXPECT_EQ(input_->composition(), "か");
    // This insert also ends the composition. Without it the backspace below would be refused, as
    // the IME owns that key while composing.
    EXPECT_TRUE(router_.handle_event(text_event("火")));
    EXPECT_TRUE(router_.handle_event(key_event(SDLK_BACKSPACE)));
    EXPECT_TRUE(router_.handle_event(key_event(SDLK_RETURN)));
    EXPECT_FALSE(router_.handle_event(key_event(SDLK_ESCAPE))) << "other keys stay the application's";
    EXPECT_EQ(input_->text(), "ab");
    EXPECT_EQ(enters_, 1);

    // A second input takes the focus; a tap elsewhere blurs.
    auto other = TextInput::make(fonts_, 200, 40);
    other->set_position(100, 300);
    stage_->add_child(other);
    tap(110, 310);
    EXPECT_FALSE(input_->focused());
    EXPECT_EQ(router_.focused(), other.get());
    // This point lies outside both inputs, and a tap that hits no input clears the focus.
    tap(10, 10);
    EXPECT_EQ(router_.focused(), nullptr);
    EXPECT_FALSE(router_.handle_event(text_event("z")));
    EXPECT_EQ(other->text(), "");
}

TEST_F(RouterTest, InputsThatLeftTheStageGetNothing) {
    tap(110, 110);
    input_->set_visible(false);
    EXPECT_FALSE(router_.handle_event(text_event("a")));
    input_->set_visible(true);
    tap(110, 110);
    // input_ still holds a reference, so the object is alive here; being off the stage is enough
    // to stop the typing.
    input_->remove_from_parent();
    EXPECT_FALSE(router_.handle_event(text_event("a")));
    EXPECT_EQ(input_->text(), "");

    // An input dropped by its own change handler, in the middle of an event.
    stage_->add_child(input_);
    tap(110, 110);
    TextInput* raw = input_.get();
    // A raw pointer is captured because a shared one would make the input own itself through its
    // handler and never be freed. Removal drops the stage's reference during the insert, so the
    // delivery must keep the input alive until the handler has returned.
    raw->on_change = [raw] { raw->remove_from_parent(true); };
    input_.reset();  // the stage holds the only reference now
    EXPECT_TRUE(router_.handle_event(text_event("a")));
    EXPECT_EQ(router_.focused(), nullptr);
    EXPECT_EQ(stage_->num_children(), 0);
}

}  // namespace
}  // namespace platform
