/*
 * Checks names against the face table by case-sensitive substring search, so a banned word also
 * matches inside a longer word.
 */
#include "app/banned_words.hpp"

namespace app {

std::string banned_word(const Row& face_row) {
    std::string word = face_row.s(2);
    while (!word.empty() && (word.back() == '\r' || word.back() == '\n')) word.pop_back();
    return word;
}

bool has_banned_word(std::string_view name, const Table& face_data) {
    for (const Row& row : face_data) {
        const std::string word = banned_word(row);
        // An empty word would be found in every name.
        if (!word.empty() && name.find(word) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace app
