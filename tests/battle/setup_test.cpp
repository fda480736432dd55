// Who joins each side, with what, in which order of draws.
#include "tests/battle/battle_fixture.hpp"

using R = ScriptedRandom;

namespace {
// The name in each slot, in slot order, "" for an empty one, so one comparison shows who joined,
// where they stand and which slots stay free.
std::vector<std::string> 名单(const 战斗::队伍数组& 队) {
    std::vector<std::string> 名;
    for (const auto& r : 队) 名.push_back(r ? r->名称 : "");
    return 名;
}
}  // namespace

// At thirty the living relatives join without a chance draw, in list order behind the protagonist;
// the dead 叔父 between them leaves no gap.
TEST_F(战斗夹具, 三十岁时活着的亲人都参战而且重新装备) {
    auto& c = 新战斗();
    auto 刀 = 表道具(0, 10, "铁刀");
    auto 父 = 造("父亲", 50, 5, 1, 1, 10);
    auto 母 = 造("母亲", 50, 5, 1, 1, 10);
    auto 死者 = 造("叔父", 0, 5, 1, 1, 10);
    主->亲人列表 = {父, 死者, 母};
    主->_年龄 = 30;
    c.队伍 = {战斗::队伍数组{}, 战斗::队伍数组{}};
    资源.随机.push(
        std::vector<R::Value>{0, 0});  // each living relative: one weapon pick; no armour or technique
    c.判断玩家方参战人数();
    EXPECT_EQ(名单(c.队伍[1]),
              (std::vector<std::string>{"主角", "父亲", "母亲", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(父->武器, 刀);  // the table's own record
    // The upper bound of int_draw is exclusive: one candidate gives (0, 1). Two draws in all, so
    // the dead relative takes none.
    EXPECT_EQ(资源.随机.draws(), (std::vector<R::Draw>{R::int_draw(0, 1), R::int_draw(0, 1)}));
}

// Draws go to the relatives, then the friends, each in list order: 父 gets 0.05 and joins, 母 with
// 0.0500001 and 甲 with 0.06 stay out, 乙 joins with 0.0. Those who join close up, so 乙 stands in
// slot 2.
TEST_F(战斗夹具, 三十一岁起亲人和好友各凭百分之五参战且不换装备) {
    auto& c = 新战斗();
    表道具(0, 10, "铁刀");
    auto 旧剑 = std::make_shared<道具>();
    auto 父 = 造("父亲", 50, 5, 1, 1, 10);
    父->武器 = 旧剑;
    auto 母 = 造("母亲", 50, 5, 1, 1, 10);
    auto 友1 = 造("甲", 50, 5, 1, 2);
    auto 友2 = 造("乙", 50, 5, 1, 2);
    auto 死友 = 造("丙", 0, 5, 1, 2);
    主->亲人列表 = {父, 母};
    主->好友列表 = {友1, 死友, 友2};
    主->_年龄 = 31;
    c.队伍 = {战斗::队伍数组{}, 战斗::队伍数组{}};
    资源.随机.push(std::vector<R::Value>{0.05f, 0.0500001f, 0.06f, 0.0f});
    c.判断玩家方参战人数();
    EXPECT_EQ(名单(c.队伍[1]).at(1), "父亲");
    EXPECT_EQ(名单(c.队伍[1]).at(2), "乙");
    EXPECT_EQ(名单(c.队伍[1]).at(3), "");
    // No weapon is picked for him at this age, although the table's 铁刀 would fit.
    EXPECT_EQ(父->武器, 旧剑);
    EXPECT_EQ(资源.随机.draws(), std::vector<R::Draw>(4, R::float_draw()));  // the dead friend draws nothing
}

// Slots 1 to 10 are the seats beside the protagonist. Eight relatives, the partner and the friend
// use all ten, so no pet gets in.
TEST_F(战斗夹具, 十一个以上的人选按亲人道侣好友宠物的顺序填满一到十格) {
    auto& c = 新战斗();
    主->_年龄 = 30;
    for (int k = 0; k < 8; ++k) 主->亲人列表.push_back(造("亲" + std::to_string(k), 50, 1, 1, 1));
    主->道侣 = 造("侣", 50, 1, 1, 3);
    主->好友列表 = {造("友", 50, 1, 1, 2)};
    // Equal realm index keeps list order; the higher index goes first.
    主->宠物列表 = {造("宠低", 50, 1, 1, 4, 0, 1), 造("宠甲", 50, 1, 1, 4, 0, 5),
                    造("宠乙", 50, 1, 1, 4, 0, 5)};
    c.队伍 = {战斗::队伍数组{}, 战斗::队伍数组{}};
    资源.随机.push(0.0f);  // the friend's draw
    c.判断玩家方参战人数();
    EXPECT_EQ(名单(c.队伍[1]), (std::vector<std::string>{"主角", "亲0", "亲1", "亲2", "亲3", "亲4", "亲5",
                                                         "亲6", "亲7", "侣", "友", ""}));

    // One seat is free again: slot 10 goes to 宠甲 with index 5, though 宠低 comes first in the list.
    主->好友列表.clear();
    c.队伍 = {战斗::队伍数组{}, 战斗::队伍数组{}};
    c.判断玩家方参战人数();
    EXPECT_EQ(名单(c.队伍[1]).at(10), "宠甲");
    EXPECT_EQ(名单(c.队伍[1]).at(11), "");

    主->道侣.reset();
    c.队伍 = {战斗::队伍数组{}, 战斗::队伍数组{}};
    c.判断玩家方参战人数();
    EXPECT_EQ(名单(c.队伍[1]).at(9), "宠甲");
    EXPECT_EQ(名单(c.队伍[1]).at(10), "宠乙");
}

// Relatives 0 to 9 fill slots 1 to 10 without a draw. The eleventh takes a float, and even the
// passing 0.0 gets him no seat. Without that draw every later value of a scripted battle would
// shift.
TEST_F(战斗夹具, 满员后的亲人仍要抽一次) {
    auto& c = 新战斗();
    主->_年龄 = 30;
    for (int k = 0; k < 11; ++k) 主->亲人列表.push_back(造("亲" + std::to_string(k), 50, 1, 1, 1));
    c.队伍 = {战斗::队伍数组{}, 战斗::队伍数组{}};
    资源.随机.push(0.0f);
    c.判断玩家方参战人数();
    EXPECT_EQ(名单(c.队伍[1]).at(10), "亲9");
    EXPECT_EQ(名单(c.队伍[1]).at(11), "");
    EXPECT_EQ(资源.随机.draws(), std::vector<R::Draw>{R::float_draw()});
}

TEST_F(战斗夹具, 主角从自己的装备背包挑装备_没有就空着) {
    auto& c = 新战斗();
    auto 剑1 = std::make_shared<道具>();
    auto 剑2 = std::make_shared<道具>();
    auto 甲 = std::make_shared<道具>();
    剑1->分类索引 = 剑2->分类索引 = 0;
    甲->分类索引 = 1;
    主->装备背包 = {剑1, 甲, 剑2};
    c.队伍 = {战斗::队伍数组{}, 战斗::队伍数组{}};
    // The 1 is an index among the weapons alone, {剑1, 剑2}, so it picks 剑2 and not the armour at
    // bag index 1.
    资源.随机.push(std::vector<R::Value>{1, 0});
    c.判断玩家方参战人数();
    EXPECT_EQ(主->武器, 剑2);
    EXPECT_EQ(主->防具, 甲);
    EXPECT_EQ(资源.随机.draws(), (std::vector<R::Draw>{R::int_draw(0, 2), R::int_draw(0, 1)}));

    // No values are queued for this call: an empty bag offers nothing to pick, and the equipment
    // from the first call is cleared rather than kept.
    主->装备背包.clear();
    c.判断玩家方参战人数();
    EXPECT_EQ(主->武器, nullptr);
    EXPECT_EQ(主->防具, nullptr);
}

// The value limit is inclusive: at realm value 30 the 刀 worth 30 qualifies and 贵刀 at 31 does not,
// hence the bound (0, 1) of the weapon draw.
TEST_F(战斗夹具, 敌人换上表中价值不超过其境界的装备) {
    auto& c = 新战斗();
    auto 刀 = 表道具(0, 30, "刀");
    表道具(0, 31, "贵刀");
    auto 甲 = 表道具(1, 0, "布甲");
    auto 功 = 表道具(7, 30, "掌法");
    auto 敌 = 造("恶霸", 50, 5, 1, 2, 30);
    敌->防具 = std::make_shared<道具>();
    c.队伍 = {战斗::队伍数组{}, 战斗::队伍数组{}};
    // In order: the beast count from 0 to 3, then weapon, armour and technique. The count is drawn
    // although no beast joins here.
    资源.随机.push(std::vector<R::Value>{3, 0, 0, 0});
    c.判断敌人参战人数(敌, 1);
    EXPECT_EQ(敌->关系2, 8);
    EXPECT_EQ(c.队伍[0][1], 敌);
    EXPECT_EQ(名单(c.队伍[0]),
              (std::vector<std::string>{"", "恶霸", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(敌->武器, 刀);
    EXPECT_EQ(敌->防具, 甲);
    EXPECT_EQ(敌->功法, 功);
    EXPECT_EQ(资源.随机.draws(), (std::vector<R::Draw>{R::int_draw(0, 4), R::int_draw(0, 1),
                                                       R::int_draw(0, 1), R::int_draw(0, 1)}));
}

TEST_F(战斗夹具, 反抗时灵兽站到零二三格_没有合适灵兽就只有敌人) {
    auto& c = 新战斗();
    auto 兽 = 表道具(6, 20, "野狼");
    兽->等级 = "2-2";
    // Ranges with equal ends leave one possible value, so the scripted 2 for 等级 and the five 1s
    // are the ones that fit.
    兽->基础血量 = 兽->基础灵力 = 兽->基础攻击力 = 兽->基础防御力 = 兽->基础年龄 = "1-1";
    兽->攻击文字 = "撕咬";
    auto 敌 = 造("恶霸", 50, 5, 1, 2, 20);
    c.队伍 = {战斗::队伍数组{}, 战斗::队伍数组{}};
    资源.随机.push(2);  // two beasts
    // The same record can be picked twice and each beast draws its own attributes, so the whole
    // block is queued once per beast.
    for (int k = 0; k < 2; ++k) {
        资源.随机.push(std::vector<R::Value>{0, 0, 2});  // the pick, 性别, 等级
        资源.随机.push(最低境界值());
        资源.随机.push(std::vector<R::Value>{1, 1, 1, 1, 1});
    }
    c.判断敌人参战人数(敌, 0);
    EXPECT_EQ(名单(c.队伍[0]),
              (std::vector<std::string>{"野狼", "恶霸", "野狼", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(c.队伍[0][0]->关系1, 4);
    EXPECT_EQ(c.队伍[0][0]->关系2, 8);
    EXPECT_EQ(资源.随机.remaining(), 0u);

    // At realm value 19 the beast worth 20 is out of reach, so the drawn count of 3 brings none.
    auto 弱敌 = 造("小贼", 50, 5, 1, 2, 19);
    c.队伍 = {战斗::队伍数组{}, 战斗::队伍数组{}};
    资源.随机.push(3);
    c.判断敌人参战人数(弱敌, 0);
    EXPECT_EQ(名单(c.队伍[0]),
              (std::vector<std::string>{"", "小贼", "", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(战斗夹具, 开战后格子和单位卡按序排好) {
    auto 敌 = 造("恶霸", 50, 5, 1, 2);
    主->亲人列表 = {造("父亲", 40, 5, 1, 1)};
    资源.资源->发言.insert("敌人", {"小子，站住！", "把灵石交出来。"});
    // Both are drawn inside 开战, so they must be queued before it; the 1 picks the second line.
    资源.随机.push(std::vector<R::Value>{0, 1});  // no beasts drawn; the enemy's line
    auto& c = 开战(敌);
    EXPECT_EQ(c.双方人数, (std::array<int32_t, 2>{1, 2}));
    // The enemy grid starts with cell 11 as its first child, so find cells by name, not by child
    // index.
    auto& 敌格 = d.scene().root().find_descendant("队伍0")->child(0);
    EXPECT_EQ(敌格.name(), "11");
    auto& 我格 = *d.scene().root().find_descendant("队伍1");
    EXPECT_EQ(我格.child(0).name(), "0");
    EXPECT_EQ(我格.child(0).tag(), "格子");
    EXPECT_EQ(敌格.tag(), "");
    EXPECT_EQ(c.对象.at(敌)->tag(), "单位0");
    EXPECT_EQ(c.对象.at(主)->tag(), "单位");
    EXPECT_EQ(c.对象.at(主)->parent()->name(), "0");
    EXPECT_EQ(d.text("队伍0/1/单位/蓝/名称"), "恶霸");
    EXPECT_EQ(d.text("队伍0/1/单位/血/气泡/发言"), "把灵石交出来。");
    EXPECT_TRUE(c.对象.at(敌)->at("血/气泡").active_self());
    EXPECT_FALSE(c.对象.at(主)->at("血/气泡").active_self());  // "玩家" has no lines here
    d.seconds(3.1);
    EXPECT_FALSE(c.对象.at(敌)->at("血/气泡").active_self());
}

TEST_F(战斗夹具, 消耗和功法按钮看主角有什么) {
    auto 药 = std::make_shared<道具>();
    药->分类索引 = 2;  // not a battle consumable
    主->消耗背包 = {药};
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 50, 5, 1, 2));
    // Captures the first battle, so it cannot serve after 关闭面板 below; the second one is asked
    // through c2.
    auto 按钮 = [&](const char* 名) { return c.必取UI<engine::Button>(名).interactable(); };
    EXPECT_FALSE(按钮("1"));
    EXPECT_FALSE(按钮("2"));
    EXPECT_TRUE(按钮("0"));
    EXPECT_TRUE(按钮("3"));

    auto 功 = std::make_shared<道具>();
    功->消耗 = 20;  // exactly what the protagonist has
    主->功法 = 功;
    药->分类索引 = 5;
    c.关闭面板();
    d.frames(1);
    资源.随机.push(0);
    auto& c2 = 开战(造("恶霸", 50, 5, 1, 2));
    EXPECT_TRUE(c2.必取UI<engine::Button>("1").interactable());
    EXPECT_TRUE(c2.必取UI<engine::Button>("2").interactable());
}

// The name entry takes up to its character limit; such a name must stay on its card.
TEST_F(战斗夹具, 名字输入上限长的名字留在单位卡里) {
    const int32_t 上限 = d.show("UI/输入框").at("输入框").get<engine::InputField>()->character_limit();
    // A limit of 0 would leave the name empty, and the checks below would pass without testing
    // anything.
    ASSERT_GT(上限, 0);
    主->名称.clear();
    for (int32_t k = 0; k < 上限; ++k) 主->名称 += "汉";
    资源.随机.push(0);
    auto& c = 开战(造("恶霸", 50, 5, 1, 2));
    engine::Node& 名 = c.对象.at(主)->at("蓝/名称");
    const engine::Text& t = *名.get<engine::Text>();
    const engine::Vec2 框 = 名.rect_size();
    const auto& 行 = t.lines(框.x);
    for (const auto& l : 行) EXPECT_LE(l.width, 框.x);
    EXPECT_LE(行.size() * t.line_height(), 框.y);
}
