/*
 * Holds the shop's one random source, made on first use. Keep no reference from shop_random across
 * set_shop_random, which may destroy the source behind it.
 */
#include "collection/shop_random.hpp"

namespace collection {

namespace {

std::shared_ptr<platform::RandomSource>& slot() {
    static std::shared_ptr<platform::RandomSource> source;
    return source;
}

}  // namespace

platform::RandomSource& shop_random() {
    auto& s = slot();
    if (!s) s = std::make_shared<platform::SystemRandomSource>();
    return *s;
}

void set_shop_random(std::shared_ptr<platform::RandomSource> source) {
    slot() = std::move(source);
}

}  // namespace collection
