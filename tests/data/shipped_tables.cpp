/*
 * Gives the table tests one parsed copy of the CSV data and the fixed lists they hold it against.
 * File bytes go through the real parser into a table set built on first use, and the deck and card
 * checks read their rows from that set by column number. The id lists are constants built inside
 * functions, so the references handed out stay valid until the program ends and no call order is
 * needed.
 */
#include "tests/data/shipped_tables.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace data_test {

std::string read_data_file(std::string_view stem) {
    // Binary mode keeps carriage returns in the text, which is why without_cr exists.
    std::ifstream in(std::string(VEXMOOR_SOURCE_DIR) + "/data/" + std::string(stem) + ".csv", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const app::Tables& shipped() {
    static const app::Tables tables = app::parse_all_tables([](std::string_view stem) { return read_data_file(stem); });
    return tables;
}

size_t utf8_length(std::string_view text) {
    size_t n = 0;
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so the two bytes C3 A9
    // count as one. The text is not validated.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string_view without_cr(std::string_view text) {
    // Drops one CR at most and copies nothing, so the result lives only as long as the text it
    // views.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

// Returns the first fault found. The order matters: the jewel is range-checked before it indexes
// jewel_colours, and each card number before it indexes the table.
std::string deck_fault(const std::vector<int>& deck, int jewel) {
    static const char* const jewel_colours[] = {"yellow", "blue", "red", "green", "purple"};
    const app::Table& cards = shipped().card_data;
    if (deck.size() != 25) return "holds " + std::to_string(deck.size()) + " cards";
    if (jewel < 0 || jewel > 4) return "has no jewel";
    std::set<std::string> colours;
    for (int n : deck) {
        if (n < 0 || static_cast<size_t>(n) >= cards.size()) return "names card " + std::to_string(n);
        const app::Row& c = cards[static_cast<size_t>(n)];
        // Counts over the whole deck, so the first copy met already reports the fault; two copies
        // give 2 and pass.
        if (std::count(deck.begin(), deck.end(), n) > 2) return "holds card " + std::to_string(n) + " thrice";
        if (c.i(15) < 0) return "holds unsold card " + std::to_string(n);
        // Grey stays out of the set, so grey plus two colours still passes the final check.
        if (c.s(1) != "grey") colours.insert(c.s(1));
        if (c.i(5) > 0 && c.s(1) != "grey" && c.s(1) != jewel_colours[jewel])
            return "holds soul card " + std::to_string(n) + " of another colour";
    }
    if (colours.size() > 2) return "has " + std::to_string(colours.size()) + " colours";
    return "";
}

bool cpu_models(const app::Row& card) {
    if (card.i(15) < 0 || card.i(20) == 1) return false;
    // Spells are decided by column 14 of the card alone; their skill list is not read.
    if (card.s(2) == "spell") return cpu_modelled_spells().count(card.i(14)) > 0;
    const app::Table& skills = shipped().skill_data;
    for (int s : card.list(6)) {
        const app::Row& skill = skills.at(static_cast<size_t>(s));
        int timing = skill.i(2);
        // Only timings 10 and 15 need a modelled ability. Skills with other timings pass, as does
        // a card with no skills, while one unmodelled skill rejects the card.
        if ((timing == 10 || timing == 15) && !cpu_modelled_shouts().count(skill.i(1))) return false;
    }
    return true;
}

const std::set<int>& forbidden_abilities() {
    static const std::set<int> s = {21,  26,  34,  51,  74,  88,  106, 107, 113, 126, 136, 137, 140, 149, 153, 154, 156,
                                    157, 161, 163, 172, 174, 199, 202, 207, 208, 209, 222, 223, 228, 234, 245, 247, 258,
                                    267, 277, 278, 293, 308, 309, 310, 408, 409, 418, 419, 428, 429, 438, 439};
    return s;
}

bool ability_has_case(int ability) {
    // Both ranges include their ends: 313 and 400 qualify, 314 does not, and 26 is in range but
    // excluded by the list.
    bool in_range = (ability >= 20 && ability <= 313) || (ability >= 400 && ability <= 448);
    return in_range && !forbidden_abilities().count(ability);
}

const std::set<int>& choosing_abilities() {
    static const std::set<int> s = {20,  22,  23,  25,  32,  49,  61,  76,  77,  78,  79,  82,  95,  96,
                                    104, 114, 139, 141, 142, 143, 144, 145, 146, 147, 169, 171, 204, 206,
                                    210, 219, 220, 226, 227, 233, 235, 236, 251, 252, 275, 298, 300, 305};
    return s;
}

const std::set<int>& death_abilities() {
    static const std::set<int> s = {24,  39,  53,  65,  80,  119, 127, 178, 180, 183, 198, 211, 212, 214, 216, 217,
                                    229, 231, 243, 244, 249, 250, 255, 259, 270, 271, 276, 281, 297, 303, 307, 313};
    return s;
}

const std::set<int>& aura_abilities() {
    static const std::set<int> s = {29,  45,  46,  67,  75,  87,  100, 117, 118, 121, 122,
                                    128, 168, 173, 175, 176, 196, 241, 265, 273, 280, 283};
    return s;
}

const std::set<int>& random_abilities() {
    // The lists may overlap: 217 is also a death ability and 220 also a choosing one.
    static const std::set<int> s = {38,  47,  80,  105, 108, 112, 125, 130, 193, 197, 201, 217, 218, 219,
                                    220, 231, 239, 243, 257, 259, 264, 276, 287, 294, 296, 297, 302, 306};
    return s;
}

const std::vector<int>& keyed_skills() {
    static const std::vector<int> v = {62,  108, 117, 119, 127, 130, 131, 136, 144,
                                       199, 206, 221, 225, 231, 246, 247, 321};
    return v;
}

bool turn_owner_timing(int timing) {
    switch (timing) {
        case 10:
        case 15:
        case 43:
        case 53:
        case 60:
        case 61:
        case 80:
            return true;
        default:
            return false;
    }
}

const std::set<int>& cpu_modelled_shouts() {
    // Matched against column 1 of a skill row, so adding an id here makes cpu_models accept more
    // cards.
    static const std::set<int> s = {20,  25,  38,  63,  66,  77,  89,  90,  91,  95,  99,  104, 114,
                                    129, 139, 141, 142, 143, 145, 146, 147, 162, 167, 169, 179, 194,
                                    232, 233, 236, 242, 248, 251, 254, 282, 284, 291, 298};
    return s;
}

const std::set<int>& cpu_modelled_spells() {
    // Matched against column 14 of a card row, not against a skill's ability id, so these numbers
    // must not be mixed with the lists above.
    static const std::set<int> s = {300, 301, 302, 304, 306, 307, 310, 312, 313, 314, 315, 316, 320, 321, 322,
                                    323, 326, 330, 331, 332, 333, 334, 335, 336, 337, 340, 341, 343, 344};
    return s;
}

}  // namespace data_test
