#pragma once
// The range files of the catalogue, one per id range, each returning its rows. ranges.cpp holds the
// one explicit list the lookup reads (no self-registering statics: a static library drops objects
// that nothing references). Adding a range file is one declaration here and one line there.
#include "engine/catalogue/row.hpp"

namespace engine::catalogue {

struct Range {
    int first;
    int last;
    Rows (*rows)();
    std::string_view file;
};

Rows monsters_020_059();
Rows monsters_060_099();
Rows monsters_100_143();
Rows monsters_144_199();
Rows monsters_200_266();
Rows monsters_268_313();
Rows spells_400_448();
Rows forces_500_606();

const std::vector<Range>& ranges();

}  // namespace engine::catalogue
