// Quiet years folded: which lines are quiet, how a run reads, and a log read newest part first folds
// as the whole would.
#include "framework/quiet_years.hpp"

#include <gtest/gtest.h>

namespace {
using 行表 = std::vector<std::string>;

TEST(无事之年, 只认无事发生之行_一年或一段) {
    struct {
        const char* 行;
        std::optional<std::pair<int32_t, int32_t>> 段;
    } 表[] = {
        {"40岁：无事发生", {{40, 40}}},
        {"40–45岁：无事发生", {{40, 45}}},
        {"0岁：无事发生", {{0, 0}}},
        {"40岁：无事发生,你赢了", {}},  // a line something was added to
        {"40岁：偶然获得一个小还丹(极品补药)", {}},
        {"岁：无事发生", {}},
        {"-1岁：无事发生", {}},
        {"+4岁：无事发生", {}},
        {"45–40岁：无事发生", {}},
        {"40–40岁：无事发生", {}},
        {"40-45岁：无事发生", {}},  // a hyphen is not the fold's dash
        {"李四40岁：无事发生", {}},
    };
    for (const auto& c : 表) {
        SCOPED_TRACE(c.行);
        const auto 段 = 读无事之年(c.行);
        ASSERT_EQ(段.has_value(), c.段.has_value());
        if (段) EXPECT_EQ(std::make_pair(段->从, 段->到), *c.段);
    }
    EXPECT_EQ(无事之年行({40, 40}), "40岁：无事发生");
    EXPECT_EQ(无事之年行({40, 45}), "40–45岁：无事发生");
    EXPECT_EQ(接上无事之年("40–44岁：无事发生", "45岁：无事发生"), "40–45岁：无事发生");
    EXPECT_EQ(接上无事之年("40岁：无事发生", "42岁：无事发生"), std::nullopt);  // a gap
    EXPECT_EQ(接上无事之年("40岁：无事发生", "41–42岁：无事发生"), std::nullopt);
    EXPECT_EQ(接上无事之年("40岁：出生", "41岁：无事发生"), std::nullopt);
}

TEST(无事之年, 连着的无事之年合成一行_别的行原样) {
    const 行表 原{"9岁：村里恶霸欺负你",
                  "10岁：无事发生",
                  "11岁：无事发生",
                  "12岁：无事发生",
                  "13岁：偶然获得一个精铁剑(凡品)",
                  "14岁：无事发生",
                  "16岁：无事发生",
                  "17岁：无事发生"};
    EXPECT_EQ(合并无事之年(原),
              (行表{"9岁：村里恶霸欺负你", "10–12岁：无事发生", "13岁：偶然获得一个精铁剑(凡品)",
                    "14岁：无事发生", "16–17岁：无事发生"}));
    EXPECT_EQ(合并无事之年({}), 行表{});
}

// The story is read from its newest years back, a slice at a time: the leading quiet run of each
// slice waits for the older slice it may go on in, so the log folds as if read whole.
TEST(无事之年, 分段读来与整段读来合得一样) {
    行表 全;
    for (int 岁 = 0; 岁 < 60; ++岁)
        全.push_back(std::to_string(岁) + (岁 % 13 == 0 ? "岁：出生" : "岁：无事发生"));
    const auto 整 = 合并无事之年(全);
    for (size_t 段长 : {1u, 5u, 7u, 13u, 26u, 60u}) {
        SCOPED_TRACE(段长);
        行表 已并, 留;
        for (size_t 止 = 全.size(); 止 > 0;) {
            const size_t 起 = 止 > 段长 ? 止 - 段长 : 0;
            行表 这段(全.begin() + static_cast<std::ptrdiff_t>(起),
                      全.begin() + static_cast<std::ptrdiff_t>(止));
            这段.insert(这段.end(), 留.begin(), 留.end());
            auto 并 = 合并无事之年(std::move(这段), 起 > 0 ? &留 : nullptr);
            已并.insert(已并.begin(), 并.begin(), 并.end());
            止 = 起;
        }
        EXPECT_EQ(已并, 整);
    }
}
}  // namespace
