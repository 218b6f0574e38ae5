#include "kit/card_text.hpp"

#include "platform/utf8.hpp"

#include <algorithm>

namespace kit {

namespace {

constexpr int k_keyword_class = 1;
constexpr int k_page_lines = 8;

const app::Row& skill_row(const app::Table& table, int number) {
    static const app::Row empty;
    return number >= 0 && std::size_t(number) < table.size() ? table[std::size_t(number)] : empty;
}

bool is_keyword(const app::Table& table, int number) {
    return skill_row(table, number).i(3) == k_keyword_class;
}

// English tables write "@" for a comma; a sentence has at most four of them.
std::string english_commas(std::string text) {
    std::size_t at = 0;
    for (int n = 0; n < 4 && (at = text.find('@', at)) != std::string::npos; ++n) text[at] = ',';
    return text;
}

// 1-2. Repeats of a keyword go (20 and 21 may stand more than once), and so do empty skills.
std::vector<int> without_repeats(const std::vector<int>& skills, const app::Table& table) {
    std::vector<int> kept;
    std::vector<bool> dropped(skills.size(), false);
    for (std::size_t i = 0; i < skills.size(); ++i) {
        if (dropped[i]) continue;
        const int n = skills[i];
        if (is_keyword(table, n) && n != 20 && n != 21)
            for (std::size_t j = i + 1; j < skills.size(); ++j)
                if (skills[j] == n) dropped[j] = true;
    }
    for (std::size_t i = 0; i < skills.size(); ++i)
        if (!dropped[i] && skills[i] != 0) kept.push_back(skills[i]);
    return kept;
}

}  // namespace

std::size_t utf16_length(std::string_view text) {
    std::size_t n = 0;
    for (const auto& c : platform::decode_utf8(text)) n += c.code > 0xFFFF ? 2 : 1;
    return n;
}

EffectPages compose_effect_text(std::vector<int> skills, const app::Table& table, bool english) {
    skills = without_repeats(skills, table);

    // 3. Keywords and sentences, each in its own order.
    std::vector<std::string> keywords, sentences;
    for (int n : skills) {
        const app::Row& row = skill_row(table, n);
        std::string text = english ? row.s(4) : row.s(0);
        if (is_keyword(table, n))
            keywords.push_back(std::move(text));
        else
            sentences.push_back(english ? english_commas(std::move(text)) : std::move(text));
    }

    // 4. The keyword line; the count holds the line and the blank line after it.
    std::string keyword_text;
    int lines = keywords.empty() ? 0 : 2;
    int on_line = 0;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        const std::string& k = keywords[i];
        const bool breaks = english ? on_line == 3 : utf16_length(keyword_text) + utf16_length(k) >= 11;
        if (breaks) {
            keyword_text += '\n';
            ++lines;
            on_line = 0;
        }
        keyword_text += k;
        ++on_line;
        if (i + 1 < keywords.size()) keyword_text += english ? ", " : "、";
    }

    // 5-6. Sentences fill page 1 up to eight lines; from the first that does not fit, all go to page 2.
    EffectPages pages{keyword_text, ""};
    bool spilled = false;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        std::string sentence = sentences[i];
        std::replace(sentence.begin(), sentence.end(), '_', '\n');
        const int sentence_lines = int(std::count(sentence.begin(), sentence.end(), '\n')) + 1;
        if (spilled || lines + sentence_lines + 1 > k_page_lines) {
            spilled = true;
            pages.page2 += sentence;
            if (i + 1 < sentences.size()) pages.page2 += "\n\n";
        } else {
            if (!pages.page1.empty()) pages.page1 += "\n\n";
            lines += sentence_lines + 1;
            pages.page1 += sentence;
        }
    }
    return pages;
}

}  // namespace kit
