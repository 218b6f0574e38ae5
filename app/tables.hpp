#pragma once
// The thirteen embedded data tables: their formats and the parser that turns their CSV text into rows of
// positional fields. Parsing happens once at start; every reader afterwards takes rows by index and columns
// by position, so the row and column numbers here are the contract with the rest of the game.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

using FlagGroups = std::vector<std::vector<bool>>;
using Cell = std::variant<std::string, int, std::vector<int>, bool, FlagGroups>;

// One parsed line. The accessors are lenient on purpose: many rows are shorter than the widest one and
// readers ask for optional columns, so a missing column or a cell of another kind gives the empty value.
struct Row {
    std::vector<Cell> cells;

    size_t size() const { return cells.size(); }
    int i(size_t col) const;
    const std::string& s(size_t col) const;
    const std::vector<int>& list(size_t col) const;
    bool b(size_t col) const;
    const FlagGroups& flags(size_t col) const;
    nlohmann::json to_json() const;
};

using Table = std::vector<Row>;

// In the order the start sequence parses them.
enum class TableId {
    card,
    skill,
    tutorial,
    gem,
    word,
    big_word,
    battle_message,
    text,
    face,
    crypt,
    battle,
    cpu,
    yougosyu
};
inline constexpr size_t table_count = 13;

enum class ColumnKind { text, integer, integer_list, flag_groups, boolean };

struct TableFormat {
    std::string_view file_name;
    size_t head_lines = 0;
    bool id_dropped = false;
    char separator = ',';
    std::vector<size_t> integer_columns;
    std::vector<size_t> list_columns;
    std::vector<size_t> flag_columns;
    // Read as a number; true only when that number is 1.
    std::vector<size_t> boolean_columns;
    // List columns where a first number of 0 means "none": the list becomes empty.
    std::vector<size_t> zero_means_none_columns;

    // Column numbers count after the id has been dropped.
    ColumnKind kind(size_t col) const;
    bool zero_means_none(size_t col) const;
};

const TableFormat& table_format(TableId id);
std::string_view table_file_name(TableId id);  // "C_card_data", without an extension

// Field readers, exposed because a few readers outside the parser convert texts the same way.
int read_table_int(std::string_view field);
std::vector<int> read_table_list(std::string_view field);
FlagGroups read_table_flags(std::string_view field);

Table parse_table(std::string_view text, const TableFormat& format);

// Ascending by column 1 compared as UTF-16 code units (so Latin readings come before kana, and characters
// beyond the basic plane sort as their surrogates, below U+E000).
bool utf16_less(std::string_view a, std::string_view b);
void sort_glossary(Table& yougosyu_data);

// One caption row per CPU row: [Japanese name, "w_cpu_name_" + row number, [20]].
void append_cpu_name_rows(Table& word_data, const Table& cpu_data);

struct Tables {
    Table card_data, skill_data, tutorial_data, gem_data, word_data, big_word_data, battle_message_data, text_data,
        face_data, crypt_data, battle_data, cpu_data, yougosyu_data;
};

// Parses all thirteen in the start sequence's order, sorts the glossary and appends the CPU name rows.
// read_text gets the bare table name and returns the file's bytes (empty when it has none).
Tables parse_all_tables(const std::function<std::string(std::string_view file_name)>& read_text);

}  // namespace app
