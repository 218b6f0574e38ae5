#pragma once
// One number for the whole rule state of the running battle, for tests, replays and online play to
// compare: B_d's rule fields, every piece's values and skills, both hands (in instance-id order,
// since the peers show the opponent's hand in different orders), both decks, the work stack and the
// shared generator's position. Display state (positions, tweens, messages) is left out, so a
// headless run and a window run of the same records agree.
#include <cstdint>
#include <string>

namespace engine {

class Ability;

// The engine's queues are included when an engine is given (they are empty between steps).
std::uint64_t rule_digest(const Ability* ability = nullptr);
// The same state as readable lines, to see where two runs part.
std::string rule_dump(const Ability* ability = nullptr);

}  // namespace engine
