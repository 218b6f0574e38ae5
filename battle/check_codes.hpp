#pragma once
// The answer of play's check form (spells and Forces): whether the card or Force can be used now.
namespace battle::check_code {

inline constexpr int untargeted = 0;  // usable, no target
inline constexpr int targeted = 1;    // usable on one of the marked places
inline constexpr int unusable = 2;    // not now

}  // namespace battle::check_code
