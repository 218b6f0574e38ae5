#pragma once
// One row of the ability catalogue: an ability id, a short name for traces and tests, and what the
// id does: its steps (run), its check form (check; spells and Forces only) and, for a static aura,
// what it changes inside every recomputation (aura). A row leaves unset what its ability lacks; an
// id without a row is an absent ability (the engine traces it and goes on).
#include "engine/catalogue/step.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace engine::catalogue {

using Run = std::function<void(const Step&)>;

struct Row {
    int id = 0;
    std::string_view name;
    Run run;
    Run check;
    Run aura;
};

using Rows = std::vector<Row>;

}  // namespace engine::catalogue
