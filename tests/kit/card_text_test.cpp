// The zoom's effect text: keyword lines, sentences and the split into two pages.
#include "kit/card_text.hpp"

#include <gtest/gtest.h>

namespace {

using app::Cell;
using app::Row;
using kit::compose_effect_text;
using kit::EffectPages;

// [Japanese, ability, timing, class, English]
Row skill(std::string ja, int cls, std::string en) {
    return Row{{Cell{std::move(ja)}, Cell{0}, Cell{0}, Cell{cls}, Cell{std::move(en)}}};
}

app::Table skills() {
    app::Table t;
    t.push_back(skill("", 0, "w"));                            // 0: the empty skill
    t.push_back(skill("突撃", 1, "Charge"));                   // 1
    t.push_back(skill("守護", 1, "Guard"));                    // 2
    t.push_back(skill("飛行", 1, "Flying"));                   // 3
    t.push_back(skill("貫通攻撃", 1, "Pierce"));               // 4
    t.push_back(skill("毒", 1, "Poison"));                     // 5
    t.push_back(skill("再生", 1, "Regrow"));                   // 6
    t.push_back(skill("呪い", 1, "Curse"));                    // 7
    t.push_back(skill("一_二_三_四_五", 0, "a_b_c_d_e"));      // 8: five lines
    t.push_back(skill("一_二_三_四", 0, "a@ b@ c@ d@ e@ f"));  // 9: four lines; six at signs
    t.push_back(skill("一行", 0, "one"));                      // 10
    while (t.size() < 20) t.push_back(skill("", 0, "w"));
    t.push_back(skill("先制", 1, "First"));   // 20
    t.push_back(skill("連撃", 1, "Double"));  // 21
    return t;
}

TEST(EffectText, KeywordLines) {
    const app::Table t = skills();
    struct Case {
        const char* what;
        std::vector<int> list;
        bool english;
        std::string page1;
    };
    const Case cases[] = {
        {"seven English keywords: three, three and one",
         {1, 2, 3, 4, 5, 6, 7},
         true,
         "Charge, Guard, Flying, \nPierce, Poison, Regrow, \nCurse"},
        // "突撃、守護、毒、" is 8 characters and 8 + 2 < 11 keeps 再生 on the line; then 11 + 2 breaks,
        // and from then on every further keyword stands on a line of its own.
        {"Japanese keywords break at eleven characters",
         {1, 2, 5, 6, 7, 3},
         false,
         "突撃、守護、毒、再生、\n呪い、\n飛行"},
        {"a repeated keyword is listed once", {1, 2, 1, 2}, true, "Charge, Guard"},
        {"20 and 21 as often as they stand", {20, 21, 20, 21}, true, "First, Double, First, \nDouble"},
        {"empty skills are dropped", {0, 1, 0}, true, "Charge"},
        {"no skills at all", {0}, false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(compose_effect_text(c.list, t, c.english).page1, c.page1) << c.what;
}

TEST(EffectText, Pages) {
    const app::Table t = skills();
    struct Case {
        const char* what;
        std::vector<int> list;
        EffectPages pages;
    };
    const Case cases[] = {
        // Four keywords take two lines (count 3): five lines more would be 9.
        {"a five-line sentence after two keyword lines goes to page 2, and all after it",
         {1, 2, 3, 4, 8, 10},
         {"Charge, Guard, Flying, \nPierce", "a\nb\nc\nd\ne\n\none"}},
        {"a four-line sentence after two keyword lines stays (8)",
         {1, 2, 3, 4, 9},
         {"Charge, Guard, Flying, \nPierce\n\na, b, c, d, e@ f", ""}},
        {"sentences alone", {10, 10}, {"one\n\none", ""}},
        {"the first that does not fit takes the rest with it", {10, 8, 10}, {"one\n\na\nb\nc\nd\ne", "one"}},
    };
    for (const auto& c : cases) EXPECT_EQ(compose_effect_text(c.list, t, true), c.pages) << c.what;
    // Japanese sentences keep their text; the keyword line counts the same way.
    EXPECT_EQ(compose_effect_text({1, 8}, t, false), (EffectPages{"突撃\n\n一\n二\n三\n四\n五", ""}));
}

TEST(EffectText, UnknownSkillNumbersReadAsNothing) {
    const app::Table t = skills();
    EXPECT_EQ(compose_effect_text({1, 999, -4}, t, true), (EffectPages{"Charge\n\n\n\n", ""}));
}

}  // namespace
