#pragma once
// The platform's plain uniform random source as the shop draws from it (packs, the video reward,
// the scrambler's signs of the purchase report). Never the battles' shared generator.
#include "platform/random_source.hpp"

#include <memory>

namespace collection {

platform::RandomSource& shop_random();
// Null goes back to a differently seeded source (tests seed their own).
void set_shop_random(std::shared_ptr<platform::RandomSource> source);

}  // namespace collection
