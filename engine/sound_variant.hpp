#pragma once
// The battle variants of queued sound names, as the menu hub's sound player swaps them when it
// plays the one queued name: the death sound follows the last destroyed piece, the entry light
// sounds its resonance form while one fired, and the awakening and surge sounds replace the next
// sparkle once.
#include <string>

namespace engine {

// The name to play for the queued one; clears the one-shot flags (awake, yakudo) it used.
std::string battle_sound_variant(const std::string& queued);

}  // namespace engine
