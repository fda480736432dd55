/*
 * Compiles the model headers and checks that a new character's study countdown is -1.
 */
#include <gtest/gtest.h>

#include "data/registry.hpp"
#include "framework/events.hpp"

TEST(ModelSmoke, HeadersCompile) {
    角色 a;
    EXPECT_EQ(a.学习功法倒计时, -1);
}
