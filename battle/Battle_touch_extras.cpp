// Touches on the decks, the stamp button and the zoom.
#include "battle/Battle.hpp"

namespace battle {

void Battle::attach_emotion_handler() {}
void Battle::got_emotion(int) {}

}  // namespace battle
