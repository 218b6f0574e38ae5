// Monster abilities 100 to 143. Until a row is here, an id of this range is absent: the engine traces it
// and the stack goes on (docs/abilities.md says how to add one).
#include "engine/catalogue/families.hpp"
#include "engine/catalogue/ranges.hpp"

namespace engine::catalogue {

Rows monsters_100_143() {
    return {};
}

}  // namespace engine::catalogue
