#pragma once
// The line-start and line-end rules of Japanese typesetting: closing brackets, the comma and full
// stop, the long-vowel mark, the iteration marks and the small kana never begin a line; opening
// brackets never end one. The line breaker (text_layout.hpp) keeps them, for the game's text fields and
// for the asset generator's text pictures alike.

namespace platform {

constexpr bool no_line_start(char32_t c) {
    switch (c) {
        case U'、':
        case U'。':
        case U'，':
        case U'．':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'〕':
        case U'〉':
        case U'》':
        case U'］':
        case U'｝':
        case U'ー':
        case U'～':
        case U'・':
        case U'：':
        case U'；':
        case U'！':
        case U'？':
        case U'ゝ':
        case U'ゞ':
        case U'ヽ':
        case U'ヾ':
        case U'々':
        case U'ぁ':
        case U'ぃ':
        case U'ぅ':
        case U'ぇ':
        case U'ぉ':
        case U'っ':
        case U'ゃ':
        case U'ゅ':
        case U'ょ':
        case U'ゎ':
        case U'ゕ':
        case U'ゖ':
        case U'ァ':
        case U'ィ':
        case U'ゥ':
        case U'ェ':
        case U'ォ':
        case U'ッ':
        case U'ャ':
        case U'ュ':
        case U'ョ':
        case U'ヮ':
        case U'ヵ':
        case U'ヶ':
        case U'ｧ':
        case U'ｨ':
        case U'ｩ':
        case U'ｪ':
        case U'ｫ':
        case U'ｯ':
        case U'ｬ':
        case U'ｭ':
        case U'ｮ':
        case U'ｰ':
        case U'｡':
        case U'､':
        case U'｣':
        case U')':
        case U']':
        case U'}':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U':':
        case U';':
            return true;
        default:
            return false;
    }
}

constexpr bool no_line_end(char32_t c) {
    switch (c) {
        case U'（':
        case U'「':
        case U'『':
        case U'【':
        case U'〔':
        case U'〈':
        case U'《':
        case U'［':
        case U'｛':
        case U'｢':
        case U'(':
        case U'[':
        case U'{':
            return true;
        default:
            return false;
    }
}

// A line may end between these two characters as far as the rules go.
constexpr bool line_rules_allow_break(char32_t before, char32_t after) {
    return !no_line_start(after) && !no_line_end(before);
}

}  // namespace platform
