/*
 * Turns the comma-separated tables of one directory into a single GameData. read_table cuts a file
 * into rows of text, and field, number and number_list pick columns out of a row, giving an empty
 * string or 0 where a column is absent. load_game_data calls them table by table, and the order
 * matters for captions: the first entry for a key stays, so the caption tables are read before the
 * opponents' names are added. Card and skill numbers are not read from the files but follow from
 * the order of the rows kept.
 */
#include "tools/assetgen/game_data.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

using Fields = std::vector<std::string>;

// The tables' own rules: LF-cut lines, a fixed number of head lines, comma-cut fields without
// quoting, lines with an empty first field skipped, and optionally the id field dropped.
std::vector<Fields> read_table(const fs::path& path, std::size_t head_lines, bool id_dropped, bool& found) {
    // Binary mode keeps the bytes as they are, so the byte order mark and the carriage returns are
    // handled here, alike on every platform.
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    std::vector<Fields> rows;
    if (!found) {
        return rows;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    std::size_t line_number = 0;
    std::size_t start = 0;
    // The bound includes text.size() so that a last line without a line feed is read. After a
    // final line feed this yields one more, empty line, which the empty first field test drops.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Every line counts toward the head, blank ones included.
        if (line_number++ < head_lines) {
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();  // the pictures show texts; a line end is never part of one
        }
        Fields fields;
        std::size_t from = 0;
        while (true) {
            const std::size_t comma = line.find(',', from);
            fields.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos) {
                break;
            }
            from = comma + 1;
        }
        // Tested before the id is dropped, so it is the id that must not be empty. With
        // id_dropped, "7,Fox,blue" becomes "Fox", "blue", and column numbers used by callers start
        // after the id.
        if (fields.empty() || fields[0].empty()) {
            continue;
        }
        if (id_dropped) {
            fields.erase(fields.begin());
        }
        rows.push_back(std::move(fields));
        if (end == text.size()) {
            break;
        }
    }
    return rows;
}

// The reference points into the row or to a shared empty string, so it must not outlive the row.
const std::string& field(const Fields& row, std::size_t col) {
    static const std::string empty;
    return col < row.size() ? row[col] : empty;
}

int number(const Fields& row, std::size_t col) {
    const std::string& text = field(row, col);
    return static_cast<int>(std::strtod(text.c_str(), nullptr));  // cut toward zero, as the game reads it
}

// Dots separate the numbers here: "3.12" gives 3 and 12, not a fraction. An empty field gives a
// single 0, and so does an empty piece between two dots.
std::vector<int> number_list(const Fields& row, std::size_t col) {
    std::vector<int> out;
    const std::string& text = field(row, col);
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t dot = text.find('.', from);
        const std::string piece = text.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        out.push_back(static_cast<int>(std::strtod(piece.c_str(), nullptr)));
        if (dot == std::string::npos) {
            break;
        }
        from = dot + 1;
    }
    return out;
}

void read_captions(const fs::path& path, GameData& data) {
    bool found = false;
    for (const Fields& row : read_table(path, 0, false, found)) {
        const std::string& key = field(row, 1);
        if (key.empty()) {
            continue;
        }
        // emplace leaves an existing key alone, so the first row for a key wins, across all the
        // caption tables. Adding to caption_order only on success keeps that list free of
        // duplicates and in step with the map.
        if (data.captions.emplace(key, CaptionText{field(row, 0), field(row, 3), field(row, 2)}).second) {
            data.caption_order.push_back(key);
        }
    }
    if (!found) {
        data.missing_tables.push_back(path.filename().string());
    }
}

}  // namespace

const std::vector<std::string>& default_gem_keys() {
    static const std::vector<std::string> keys{"topaz", "sapphire", "ruby", "emerald", "amethyst"};
    return keys;
}

// Returns a count, one more than the highest character number: an opponent with character 14 gives
// at least 15. Face rows can raise it too, but only up to 16, while opponents have no such cap.
int GameData::character_count() const {
    int count = 13;  // the twelve opponents' avatars and the player's first one
    for (const CpuInfo& cpu : cpus) {
        count = std::max(count, cpu.character + 1);
    }
    // Rows of the face table beyond the characters hold only banned words (offsets 1 and 0).
    int faces = 0;
    for (const auto& [x, y] : face_offsets) {
        if (x == 1 && y == 0) {
            break;
        }
        ++faces;
    }
    return std::max(count, std::min(faces, 16));
}

GameData load_game_data(const fs::path& dir) {
    GameData data;
    bool found = false;

    // found is overwritten by each read_table call, so it has to be checked before the next table
    // is read.
    for (const Fields& row : read_table(dir / "C_card_data.csv", 3, true, found)) {
        CardInfo card;
        // The size before the push is the index this card will have, so cards[n].number == n.
        card.number = static_cast<int>(data.cards.size());
        card.name_ja = field(row, 0);
        card.colour = field(row, 1);
        // Only the exact word "spell" makes a spell; an empty or absent field counts as a monster.
        card.monster = field(row, 2) != "spell";
        card.cost = number(row, 3);
        card.name_en = field(row, 4);
        card.soul = number(row, 5);
        // Zeros mean no skill and are left out, so "4.0.9" is stored as 4, 9 and an empty field as
        // no skills at all.
        for (const int skill : number_list(row, 6)) {
            if (skill != 0) {
                card.skills.push_back(skill);
            }
        }
        card.attack = number(row, 7);
        card.health = number(row, 8);
        card.doll = number(row, 9) == 1;
        card.art = number(row, 10);
        // The window's corner is held within 0 to 200 on both axes, so 250 becomes 200 and a
        // negative or missing value 0.
        card.art_x = std::clamp(number(row, 11), 0, 200);
        card.art_y = std::clamp(number(row, 12), 0, 200);
        card.rarity = number(row, 15);
        data.cards.push_back(std::move(card));
    }
    if (!found) {
        data.missing_tables.push_back("C_card_data.csv");
    }

    for (const Fields& row : read_table(dir / "C_skill_data.csv", 10, true, found)) {
        data.skills.push_back(SkillInfo{field(row, 0), field(row, 4), number(row, 3) == 1});
    }
    if (!found) {
        data.missing_tables.push_back("C_skill_data.csv");
    }

    read_captions(dir / "C_word_data.csv", data);
    read_captions(dir / "C_big_word_data.csv", data);
    read_captions(dir / "C_text_data.csv", data);

    for (const Fields& row : read_table(dir / "C_battle_message_data.csv", 0, false, found)) {
        const std::string& id = field(row, 1);
        // The columns differ from the caption tables: English is in column 2 and there are no
        // groups. Again the first row for an id wins.
        if (!id.empty() && data.messages.emplace(id, CaptionText{field(row, 0), field(row, 2), ""}).second) {
            data.message_order.push_back(id);
        }
    }
    if (!found) {
        data.missing_tables.push_back("C_battle_message_data.csv");
    }

    for (const Fields& row : read_table(dir / "C_cpu_data.csv", 2, true, found)) {
        data.cpus.push_back(CpuInfo{field(row, 0), field(row, 2), std::max(number(row, 3), 0)});
    }
    if (!found) {
        data.missing_tables.push_back("C_cpu_data.csv");
    }
    // The start-up adds one word picture per opponent row, keyed by row number, with the Japanese
    // name; the English build shows the English name under the same key.
    for (std::size_t i = 0; i < data.cpus.size(); ++i) {
        const std::string key = "w_cpu_name_" + std::to_string(i);
        if (data.captions.emplace(key, CaptionText{data.cpus[i].name_ja, data.cpus[i].name_en, "20"}).second) {
            data.caption_order.push_back(key);
        }
    }

    for (const Fields& row : read_table(dir / "C_gem_data.csv", 2, true, found)) {
        if (data.gem_keys.size() < 5 && !field(row, 1).empty()) {
            data.gem_keys.push_back(field(row, 1));
        }
    }
    // Anything short of five keys discards those read and takes the whole default list, so kinds
    // from the two sources never mix.
    if (data.gem_keys.size() != 5) {
        data.gem_keys = default_gem_keys();
    }

    for (const Fields& row : read_table(dir / "C_face_data.csv", 0, false, found)) {
        data.face_offsets.emplace_back(number(row, 0), number(row, 1));
    }

    for (const Fields& row : read_table(dir / "C_yougosyu_data.csv", 0, false, found)) {
        data.extra_texts.push_back(field(row, 0));
        data.extra_texts.push_back(field(row, 2));
    }
    for (const Fields& row : read_table(dir / "C_tutorial_data.csv", 1, true, found)) {
        data.extra_texts.push_back(field(row, 0));
        data.extra_texts.push_back(field(row, 13));
    }
    return data;
}

}  // namespace assetgen
