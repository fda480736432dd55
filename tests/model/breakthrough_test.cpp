#include "model/breakthrough.hpp"

#include <gtest/gtest.h>

#include "model/errors.hpp"
#include "model/realm.hpp"

TEST(天赋突破, 按天赋与等级) {
    struct 例 {
        int32_t 天赋, 等级, 跨越;
        float 机会;
    };
    for (const auto& c : {
             例{1, 1, 0, 0.5f},   // D = 2
             例{2, 1, 0, 1.0f},   // T = D
             例{3, 1, 1, 0.5f},   // one realm more at the remainder's chance
             例{4, 1, 1, 1.0f},   // 2·D: a rise of two, always
             例{16, 2, 1, 1.0f},  // D = 8
             例{24, 2, 2, 1.0f},  // 3·D
             例{25, 2, 3, 0.125f},
             例{0, 3, 0, 0.0f},
             例{10 * 2 * 86 * 86, 86, 9, 1.0f},
         }) {
        境界 当前;
        当前.等级 = c.等级;
        const 修为突破 r = 天赋突破(c.天赋, 当前);
        EXPECT_EQ(r.跨越, c.跨越) << c.天赋 << " at level " << c.等级;
        EXPECT_FLOAT_EQ(r.机会, c.机会) << c.天赋 << " at level " << c.等级;
    }
}

TEST(天赋突破, 等级不足一抛错) {
    境界 当前;
    当前.名称 = "坏境界";
    EXPECT_THROW(天赋突破(10, 当前), 规则错误);
}
