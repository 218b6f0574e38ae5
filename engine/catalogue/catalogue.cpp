/*
 * Builds one lookup table from the rows of the range files on first use and sends each engine call
 * to the row of its id. run, check and aura take the same path: find turns the id into a row, and
 * the row's function gets a Step made from the ability and the call. The table does not change
 * once built, so a pointer from find stays valid.
 */
#include "engine/catalogue/catalogue.hpp"
#include "engine/catalogue/ranges.hpp"

#include "app/S_d.hpp"

#include <algorithm>
#include <array>
#include <memory>

namespace engine::catalogue {

namespace {

constexpr int k_ids = 700;

struct Table {
    std::vector<Row> rows;
    std::array<int, k_ids> index{};  // row index + 1, 0 for none
    std::vector<std::string> faults;
};

std::unique_ptr<Table> build(const std::vector<Range>& list) {
    auto t = std::make_unique<Table>();
    for (const auto& range : list)
        for (auto& row : range.rows()) {
            const std::string where = std::string(range.file) + ": ability " + std::to_string(row.id);
            if (row.id < range.first || row.id > range.last || row.id < 0 || row.id >= k_ids) {
                t->faults.push_back(where + " is outside the file's range");
                continue;
            }
            // A row without a function is reported but still stored, so find returns it while run,
            // check and aura answer false.
            if (!row.run && !row.check && !row.aura) t->faults.push_back(where + " does nothing");
            auto& slot = t->index[std::size_t(row.id)];
            if (slot != 0) {
                // The first row stands; the catalogue test reads the fault.
                t->faults.push_back(where + " has a second row");
                continue;
            }
            t->rows.push_back(std::move(row));
            // Set after the push, so the size is the row's index plus one: the first row stored
            // gives 1, and find reads rows[0].
            slot = int(t->rows.size());
        }
    return t;
}

const Table& table() {
    static const std::unique_ptr<Table> built = [] {
        auto t = build(ranges());
        for (const auto& f : t->faults) app::S_d::add_trace("catalogue: " + f);
        return t;
    }();
    return *built;
}

}  // namespace

const Row* find(int id) {
    if (id < 0 || id >= k_ids) return nullptr;
    const auto& t = table();
    const int at = t.index[std::size_t(id)];
    return at == 0 ? nullptr : &t.rows[std::size_t(at - 1)];
}

bool run(Ability& a, Ability::Call& c) {
    const Row* row = find(c.id);
    // True says only that the row's function was called; a row with just an aura answers false
    // here.
    if (!row || !row->run) return false;
    row->run(Step(a, c));
    return true;
}

bool check(Ability& a, Ability::Call& c) {
    const Row* row = find(c.id);
    if (!row || !row->check) return false;
    row->check(Step(a, c));
    return true;
}

bool aura(Ability& a, Ability::Call& c) {
    const Row* row = find(c.id);
    if (!row || !row->aura) return false;
    row->aura(Step(a, c));
    return true;
}

std::vector<std::string> faults() {
    return table().faults;
}

std::vector<std::string> faults(const std::vector<Range>& list) {
    // Works on a table of its own, so nothing is traced and the engine's table is untouched.
    return build(list)->faults;
}

std::vector<int> ids() {
    std::vector<int> out;
    for (const auto& row : table().rows) out.push_back(row.id);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine::catalogue
