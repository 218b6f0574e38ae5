#pragma once
// One driven world per test program, shared by the battles of a parameterised suite.
#include "tools/drivers/world.hpp"

#include <gtest/gtest.h>

class WorldSuite : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { world_ = new drivers::World(); }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }
    static inline drivers::World* world_ = nullptr;
};
