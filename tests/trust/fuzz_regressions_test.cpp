// Inputs the fuzzers found, kept as tests. Under the sanitizer build a leak fails the test process.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/records.hpp"
#include "save/save_json.hpp"

namespace {

// A root whose protagonist and partner point at each other.
std::string 互为道侣的存档() {
    存档数据 根(5);
    auto 槽 = std::make_shared<玩家>(空白构造);
    槽->地点 = std::make_shared<地点>();
    槽->地点->价值范围 = "0-50";
    auto 主 = std::make_shared<角色>();
    auto 侣 = std::make_shared<角色>();
    主->境界 = 侣->境界 = std::make_shared<境界>();
    主->境界->等级 = 1;
    主->道侣 = 侣;
    侣->道侣 = 主;
    主->好友列表 = {侣};
    槽->角色 = 主;
    根.存档数组[0] = 槽;
    const std::string 文本 = 序列化存档(根);
    主->道侣.reset();
    侣->道侣.reset();
    主->好友列表.clear();
    return 文本;
}

}  // namespace

TEST(FuzzRegression, ARefusedSaveWithACycleFreesItsCharacters) {
    auto 文档 = nlohmann::json::parse(互为道侣的存档());
    文档["存档数据"]["存档上限"] = 4;  // the slots no longer match: refused after the characters are linked
    EXPECT_THROW(解析存档(文档.dump()), 存档损坏);
}

TEST(FuzzRegression, CharactersNoSlotReachesAreFreedEvenInACycle) {
    auto 文档 = nlohmann::json::parse(互为道侣的存档());
    文档["存档数据"]["存档数组"][0] = nullptr;
    const auto 根 = 解析存档(文档.dump());
    EXPECT_EQ(根->存档数组[0], nullptr);
}

TEST(FuzzRegression, AReachableCycleIsKept) {
    const auto 根 = 解析存档(互为道侣的存档());
    const auto 主 = 根->存档数组[0]->角色;
    ASSERT_NE(主->道侣, nullptr);
    EXPECT_EQ(主->道侣->道侣, 主);
    EXPECT_EQ(主->好友列表.at(0), 主->道侣);
    主->道侣->道侣.reset();  // the test's own cut, so the leak check stays meaningful
}
