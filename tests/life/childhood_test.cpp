// A new life from birth to its first adult year, through the page as a player sees it.
#include "tests/life/life_fixture.hpp"

#include "engine/button.hpp"
#include "save/save_file.hpp"

namespace {

bool 地图可点(主页& 页) {
    return 页.必取UI<engine::Button>("3").interactable();
}

}  // namespace

TEST_F(主页测试, 童年逐年按脚本写日志与身边事) {
    auto& 页 = 打开();
    EXPECT_EQ(日志(), std::vector<std::string>{"0岁：出生"});
    EXPECT_EQ(按钮(), std::vector<std::string>{"下一年"});
    ASSERT_TRUE(std::filesystem::exists(存档文件()));

    for (int 岁 = 1; 岁 <= 10; ++岁) {
        d.tap(岁 == 10 ? "忍气吞声" : "下一年");
        d.settle();
        if (岁 == 9) continue;
        // Each year is saved before its event: the file holds the new age.
        EXPECT_EQ(读档(存档文件()).存档->存档数组[0]->角色->_年龄, 岁);
    }
    // The bully's choice ended year 9; year 10 has been rolled.
    ASSERT_EQ(主->亲人列表.size(), 2u);
    ASSERT_EQ(主->好友列表.size(), 2u);
    const auto& 父 = *主->亲人列表[0];
    const auto& 母 = *主->亲人列表[1];
    EXPECT_EQ(日志(), (std::vector<std::string>{
                          "0岁：出生",
                          "1岁：学会叫爸爸妈妈",
                          "2岁：获得父亲赠送的武器",
                          "3岁：获得母亲赠送的防具",
                          "4岁：获得父亲赠送的灵石",
                          "5岁：获得母亲赠送的宠物",
                          "6岁：结识了儿时玩伴" + 主->好友列表[0]->名称,
                          "7岁：结识了儿时玩伴" + 主->好友列表[1]->名称,
                          "8岁：母亲送给你一些丹药",
                          "9岁：村里恶霸欺负你,你选择忍气吞声",
                          "10岁：父亲传授你学习了功法功法上品功法（上品功法）",
                      }));
    EXPECT_EQ(相关(), (std::vector<std::string>{
                          "结识了" + 父.名称 + "(父亲)",
                          "结识了" + 母.名称 + "(母亲)",
                          "获得木剑(下品法器)",
                          "获得布衣(下品法器)",
                          "获得0灵石",
                          "获得一只宠物灵狐(境界0)",
                          "结识了" + 主->好友列表[0]->名称 + "(儿时好友)",
                          "结识了" + 主->好友列表[1]->名称 + "(儿时好友)",
                          "获得补药(下品补药) * 20",
                          "遭到同村恶霸的霸凌,你选择？",
                          "你选择忍气吞声",
                          "获得功法上品功法(上品功法)",
                      }));
    // Gifts: the table's own records are worn, copies go into the bags.
    EXPECT_EQ(主->武器, 资源->道具[0]);
    EXPECT_EQ(主->防具, 资源->道具[1]);
    ASSERT_EQ(主->装备背包.size(), 2u);
    EXPECT_NE(主->装备背包[0], 资源->道具[0]);
    ASSERT_EQ(主->消耗背包.size(), 1u);
    EXPECT_EQ(主->消耗背包[0]->数量, 20);
    EXPECT_EQ(主->功法, 资源->道具[8]);
    EXPECT_EQ(主->宠物列表.size(), 1u);

    EXPECT_FALSE(地图可点(页));
    d.tap("下一年");
    d.settle();
    EXPECT_TRUE(地图可点(页));
    EXPECT_EQ(末行(), "11岁：无事发生");
}

TEST_F(主页测试, 缺了父母或礼物时只写事件) {
    打开();
    // No parents at all (never met), and no creature in the table.
    std::erase_if(资源->道具, [](const auto& d) { return d->分类索引 == 6; });
    for (int 岁 : {2, 3, 4, 5}) 掷(岁);
    EXPECT_EQ(日志(),
              (std::vector<std::string>{"0岁：出生", "2岁：获得父亲赠送的武器", "3岁：获得母亲赠送的防具",
                                        "4岁：获得父亲赠送的灵石", "5岁：获得母亲赠送的宠物"}));
    EXPECT_TRUE(相关().empty());
    EXPECT_FALSE(主->武器);
    EXPECT_EQ(槽->灵石(), 0);
    EXPECT_EQ(按钮(), std::vector<std::string>{"下一年"});
}
