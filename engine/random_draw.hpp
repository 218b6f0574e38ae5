#pragma once
// The one way the engine takes chance: a draw from the battle's shared generator (random of S_d),
// so that both clients of a battle and a replay decide alike.
namespace engine {

// 0 to n - 1 (0 for n of 0 or 1, still consuming one output).
int rule_draw(int n);

}  // namespace engine
