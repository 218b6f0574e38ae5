// The menus' tap test: the squared distance is compared with 200, so the edge itself is a tap.
#include "kit/tap.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Tap, EndsWithinTheSquareRootOf200FromWhereItBegan) {
    struct Case {
        platform::Point began, ended;
        bool tap;
    };
    const Case cases[]{
        {{100, 100}, {100, 100}, true},    {{100, 100}, {110, 110}, true},  // 200 exactly
        {{100, 100}, {90, 90}, true},                                       // either way
        {{100, 100}, {110, 110.1}, false},                                  // just beyond
        {{0, 0}, {14.2, 0}, false},        {{0, 0}, {0, -14.1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ended.x << "," << c.ended.y);
        EXPECT_EQ(kit::is_tap(c.began, c.ended), c.tap);
    }
}

}  // namespace
