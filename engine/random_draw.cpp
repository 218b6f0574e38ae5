#include "engine/random_draw.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"

namespace engine {

int rule_draw(int n) {
    const auto& generator = app::S_d::random();
    if (!generator) {
        // No battle has seeded one: the first choice is as good as any, and the trace says why.
        app::S_d::add_trace("Ability: rule draw without a battle generator");
        return 0;
    }
    return generator->nextInt(n);
}

}  // namespace engine
