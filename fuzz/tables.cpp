// The data tables' CSV text, as a table file may hold it after an edit: the first byte picks the table
// (and so its format), the rest is the file. Every cell comes out of the kind its column says.
#include "app/tables.hpp"
#include "fuzz/support/check.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto id = app::TableId(data[0] % app::table_count);
    const app::TableFormat& format = app::table_format(id);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const app::Table table = app::parse_table(text, format);
    for (const app::Row& row : table) {
        for (std::size_t col = 0; col < row.size(); ++col) {
            const app::Cell& cell = row.cells[col];
            switch (format.kind(col)) {
                case app::ColumnKind::text:
                    FUZZ_CHECK(std::holds_alternative<std::string>(cell));
                    break;
                case app::ColumnKind::integer:
                    FUZZ_CHECK(std::holds_alternative<int>(cell));
                    break;
                case app::ColumnKind::integer_list:
                    FUZZ_CHECK(std::holds_alternative<std::vector<int>>(cell));
                    break;
                case app::ColumnKind::flag_groups:
                    FUZZ_CHECK(std::holds_alternative<app::FlagGroups>(cell));
                    break;
                case app::ColumnKind::boolean:
                    FUZZ_CHECK(std::holds_alternative<bool>(cell));
                    break;
            }
        }
        // Rows travel to the CPU worker as JSON; a text that is not UTF-8 must not stop them.
        (void)row.to_json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (id == app::TableId::yougosyu) {
        app::Table glossary = table;
        app::sort_glossary(glossary);
        FUZZ_CHECK(glossary.size() == table.size());
    }
    return 0;
}
