// The card faces' text pictures: every effect text fits the card's text box, however long.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/assetgen/card_art.hpp"
#include "tools/assetgen/manifest.hpp"
#include "tools/assetgen/text_block.hpp"
#include "tools/assetgen/ui_art.hpp"

namespace assetgen {
namespace {

GameData texts() {
    GameData data;
    data.skills.resize(5);
    data.skills[1] = {"挑発", "Taunt", true};
    data.skills[2] = {"自分のターン開始時、ダメージを受けていれば自身を1回復。",
                      "At the start of your turn@ heal 1 damage from it.", false};
    data.skills[3] = {
        "カウントダウン3：カウントダウンが終わった時、他のモンスター全てを破壊する。相手は追加のターンを得る。",
        "Countdown 3: when its countdown ends@ destroy every other monster. Your opponent takes an extra "
        "turn and draws two cards.",
        false};
    std::string huge_ja;
    std::string huge_en;
    for (int i = 0; i < 12; ++i) {
        huge_ja += "敵のモンスター全てに1ダメージを与える。";
        huge_en += "Deal 1 damage to every enemy monster. ";
    }
    data.skills[4] = {huge_ja, huge_en, false};
    return data;
}

struct Painted {
    Canvas picture;
    EffectRoom room;
};

class CardEffect : public ::testing::TestWithParam<Language> {
protected:
    Painted paint(const std::vector<int>& skills) {
        const GameData data = texts();
        FontSet fonts(make_manifest(data, GetParam()).fonts);
        PaintReport report;
        const PaintContext context{GetParam(), fonts, data, report};
        CardInfo card;
        card.skills = skills;
        return {paint_card_effect(context, card), effect_room(GetParam())};
    }
};

TEST_P(CardEffect, EveryTextStaysInTheTextBox) {
    for (const std::vector<int>& skills : std::vector<std::vector<int>>{{1}, {1, 2}, {1, 2, 3}, {2, 3, 3}, {4}}) {
        SCOPED_TRACE(::testing::PrintToString(skills));
        const Painted p = paint(skills);
        ASSERT_FALSE(p.picture.empty());
        EXPECT_LE(p.picture.height(), p.room.height);
        // The ink's width and its one-pixel margins, after the blank kept on the left.
        EXPECT_LE(p.picture.width(), p.room.left_pad + p.room.width + 2);
    }
}

TEST_P(CardEffect, ATextTooLongForTheSmallestSizeIsScaledWholeNotCut) {
    const Painted huge = paint({4});
    EXPECT_EQ(huge.picture.height(), huge.room.height);
    // Scaled as a whole, it is narrower than the lines it was wrapped to; cut, it would keep them.
    EXPECT_LT(huge.picture.width(), huge.room.left_pad + huge.room.width - 10);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CardEffect, ::testing::Values(Language::english, Language::japanese),
                         [](const auto& info) { return std::string(language_code(info.param)); });

// Banner words stay on the banner's panel, in either language, however long the word.
TEST(UiArt, BannerTextStaysOnItsPanel) {
    for (const Language language : {Language::english, Language::japanese}) {
        const GameData data;
        FontSet fonts(make_manifest(data, language).fonts);
        PaintReport report;
        const PaintContext context{language, fonts, data, report};
        const Canvas banner = paint_ui(context, "how_to_deck");
        const int left = static_cast<int>(banner.width() * 0.08F);
        const int right = static_cast<int>(banner.width() * 0.92F);
        int stray = 0;
        for (int y = 0; y < banner.height(); ++y) {
            for (int x = 0; x < banner.width(); ++x) {
                const Pixel& p = banner.at(x, y);
                const bool white = p.a > 200 && std::min({p.r, p.g, p.b}) > 235;
                stray += white && (x < left || x >= right) ? 1 : 0;
            }
        }
        EXPECT_EQ(stray, 0) << language_code(language);
    }
}

}  // namespace
}  // namespace assetgen

namespace assetgen {
namespace {

// The text pictures follow the line rules of Japanese: no line of any width starts with a comma, a
// full stop, a closing bracket, the long-vowel mark or a small kana, and none ends with an opening
// bracket.
TEST(WrapText, JapaneseLinesFollowTheLineStartAndLineEndRules) {
    const GameData data;
    FontSet fonts(make_manifest(data, Language::japanese).fonts);
    const std::string text =
        "「ドロー」したカードは、相手のターン終了時（次のターン）まで『封印』される。ちょっと待ってー。";
    const std::vector<std::string> starts = {"、", "。", "）", "」", "』", "ー", "ょ", "っ"};
    const std::vector<std::string> ends = {"（", "「", "『"};
    // From four characters up: every unbreakable run of the text ("ロー」", "ちょっ") fits a line.
    for (int width = 100; width <= 400; width += 7) {
        const std::vector<std::string> lines = wrap_text(fonts, "Yasashisa", 20, {text}, width);
        std::string joined;
        for (const std::string& line : lines) {
            SCOPED_TRACE("width " + std::to_string(width) + ": " + line);
            joined += line;
            for (const std::string& s : starts) EXPECT_NE(line.rfind(s, 0), 0u);
            for (const std::string& e : ends)
                EXPECT_FALSE(line.size() >= e.size() && line.compare(line.size() - e.size(), e.size(), e) == 0);
        }
        EXPECT_EQ(joined, text) << "width " << width;
    }
}

}  // namespace
}  // namespace assetgen
