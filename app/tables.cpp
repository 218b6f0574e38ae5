/*
 * Turns the game's text tables into rows of typed cells and hands them out as one Tables value.
 * parse_all_tables fetches each text through the caller's read_text and passes it to parse_table,
 * which splits it into lines and fields and lets the table's TableFormat decide how convert_field
 * reads each column. Readers then use the Row getters, which answer a missing column or a cell of
 * another type with an empty value instead of failing. Sorting the glossary and adding the CPU
 * names to the word table come last, because they work on finished tables.
 */
#include "app/tables.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace app {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// Three groups of flags_per_group; read_table_flags creates exactly three, so these numbers must
// change together.
constexpr size_t max_flag_pieces = 18;
constexpr size_t flags_per_group = 6;

// Gives nullptr both for a column past the row's end and for a cell holding another type. The
// pointer refers into cells and lasts only as long as that vector is left unchanged.
template <class T>
const T* cell_as(const std::vector<Cell>& cells, size_t col) {
    if (col >= cells.size()) return nullptr;
    return std::get_if<T>(&cells[col]);
}

// The result is never empty: an empty text gives one empty piece, and a trailing separator gives
// an empty last piece. Callers rely on this when they take front() unchecked. The pieces are views
// into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// The whole field must be a number, as the table authors' spreadsheet wrote it; anything else is "no value".
std::optional<double> read_number(std::string_view field) {
    std::string_view s = trim(field);
    // A blank field is the number 0, not "no value", so it reads as 0 in an integer column and as
    // false in a boolean one.
    if (s.empty()) return 0.0;
    // from_chars does not accept a leading plus, so it is removed here; a second sign, as in
    // "+-5", is refused.
    if (s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '-' || s.front() == '+') return std::nullopt;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Stopping early means trailing characters: "1,5" ends at the comma and is refused. A number
    // too large for a double is refused through ec.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Cut toward zero and wrapped into 32 bits, so that no text, however large, is undefined behaviour.
int cut_to_int(double value) {
    // from_chars also reads "inf" and "nan", which have no integer value and would not survive the
    // steps below.
    if (!std::isfinite(value)) return 0;
    constexpr double two_32 = 4294967296.0;
    // 3000000000 stays as it is here and comes out as -1294967296. -1.7 is cut to -1, raised by
    // 2^32 to 4294967295, and comes out as -1 again. The raise is needed because converting a
    // negative double to an unsigned type is undefined.
    double wrapped = std::fmod(std::trunc(value), two_32);
    if (wrapped < 0) wrapped += two_32;
    return static_cast<int32_t>(static_cast<uint32_t>(wrapped));
}

bool contains(const std::vector<size_t>& columns, size_t col) {
    return std::find(columns.begin(), columns.end(), col) != columns.end();
}

Cell convert_field(std::string_view field, size_t col, const TableFormat& format) {
    switch (format.kind(col)) {
        case ColumnKind::integer:
            return read_table_int(field);
        case ColumnKind::integer_list: {
            std::vector<int> list = read_table_list(field);
            // A leading 0 empties the whole list, whatever follows it: "0.5" is read as 0 and 5
            // and ends up empty. A blank field reads as a single 0 and so becomes empty too, while
            // in other list columns it stays a list holding 0.
            if (format.zero_means_none(col) && list.front() == 0) list.clear();
            return list;
        }
        case ColumnKind::flag_groups:
            return read_table_flags(field);
        case ColumnKind::boolean: {
            std::optional<double> n = read_number(field);
            return n.has_value() && *n == 1.0;
        }
        case ColumnKind::text:
            break;
    }
    // Text is kept exactly as it stands in the field, without trimming.
    return std::string(field);
}

// A CR LF text's empty line arrives here as a lone CR: it is as empty as a line can be.
bool first_field_empty(const std::vector<std::string_view>& fields) {
    return fields.front().empty() || (fields.size() == 1 && fields.front() == "\r");
}

// Both ends are included: columns(4, 8) gives 4, 5, 6, 7 and 8.
std::vector<size_t> columns(size_t first, size_t last) {
    std::vector<size_t> out;
    for (size_t c = first; c <= last; ++c) out.push_back(c);
    return out;
}

std::vector<size_t> join(std::vector<size_t> a, const std::vector<size_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Column numbers are those of the finished row. Where id_dropped is set they count from the field
// after the id, so column 3 of the card table is the fifth field of its line. A column named in no
// list is read as text.
std::array<TableFormat, table_count> make_formats() {
    std::array<TableFormat, table_count> f;
    auto at = [&](TableId id) -> TableFormat& { return f[static_cast<size_t>(id)]; };
    at(TableId::card) = {.file_name = "C_card_data",
                         .head_lines = 3,
                         .id_dropped = true,
                         .integer_columns = join({3, 5, 7, 8, 10, 11, 12}, columns(14, 20)),
                         .list_columns = {6, 13},
                         .boolean_columns = {9},
                         .zero_means_none_columns = {13}};
    at(TableId::skill) = {
        .file_name = "C_skill_data", .head_lines = 10, .id_dropped = true, .integer_columns = {1, 2, 3, 5, 6, 7, 8, 9}};
    at(TableId::tutorial) = {.file_name = "C_tutorial_data",
                             .head_lines = 1,
                             .id_dropped = true,
                             .integer_columns = {1, 2, 4, 5, 7, 9},
                             .list_columns = {3, 8, 12},
                             .flag_columns = {6, 10, 11}};
    at(TableId::gem) = {.file_name = "C_gem_data",
                        .head_lines = 2,
                        .id_dropped = true,
                        .integer_columns = {5, 6},
                        .list_columns = {3, 4}};
    at(TableId::word) = {.file_name = "C_word_data", .list_columns = {2}};
    at(TableId::big_word) = {.file_name = "C_big_word_data", .list_columns = {2}};
    at(TableId::battle_message) = {.file_name = "C_battle_message_data"};
    at(TableId::text) = {.file_name = "C_text_data", .list_columns = {2}};
    at(TableId::face) = {.file_name = "C_face_data", .integer_columns = {0, 1}};
    at(TableId::crypt) = {.file_name = "C_crypt_data", .integer_columns = {2}};
    at(TableId::battle) = {.file_name = "C_battle_data", .separator = ';'};
    at(TableId::cpu) = {.file_name = "C_cpu_data",
                        .head_lines = 2,
                        .id_dropped = true,
                        .integer_columns = join({1, 3}, columns(9, 18)),
                        .list_columns = join(columns(4, 8), columns(19, 23))};
    at(TableId::yougosyu) = {.file_name = "C_yougosyu_data"};
    return f;
}

// Decodes one code point at s[i]; a malformed sequence yields U+FFFD and consumes one byte.
char32_t decode_utf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    // A tail of 4 marks a byte that cannot start a sequence: a stray continuation byte, or 0xF8
    // and above.
    size_t tail = lead < 0x80             ? 0
                  : (lead & 0xE0) == 0xC0 ? 1
                  : (lead & 0xF0) == 0xE0 ? 2
                  : (lead & 0xF8) == 0xF0 ? 3
                                          : 4;
    if (tail == 0) {
        ++i;
        return lead;
    }
    // The least value each length may encode. It refuses overlong forms: the bytes C0 80 decode to
    // 0, which is below 0x80.
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (tail < 4 && i + tail < s.size()) {
        // The shift leaves the lead byte's payload: 5, 4 or 3 bits for a tail of 1, 2 or 3. The
        // bytes E3 81 82 give 3, then 0xC1, then 0x3042.
        char32_t cp = lead & (0x3F >> tail);
        size_t k = 1;
        for (; k <= tail && (byte(i + k) & 0xC0) == 0x80; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
        bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (k > tail && cp >= smallest[tail] && cp <= 0x10FFFF && !surrogate) {
            i += tail + 1;
            return cp;
        }
    }
    ++i;
    return 0xFFFD;
}

std::u16string to_utf16(std::string_view s) {
    std::u16string out;
    // Enough for any input, since no sequence gives more units than it has bytes: four bytes make
    // two units, and a malformed byte makes one.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = decode_utf8(s, i);
        if (cp >= 0x10000) {
            // Beyond 16 bits a code point becomes a surrogate pair: U+1F600 leaves 0xF600, which
            // splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

}  // namespace

// No conversion takes place: a boolean cell holding true gives 0 here, not 1.
int Row::i(size_t col) const {
    const int* v = cell_as<int>(cells, col);
    return v ? *v : 0;
}

const std::string& Row::s(size_t col) const {
    // The static gives the returned reference something lasting to point at when there is no such
    // cell; list and flags do the same.
    static const std::string empty;
    const std::string* v = cell_as<std::string>(cells, col);
    return v ? *v : empty;
}

const std::vector<int>& Row::list(size_t col) const {
    static const std::vector<int> empty;
    const std::vector<int>* v = cell_as<std::vector<int>>(cells, col);
    return v ? *v : empty;
}

bool Row::b(size_t col) const {
    const bool* v = cell_as<bool>(cells, col);
    return v && *v;
}

const FlagGroups& Row::flags(size_t col) const {
    static const FlagGroups empty;
    const FlagGroups* v = cell_as<FlagGroups>(cells, col);
    return v ? *v : empty;
}

nlohmann::json Row::to_json() const {
    nlohmann::json out = nlohmann::json::array();
    for (const Cell& cell : cells) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, FlagGroups>) {
                    nlohmann::json groups = nlohmann::json::array();
                    for (const auto& group : v) {
                        nlohmann::json g = nlohmann::json::array();
                        for (bool flag : group) g.push_back(flag);
                        groups.push_back(std::move(g));
                    }
                    out.push_back(std::move(groups));
                } else {
                    out.push_back(v);
                }
            },
            cell);
    }
    return out;
}

// The first list naming the column wins, so a column entered in two of them takes the kind tested
// earlier.
ColumnKind TableFormat::kind(size_t col) const {
    if (contains(integer_columns, col)) return ColumnKind::integer;
    if (contains(list_columns, col)) return ColumnKind::integer_list;
    if (contains(flag_columns, col)) return ColumnKind::flag_groups;
    if (contains(boolean_columns, col)) return ColumnKind::boolean;
    return ColumnKind::text;
}

bool TableFormat::zero_means_none(size_t col) const {
    return contains(zero_means_none_columns, col);
}

const TableFormat& table_format(TableId id) {
    // Built once, on the first call, so references handed out stay valid for the rest of the run.
    static const std::array<TableFormat, table_count> formats = make_formats();
    return formats[static_cast<size_t>(id)];
}

std::string_view table_file_name(TableId id) {
    return table_format(id).file_name;
}

// Gives 0 for text that is no number, which a reader cannot tell from a written 0. Fractions are
// cut: "12.7" gives 12.
int read_table_int(std::string_view field) {
    std::optional<double> n = read_number(field);
    return n ? cut_to_int(*n) : 0;
}

// The dot separates entries and is never a decimal point: "3.14" gives 3 and 14. An empty piece
// counts as 0, so "5..2" gives 5, 0, 2, and the result has at least one entry.
std::vector<int> read_table_list(std::string_view field) {
    std::vector<int> out;
    for (std::string_view piece : split(field, '.')) out.push_back(read_table_int(piece));
    return out;
}

FlagGroups read_table_flags(std::string_view field) {
    FlagGroups groups(3);
    std::vector<std::string_view> pieces = split(field, '.');
    // More than 18 pieces lies outside the format; the surplus is dropped rather than growing a fourth group
    // that no reader expects.
    size_t n = std::min(pieces.size(), max_flag_pieces);
    // Pieces 0 to 5 fill the first group, 6 to 11 the second, 12 to 17 the third; groups not
    // reached stay empty. A flag is true only for exactly "1", with no trimming.
    for (size_t i = 0; i < n; ++i) groups[i / flags_per_group].push_back(pieces[i] == "1");
    return groups;
}

Table parse_table(std::string_view text, const TableFormat& format) {
    // Left in place, the mark would become part of the first field of a table without head lines.
    if (text.substr(0, byte_order_mark.size()) == byte_order_mark) text.remove_prefix(byte_order_mark.size());
    Table table;
    std::vector<std::string_view> lines = split(text, '\n');
    // Head lines are counted before empty ones are skipped. A text with no more lines than that
    // gives an empty table.
    for (size_t n = format.head_lines; n < lines.size(); ++n) {
        std::vector<std::string_view> fields = split(lines[n], format.separator);
        // This has to run before the id is dropped, because the id is the field it tests. Skipped
        // lines leave no gap, so a row's index counts kept lines only.
        if (first_field_empty(fields)) continue;
        if (format.id_dropped) fields.erase(fields.begin());
        Row row;
        row.cells.reserve(fields.size());
        for (size_t col = 0; col < fields.size(); ++col) row.cells.push_back(convert_field(fields[col], col, format));
        table.push_back(std::move(row));
    }
    return table;
}

// Differs from comparing the bytes once surrogates are involved: U+1F600 sorts before U+FF01 here,
// as D83D is below FF01, while its first UTF-8 byte F0 is above EF.
bool utf16_less(std::string_view a, std::string_view b) {
    return to_utf16(a) < to_utf16(b);
}

void sort_glossary(Table& yougosyu_data) {
    // Each text is converted once and paired with its row's index, rather than converted again in
    // every comparison. The order is that of utf16_less on column 1.
    std::vector<std::pair<std::u16string, size_t>> keys;
    keys.reserve(yougosyu_data.size());
    for (size_t n = 0; n < yougosyu_data.size(); ++n) keys.emplace_back(to_utf16(yougosyu_data[n].s(1)), n);
    // Stable, so entries with equal texts keep their order from the file.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    Table sorted;
    sorted.reserve(yougosyu_data.size());
    // Each index occurs once in keys, so no row is moved from twice.
    for (const auto& key : keys) sorted.push_back(std::move(yougosyu_data[key.second]));
    yougosyu_data = std::move(sorted);
}

void append_cpu_name_rows(Table& word_data, const Table& cpu_data) {
    for (size_t n = 0; n < cpu_data.size(); ++n) {
        Row row;
        // The cells follow the word table's own column types: text, text, integer list. The first
        // CPU row gets the name "w_cpu_name_0". Each call appends a full set, so it should run
        // once per load.
        row.cells = {Cell{cpu_data[n].s(0)}, Cell{"w_cpu_name_" + std::to_string(n)}, Cell{std::vector<int>{20}}};
        word_data.push_back(std::move(row));
    }
}

Tables parse_all_tables(const std::function<std::string(std::string_view file_name)>& read_text) {
    Tables t;
    // Indexed by the value of TableId, so the pointers must stand in the order of its enumerators;
    // a swap would load a table into the wrong member.
    Table* slots[table_count] = {&t.card_data,    &t.skill_data,    &t.tutorial_data,       &t.gem_data,
                                 &t.word_data,    &t.big_word_data, &t.battle_message_data, &t.text_data,
                                 &t.face_data,    &t.crypt_data,    &t.battle_data,         &t.cpu_data,
                                 &t.yougosyu_data};
    for (size_t n = 0; n < table_count; ++n) {
        const TableFormat& format = table_format(static_cast<TableId>(n));
        *slots[n] = parse_table(read_text(format.file_name), format);
    }
    sort_glossary(t.yougosyu_data);
    append_cpu_name_rows(t.word_data, t.cpu_data);
    return t;
}

}  // namespace app
