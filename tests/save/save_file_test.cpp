/*
 * Exercises saving and loading a game by writing whole save roots to a temporary folder, reading
 * them back and comparing. The builders 物品, 境, 人 and 槽 feed 一局, a root with two filled slots, and
 * the 比较 functions walk the original and the read copy side by side. Later tests damage the file,
 * plant links or strip fields to imitate older formats, then check the result kind, the message
 * for the player, the file set aside and which of the file and its backup was used. Saving twice
 * is the usual way to get a backup, since a save turns the file before it into the .bak. Roots
 * that may hold cycles of characters are cut with 断开 once the comparisons are done.
 */
#include "save/save_file.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/file_read.hpp"
#include "engine/text_safety.hpp"
#include "save/save_json.hpp"
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Gives nearly every number its own offset from 基数, so two fields swapped by the writer or the
// reader compare unequal. With 基数 120, 攻击力 is 121, 耐久度 122 and 数量 132. A new stored field needs a
// value here that differs from its default, or losing it would go unseen.
std::shared_ptr<道具> 物品(const std::string& 名, int32_t 种类, int32_t 基数) {
    auto d = std::make_shared<道具>();
    d->种类索引 = 种类;
    d->分类索引 = 基数 % 8;
    d->种类名称 = "种类" + 名;
    d->分类名称 = "分类" + 名;
    d->索引 = 基数;
    d->名称 = 名;
    d->道具品质 = "极品补药";
    d->攻击力 = 基数 + 1;
    d->耐久度 = 基数 + 2;
    d->耐久度上限 = 基数 + 3;
    d->价值 = 基数 + 4;
    // Quotes and a newline have to be escaped in JSON, so this text also tests the escaping.
    d->攻击文字 = "一剑\"斩\"下\n";
    d->防御力 = 基数 + 5;
    d->效力 = 基数 + 6;
    d->回血 = 基数 + 7;
    d->回灵 = 基数 + 8;
    d->伤害 = 基数 + 9;
    d->等级 = "1-2";
    d->基础血量 = "3-4";
    d->基础灵力 = "5-6";
    d->基础攻击力 = "7-8";
    d->基础防御力 = "9-10";
    d->基础年龄 = "11-12";
    // A negative number, so that a lost sign shows up.
    d->奖励 = -基数;
    d->功法品质 = "上品功法";
    d->学习时间 = 基数 + 10;
    d->消耗 = 基数 + 11;
    d->数量 = 基数 + 12;
    return d;
}

// The level is k + 1, so even k = 0 gives level 1, the lowest level the table check of the later
// tests accepts.
std::shared_ptr<境界> 境(int32_t k) {
    auto j = std::make_shared<境界>();
    j->索引 = k;
    j->名称 = "境界" + std::to_string(k);
    j->等级 = k + 1;
    j->天赋 = k + 2;
    j->血量 = k + 3;
    j->灵力 = k + 4;
    j->攻击力 = k + 5;
    j->防御力 = k + 6;
    j->年龄 = k + 7;
    j->价值 = k + 8;
    return j;
}

// Builds a character whose own figures use 基数 + 1 to + 9 and whose items start at + 20 to + 90.
// Callers that keep their bases 100 apart, as 一局 does, therefore get people whose items do not
// share a 索引.
std::shared_ptr<角色> 人(const std::string& 名, int32_t 基数) {
    auto c = std::make_shared<角色>();
    c->xb[0] = "雌雄" + 名;  // the name tables are stored, not rebuilt
    c->gx2[8] = "仇敌";
    c->名称 = 名;
    c->性别 = 1;
    c->出身 = 2;
    c->资质 = 1;
    c->关系1 = 2;
    c->关系2 = 3;
    c->关系名称 = "挚友";
    // The remainder keeps the key within 0 to 90, the range the reader accepts: 100 gives 9 and
    // 900 gives 81. The realm object below is built from the same number, so key and object agree.
    c->境界索引 = 基数 % 91;
    c->_天赋 = 基数 + 1;
    // Stored below zero on purpose: a base of 100 gives -102, which has to come back unchanged and
    // not raised to 0.
    c->_血量 = -(基数 + 2);
    c->_血量上限 = 基数 + 3;
    c->_灵力 = 基数 + 4;
    c->_灵力上限 = 基数 + 5;
    c->_攻击 = 基数 + 6;
    c->_防御 = 基数 + 7;
    c->_年龄 = 基数 + 8;
    c->_年龄上限 = 基数 + 9;
    c->学习功法倒计时 = 3;
    c->正在学习功法 = 物品(名 + "心法", 4, 基数 + 20);
    c->境界 = 境(基数 % 91);
    c->武器 = 物品(名 + "剑", 1, 基数 + 30);
    c->防具 = 物品(名 + "甲", 1, 基数 + 40);
    c->功法 = 物品(名 + "诀", 4, 基数 + 50);
    c->装备背包 = {物品(名 + "刀", 1, 基数 + 60)};
    c->消耗背包 = {物品(名 + "丹", 2, 基数 + 70), 物品(名 + "符", 2, 基数 + 71)};
    c->功法背包 = {物品(名 + "经", 4, 基数 + 80)};
    c->功法列表 = {物品(名 + "录", 4, 基数 + 90)};
    c->攻击文字 = "挥拳";
    c->位置 = 基数 % 9;
    c->阵营 = 1;
    return c;
}

// Wraps a character in a filled slot. The place and the mounts are the same for each slot, so
// tests that need different ones change them afterwards.
std::shared_ptr<玩家> 槽(std::shared_ptr<角色> 主角) {
    auto p = std::make_shared<玩家>(空白构造);
    p->_灵石 = 5'000'000'123;  // beyond 32 bits
    p->角色 = std::move(主角);
    p->地点 = std::make_shared<地点>();
    p->地点->索引 = 3;
    p->地点->名称 = "落霞谷";
    p->地点->解锁等级 = 12;
    p->地点->获得物品 = 0.1f;
    p->地点->驯服宠物 = 0.2f;
    p->地点->功法学习 = 0.3f;
    // One third has no exact binary or short decimal form, so it comes back equal only if enough
    // digits are written.
    p->地点->发现野兽 = 1.0f / 3.0f;
    p->地点->野兽攻击 = 0.0f;
    // The range holds the value 10, which is the value of the one realm in the table of the test
    // for unplayable lives.
    p->地点->价值范围 = "5-20";
    // The names are not in sorted order, so a reader or writer that sorts them is caught by the
    // comparison of the lists.
    p->坐骑列表.insert("飞剑", {false, 3000, 0.7f});
    p->坐骑列表.insert("马匹", {true, 0, 0.2f});
    p->坐骑列表.insert("仙鹤", {false, -1, 0.95f});
    // Repeats the 马匹 entry above, the one whose flag is true, with the same 0.2f.
    p->坐骑 = {"马匹", 0.2f};
    return p;
}

// Compares every stored field by hand, so a field missing from the save shows up here.
void 比较道具(const std::shared_ptr<道具>& a, const std::shared_ptr<道具>& b) {
    // A failed ASSERT leaves only this function, and the caller goes on. Once this line passes, a
    // and b are both null or both set, so checking a alone is enough before using b.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    EXPECT_EQ(a->种类索引, b->种类索引);
    EXPECT_EQ(a->分类索引, b->分类索引);
    EXPECT_EQ(a->种类名称, b->种类名称);
    EXPECT_EQ(a->分类名称, b->分类名称);
    EXPECT_EQ(a->索引, b->索引);
    EXPECT_EQ(a->名称, b->名称);
    EXPECT_EQ(a->道具品质, b->道具品质);
    EXPECT_EQ(a->攻击力, b->攻击力);
    EXPECT_EQ(a->耐久度, b->耐久度);
    EXPECT_EQ(a->耐久度上限, b->耐久度上限);
    EXPECT_EQ(a->价值, b->价值);
    EXPECT_EQ(a->攻击文字, b->攻击文字);
    EXPECT_EQ(a->防御力, b->防御力);
    EXPECT_EQ(a->效力, b->效力);
    EXPECT_EQ(a->回血, b->回血);
    EXPECT_EQ(a->回灵, b->回灵);
    EXPECT_EQ(a->伤害, b->伤害);
    EXPECT_EQ(a->等级, b->等级);
    EXPECT_EQ(a->基础血量, b->基础血量);
    EXPECT_EQ(a->基础灵力, b->基础灵力);
    EXPECT_EQ(a->基础攻击力, b->基础攻击力);
    EXPECT_EQ(a->基础防御力, b->基础防御力);
    EXPECT_EQ(a->基础年龄, b->基础年龄);
    EXPECT_EQ(a->奖励, b->奖励);
    EXPECT_EQ(a->功法品质, b->功法品质);
    EXPECT_EQ(a->学习时间, b->学习时间);
    EXPECT_EQ(a->消耗, b->消耗);
    EXPECT_EQ(a->数量, b->数量);
}

void 比较道具表(const std::vector<std::shared_ptr<道具>>& a, const std::vector<std::shared_ptr<道具>>& b) {
    // The sizes have to match before the loop, since b is indexed by the length of a.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) 比较道具(a[i], b[i]);
}

// Declared ahead because lists and characters call each other: 比较角色表 compares each member with
// 比较角色, which in turn compares that member's own lists.
void 比较角色(const std::shared_ptr<角色>& a, const std::shared_ptr<角色>& b, std::set<const 角色*>& 已比);

void 比较角色表(const std::vector<std::shared_ptr<角色>>& a, const std::vector<std::shared_ptr<角色>>& b,
                std::set<const 角色*>& 已比) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) 比较角色(a[i], b[i], 已比);
}

// Compares two characters and everyone reachable from them. 已比 holds the characters of the a side
// already entered, and a is added before its links are followed, so a cycle ends at the second
// visit. Such a visit does not check that b is also the object met before; shared identity has its
// own test.
void 比较角色(const std::shared_ptr<角色>& a, const std::shared_ptr<角色>& b, std::set<const 角色*>& 已比) {
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a || !已比.insert(a.get()).second) return;
    SCOPED_TRACE(a->名称);
    EXPECT_EQ(a->xb, b->xb);
    EXPECT_EQ(a->cs, b->cs);
    EXPECT_EQ(a->zz, b->zz);
    EXPECT_EQ(a->gx1, b->gx1);
    EXPECT_EQ(a->gx2, b->gx2);
    EXPECT_EQ(a->皮肤数组, b->皮肤数组);
    EXPECT_EQ(a->名称, b->名称);
    EXPECT_EQ(a->性别, b->性别);
    EXPECT_EQ(a->出身, b->出身);
    EXPECT_EQ(a->资质, b->资质);
    EXPECT_EQ(a->关系1, b->关系1);
    EXPECT_EQ(a->关系2, b->关系2);
    EXPECT_EQ(a->关系名称, b->关系名称);
    EXPECT_EQ(a->境界索引, b->境界索引);
    EXPECT_EQ(a->_天赋, b->_天赋);
    EXPECT_EQ(a->_血量, b->_血量);
    EXPECT_EQ(a->_血量上限, b->_血量上限);
    EXPECT_EQ(a->_灵力, b->_灵力);
    EXPECT_EQ(a->_灵力上限, b->_灵力上限);
    EXPECT_EQ(a->_攻击, b->_攻击);
    EXPECT_EQ(a->_防御, b->_防御);
    EXPECT_EQ(a->_年龄, b->_年龄);
    EXPECT_EQ(a->_年龄上限, b->_年龄上限);
    EXPECT_EQ(a->学习功法倒计时, b->学习功法倒计时);
    比较道具(a->正在学习功法, b->正在学习功法);
    ASSERT_EQ(a->境界 == nullptr, b->境界 == nullptr);
    if (a->境界) {
        // Compares the fields of the two realms; the pointers differ, since reading makes new
        // objects.
        EXPECT_EQ(*a->境界, *b->境界);
    }
    比较道具(a->武器, b->武器);
    比较道具(a->防具, b->防具);
    比较道具(a->功法, b->功法);
    比较角色表(a->宠物列表, b->宠物列表, 已比);
    比较道具表(a->装备背包, b->装备背包);
    比较道具表(a->消耗背包, b->消耗背包);
    比较道具表(a->功法背包, b->功法背包);
    比较角色表(a->亲人列表, b->亲人列表, 已比);
    比较角色表(a->好友列表, b->好友列表, 已比);
    比较道具表(a->功法列表, b->功法列表);
    比较角色(a->道侣, b->道侣, 已比);
    EXPECT_EQ(a->攻击文字, b->攻击文字);
    EXPECT_EQ(a->位置, b->位置);
    EXPECT_EQ(a->阵营, b->阵营);
}

// Cycles of shared_ptr would outlive the test; cut every character's links.
void 断开(const 存档数据& 根) {
    // The root is const, but the characters behind its pointers are changed, so call this only
    // after the last comparison. A work list takes the place of recursion, and 见 stops a character
    // from being handled twice.
    std::vector<std::shared_ptr<角色>> 待;
    for (const auto& p : 根.存档数组)
        if (p && p->角色) 待.push_back(p->角色);
    std::set<角色*> 见;
    while (!待.empty()) {
        auto c = 待.back();
        待.pop_back();
        if (!c || !见.insert(c.get()).second) continue;
        // The links are copied to the work list before they are cleared. The copies keep the
        // characters alive until their own links have been cut too.
        for (auto* l : {&c->宠物列表, &c->亲人列表, &c->好友列表}) {
            待.insert(待.end(), l->begin(), l->end());
            l->clear();
        }
        // The partner may be null; the check at the top of the loop drops it.
        待.push_back(c->道侣);
        c->道侣.reset();
    }
}

// Gives each test a folder of its own, with 文件 as the place of the save in it. The folder below it
// does not exist until a save or 写文本 creates it.
class 存档Test : public ::testing::Test {
  protected:
    fs::path 目录;
    fs::path 文件;

    void SetUp() override {
        // mkdtemp writes the final name over the six X in place, so it needs a string that can be
        // changed.
        std::string t = (fs::temp_directory_path() / "xianlu-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        目录 = t;
        文件 = 存档路径(目录);
    }
    void TearDown() override { fs::remove_all(目录); }

    // Builds the rich root most tests start from: nine characters in slots 2 and 4, the other
    // three slots null. Nobody is linked twice, so the root has no cycles. Tests depend on these
    // places, such as 顾寒 at 好友列表[1] and two items in the hero's 消耗背包.
    static std::shared_ptr<存档数据> 一局() {
        auto 根 = std::make_shared<存档数据>(5);
        根->存档数量 = 3;
        根->当前存档索引 = 2;
        根->飞升次数 = 4;
        auto 主 = 人("林小凡", 100);
        主->关系1 = 0;
        主->关系2 = 7;
        主->皮肤数组 = {"皮肤/男/头发（后）1", "皮肤/男/头像男1", "皮肤/男/衣服1", "皮肤/男/头发（男）1"};
        auto 宠 = 人("赤焰狐", 200);
        宠->关系1 = 4;
        主->宠物列表 = {宠};
        主->亲人列表 = {人("林父", 300), 人("林母", 400)};
        auto 友 = 人("苏青", 500);
        友->好友列表 = {人("苏青之友", 600)};  // friends' own friends and bags come along
        主->好友列表 = {友, 人("顾寒", 700)};
        主->道侣 = 人("白芷", 800);
        根->存档数组[2] = 槽(主);
        根->存档数组[4] = 槽(人("第二世", 900));
        return 根;
    }

    // Read as binary, so that comparisons are byte for byte. A file that cannot be opened gives an
    // empty string and no failure here.
    static std::string 读文本(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a test reads it.
    static void 写文本(const fs::path& p, const std::string& s) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << s;
    }
};

}  // namespace

TEST_F(存档Test, EveryFieldOfEveryRecordRoundTrips) {
    auto 原 = 一局();
    存档(*原, 文件);
    auto 读 = 读档(文件);
    ASSERT_EQ(读.结果, 读档结果::情况::正常);
    EXPECT_TRUE(读.提示.empty());
    const auto& 新 = *读.存档;
    EXPECT_EQ(新.存档数量, 3);
    EXPECT_EQ(新.存档上限, 5);
    EXPECT_EQ(新.当前存档索引, 2);
    EXPECT_EQ(新.飞升次数, 4);
    ASSERT_EQ(新.存档数组.size(), 5u);
    for (int i : {0, 1, 3}) EXPECT_EQ(新.存档数组[i], nullptr);
    // One set serves both slots, so its size at the end is the number of different characters
    // reached.
    std::set<const 角色*> 已比;
    for (int i : {2, 4}) {
        const auto& a = *原->存档数组[i];
        const auto& b = *新.存档数组[i];
        EXPECT_EQ(b._灵石, 5'000'000'123);
        EXPECT_EQ(*b.地点, *a.地点);
        EXPECT_EQ(b.坐骑列表, a.坐骑列表);  // names, triples and their order
        EXPECT_EQ(b.坐骑, a.坐骑);
        比较角色(a.角色, b.角色, 已比);
    }
    EXPECT_EQ(新.存档数组[2]->坐骑列表.begin()->first, "飞剑");
    // Eight people belong to slot 2 and one to slot 4. A smaller number would mean the walk had
    // skipped a list and the checks above had proved less than they seem to.
    EXPECT_EQ(已比.size(), 9u);
    // Saving what was read gives the same text again.
    EXPECT_EQ(序列化存档(新), 序列化存档(*原));
    断开(*原);
    断开(新);
}

// Checks identity, not only equal fields: two links to one object must again lead to one object
// after reading. The pointer comparisons cover characters, items and realms.
TEST_F(存档Test, SharedRecordsComeBackAsOneObjectAndCyclesAreKept) {
    auto 根 = std::make_shared<存档数据>(5);
    auto 主 = 人("主", 1);
    auto 甲 = 人("甲", 2), 乙 = 人("乙", 3), 共友 = 人("共友", 4), 侣 = 人("侣", 5);
    甲->好友列表 = {共友};
    乙->好友列表 = {共友, 主};  // 主 is reachable from his own friend: a cycle
    主->好友列表 = {甲, 乙, 侣};
    主->道侣 = 侣;  // the partner is also in another list
    侣->道侣 = 主;
    主->武器 = 主->装备背包[0];  // an equipped item that is still in the bag
    // Two characters share one realm object, which has to come back shared as well.
    乙->境界 = 甲->境界;
    根->存档数组[0] = 槽(主);
    存档(*根, 文件);
    auto 新 = 读档(文件).存档;
    auto 新主 = 新->存档数组[0]->角色;
    ASSERT_EQ(新主->好友列表.size(), 3u);
    auto 新甲 = 新主->好友列表[0], 新乙 = 新主->好友列表[1];
    EXPECT_EQ(新主->道侣, 新主->好友列表[2]);
    EXPECT_EQ(新主->道侣->道侣, 新主);
    EXPECT_EQ(新甲->好友列表[0], 新乙->好友列表[0]);
    EXPECT_EQ(新乙->好友列表[1], 新主);
    EXPECT_EQ(新主->武器, 新主->装备背包[0]);
    EXPECT_EQ(新甲->境界, 新乙->境界);
    // The read must build its own objects and not hand back those in memory.
    EXPECT_NE(新主, 主);
    断开(*根);
    断开(*新);
}

// Unlike characters, items and realms, a place does not keep its identity: two slots that share
// one place object come back with equal fields but with a separate object each.
TEST_F(存档Test, APlaceIsSavedAsACopyOfItsFields) {
    auto 根 = std::make_shared<存档数据>(5);
    auto 表中地点 = std::make_shared<地点>();
    表中地点->名称 = "青石村";
    表中地点->价值范围 = "0-50";
    根->存档数组[0] = 槽(人("主", 1));
    根->存档数组[1] = 槽(人("次", 2));
    根->存档数组[0]->地点 = 根->存档数组[1]->地点 = 表中地点;
    存档(*根, 文件);
    auto 新 = 读档(文件).存档;
    EXPECT_EQ(*新->存档数组[0]->地点, *表中地点);
    EXPECT_NE(新->存档数组[0]->地点, 新->存档数组[1]->地点);
}

TEST_F(存档Test, FirstRunWithoutAFileGivesANewRootAndWritesNothing) {
    auto 读 = 读档(文件);
    EXPECT_EQ(读.结果, 读档结果::情况::首次运行);
    EXPECT_TRUE(读.提示.empty());
    EXPECT_EQ(读.存档->存档数量, 1);
    EXPECT_EQ(读.存档->存档上限, 5);
    EXPECT_EQ(读.存档->存档数组.size(), 5u);
    EXPECT_EQ(读.存档->当前存档索引, -1);
    EXPECT_EQ(读.存档->飞升次数, 0);
    // Even the folder of the save must not appear from reading alone.
    EXPECT_FALSE(fs::exists(目录 / "cd"));
}

TEST_F(存档Test, EachSaveKeepsThePreviousOneAsBackupAndLeavesNoTemporary) {
    auto 根 = std::make_shared<存档数据>(5);
    存档(*根, 文件);
    // The first save has no file before it, so there is nothing to back up. The path is copied
    // before += appends to it, which leaves 文件 itself unchanged.
    EXPECT_FALSE(fs::exists(fs::path(文件) += ".bak"));
    const std::string 第一版 = 读文本(文件);
    根->飞升次数 = 1;
    存档(*根, 文件);
    EXPECT_EQ(读文本(fs::path(文件) += ".bak"), 第一版);
    EXPECT_EQ(读档(文件).存档->飞升次数, 1);
    EXPECT_FALSE(fs::exists(fs::path(文件) += ".tmp"));
    EXPECT_FALSE(fs::exists(fs::path(文件) += ".bak.tmp"));
}

// The two saves leave 1 in the backup and 2 in the file, so the 飞升次数 that comes back tells which
// of them was read.
TEST_F(存档Test, ADamagedFileFallsBackToTheBackupAndIsKeptAside) {
    auto 根 = std::make_shared<存档数据>(5);
    根->飞升次数 = 1;
    存档(*根, 文件);
    根->飞升次数 = 2;
    存档(*根, 文件);
    const std::string 完整 = 读文本(文件);
    struct 情形 {
        const char* 名;
        std::string 内容;
    };
    std::string 类型错 = 完整;
    类型错.replace(类型错.find("\"飞升次数\":2"), 13, "\"飞升次数\":\"2\"");
    std::string 缺号 = 完整;
    缺号.replace(缺号.find("\"存档数组\":["), 12, "\"存档数组\":[7,");
    // The slot list shows 存档数量 slots: 0 or past 存档上限 hides stored lives.
    const std::string 一槽 = "\"存档数量\":1";
    std::string 无槽 = 完整;
    无槽.replace(无槽.find(一槽), 一槽.size(), "\"存档数量\":0");
    std::string 超槽 = 完整;
    超槽.replace(超槽.find(一槽), 一槽.size(), "\"存档数量\":6");
    // Each round ends by saving the recovered root. That save backs up the restored file, which
    // also holds 1, so the next case starts with the same backup.
    for (const auto& [名, 内容] :
         {情形{"truncated", 完整.substr(0, 完整.size() / 2)}, 情形{"empty", ""},
          情形{"not json", "\x01\x02garbage"}, 情形{"wrong type", 类型错}, 情形{"missing id", 缺号},
          情形{"no version", "{\"存档数据\":{}}"}, 情形{"no unlocked slot", 无槽},
          情形{"more unlocked slots than exist", 超槽}}) {
        SCOPED_TRACE(名);
        写文本(文件, 内容);
        auto 读 = 读档(文件);
        EXPECT_EQ(读.结果, 读档结果::情况::已从备份恢复);
        EXPECT_EQ(读.存档->飞升次数, 1);
        EXPECT_NE(读.提示.find("存档文件已损坏"), std::string::npos) << 读.提示;
        EXPECT_NE(读.提示.find("已从备份恢复"), std::string::npos) << 读.提示;
        EXPECT_EQ(读文本(文件), 读文本(fs::path(文件) += ".bak"));  // the restored save is the file again
        ASSERT_TRUE(fs::exists(读.搁置文件));
        // The file set aside must hold exactly the damaged bytes, so nothing of a broken life is
        // lost.
        EXPECT_EQ(读文本(读.搁置文件), 内容);
        EXPECT_NE(读.搁置文件.filename().string().find("cd.txt.damaged-"), std::string::npos);
        // The recovered root is saved again in play; the damaged copy stays.
        存档(*读.存档, 文件);
        EXPECT_TRUE(fs::exists(读.搁置文件));
    }
}

TEST_F(存档Test, WithoutAUsableBackupANewRootStartsAndBothFilesAreKept) {
    写文本(文件, "{\"格式版本\":1,");
    写文本(fs::path(文件) += ".bak", "also broken");
    auto 读 = 读档(文件);
    EXPECT_EQ(读.结果, 读档结果::情况::已重新开始);
    EXPECT_EQ(读.存档->存档上限, 5);
    EXPECT_NE(读.提示.find("已开始新的存档"), std::string::npos);
    // With both files damaged, 搁置文件 names the copy of cd.txt, not that of the backup.
    EXPECT_EQ(读文本(读.搁置文件), "{\"格式版本\":1,");
    int 搁置数 = 0;
    for (const auto& e : fs::directory_iterator(文件.parent_path()))
        搁置数 += e.path().filename().string().find(".damaged-") != std::string::npos;
    // One for cd.txt and one for the backup.
    EXPECT_EQ(搁置数, 2);

    // Damaged with no backup at all: the damaged file is still kept.
    写文本(文件, "[");
    auto 再读 = 读档(文件);
    EXPECT_EQ(再读.结果, 读档结果::情况::已重新开始);
    EXPECT_EQ(读文本(再读.搁置文件), "[");
}

TEST_F(存档Test, ANewerFormatIsRefusedAndNeverOverwritten) {
    // The version is one above the current constant, so this test stays valid when the format
    // number is raised.
    const std::string 新版 =
        "{\"格式版本\":" + std::to_string(存档格式版本 + 1) + ",\"存档数据\":{\"将来\":1}}";
    写文本(文件, 新版);
    auto 读 = 读档(文件);
    EXPECT_EQ(读.结果, 读档结果::情况::已重新开始);
    EXPECT_NE(读.提示.find("更新版本"), std::string::npos) << 读.提示;
    // The name says newer and not damaged, since the content may be sound for a later build.
    EXPECT_NE(读.搁置文件.filename().string().find("cd.txt.newer-"), std::string::npos);
    存档(*读.存档, 文件);
    EXPECT_EQ(读文本(读.搁置文件), 新版);
}

TEST_F(存档Test, AMissingFileWithABackupIsRecovered) {
    auto 根 = std::make_shared<存档数据>(5);
    根->飞升次数 = 9;
    存档(*根, 文件);
    // The first save creates the file and the second turns it into the backup; with one save there
    // would be nothing to recover from.
    存档(*根, 文件);
    fs::remove(文件);
    auto 读 = 读档(文件);
    EXPECT_EQ(读.结果, 读档结果::情况::已从备份恢复);
    EXPECT_EQ(读.存档->飞升次数, 9);
}

TEST_F(存档Test, NamesThatAreNotUtf8StillGiveAReadableFile) {
    auto 根 = std::make_shared<存档数据>(5);
    根->存档数组[0] = 槽(人(std::string("坏\xff\xfe名"), 1));
    存档(*根, 文件);
    auto 读 = 读档(文件);
    ASSERT_EQ(读.结果, 读档结果::情况::正常);
    // Each of the two invalid bytes becomes one U+FFFD, whose UTF-8 form is EF BF BD, and the
    // characters around them stay.
    EXPECT_EQ(读.存档->存档数组[0]->角色->名称, "坏\xEF\xBF\xBD\xEF\xBF\xBD名");
}

TEST(深拷贝Test, ACopyIsAnotherObjectWithEqualFields) {
    道具 表行;
    表行.名称 = "回春丹";
    表行.回血 = 30;
    auto 副本 = 深拷贝(表行);
    EXPECT_EQ(*副本, 表行);
    副本->数量 += 1;
    // Raising the copy's count leaves the source at its starting value of 1.
    EXPECT_EQ(表行.数量, 1);
}

// A hand-edited code past its name table would fail only on the screen that shows the name.
TEST_F(存档Test, ACodeOutsideItsNameTableIsDamage) {
    auto 根 = 一局();
    const std::string 文本 = 序列化存档(*根);
    // Each field is tried once below its table and once past the end of it.
    for (const char* 字段 : {"性别", "出身", "资质", "关系1", "关系2"}) {
        for (const char* 值 : {"-1", "99"}) {
            SCOPED_TRACE(std::string(字段) + "=" + 值);
            const std::string 键 = "\"" + std::string(字段) + "\":";
            std::string 改 = 文本;
            // The first match in the text belongs to the first character written, which is why the
            // error is expected to name 角色[0].
            const auto at = 改.find(键);
            ASSERT_NE(at, std::string::npos);
            const auto 值起 = at + 键.size();
            // Replaces just the value, which runs up to the next comma or closing brace: "性别":1,
            // becomes "性别":99, and the rest of the text stays valid.
            改.replace(值起, 改.find_first_of(",}", 值起) - 值起, 值);
            try {
                解析存档(改);
                ADD_FAILURE() << "read as sound";
            } catch (const 存档损坏& e) {
                EXPECT_NE(std::string(e.what()).find(std::string("角色[0].") + 字段), std::string::npos)
                    << e.what();
            }
        }
    }
    断开(*根);
}

TEST_F(存档Test, EveryTruncationOfARichSaveIsReportedAsDamage) {
    auto 根 = 一局();
    const std::string 文本 = 序列化存档(*根);
    // The reason is shown to the player: whole characters only, even when the cut splits one.
    const auto 是完整UTF8 = [](const std::string& s) {
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            // The leading byte gives the length of the character, and 0 marks a byte that cannot
            // start one. The character 存 is E5 AD 98: E5 >> 4 is 0xe, so three bytes, and AD and
            // 98 both have 10 as their top bits.
            const std::size_t 长 = c < 0x80           ? 1
                                   : (c >> 5) == 0x6  ? 2
                                   : (c >> 4) == 0xe  ? 3
                                   : (c >> 3) == 0x1e ? 4
                                                      : 0;
            // Also catches a character cut off at the end of the message, where fewer bytes are
            // left than its first byte promises.
            if (长 == 0 || i + 长 > s.size()) return false;
            for (std::size_t k = 1; k < 长; ++k)
                if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
            i += 长;
        }
        return true;
    };
    // Starts with the empty text and stops short of the full one. As 37 is not a multiple of 3,
    // the cuts do not keep hitting the same byte of three-byte characters.
    for (std::size_t n = 0; n < 文本.size(); n += 37) {
        SCOPED_TRACE(n);
        try {
            解析存档(std::string_view(文本).substr(0, n));
            ADD_FAILURE() << "read as sound";
        } catch (const 存档损坏& e) {
            EXPECT_TRUE(是完整UTF8(e.what())) << e.what();
        }
    }
    // Shows that the failures above come from the cuts and not from the text itself.
    EXPECT_NO_THROW(解析存档(文本));
    断开(*根);
}

TEST_F(存档Test, ARestoredBackupIsWrittenBackSoThePlayerIsToldOnce) {
    auto 根 = std::make_shared<存档数据>(5);
    根->飞升次数 = 3;
    存档(*根, 文件);
    存档(*根, 文件);
    fs::remove(文件);
    const auto 第一次 = 读档(文件);
    ASSERT_EQ(第一次.结果, 读档结果::情况::已从备份恢复);
    // Nothing was there to set aside, so the message names no kept file.
    EXPECT_EQ(第一次.提示, "存档文件不见了。已从备份恢复。");
    const auto 第二次 = 读档(文件);
    // The first read wrote the backup back to cd.txt, so the second finds an ordinary save and has
    // nothing to tell.
    EXPECT_EQ(第二次.结果, 读档结果::情况::正常);
    EXPECT_EQ(第二次.提示, "");
    EXPECT_EQ(第二次.存档->飞升次数, 3);
}

// A link, a FIFO, a device or a folder in place of cd.txt is no save (and a FIFO would hang the read);
// nor is a file larger than any life. Each is set aside as it is, and the backup is used.
TEST_F(存档Test, ACdTxtThatIsNoRegularFileOrIsTooLargeIsDamage) {
    auto 根 = std::make_shared<存档数据>(5);
    根->飞升次数 = 1;
    存档(*根, 文件);
    根->飞升次数 = 2;
    存档(*根, 文件);
    const std::string 完整 = 读文本(文件);
    const fs::path 别处 = 目录 / "elsewhere.txt";
    写文本(别处, 完整);  // a sound save, but reached through a link
    struct 情形 {
        const char* 名;
        std::function<void()> 放;
        const char* 原因;
    };
    const 情形 情形表[] = {
        {"link to a save", [&] { fs::create_symlink(别处, 文件); }, "不是普通文件"},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", 文件); }, "不是普通文件"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(文件.c_str(), 0600), 0); }, "不是普通文件"},
        {"folder", [&] { fs::create_directory(文件); }, "不是普通文件"},
        {"too large", [&] { 写文本(文件, 完整 + std::string(64, ' ')); }, "大于 "},
    };
    // The limit is a setting outside this test, so the destructor puts the default back even when
    // an ASSERT leaves the test early. It lies 10 bytes above the sound save. The oversized case
    // adds 64 spaces, which JSON allows at the end, so only its size can make it fail.
    struct 上限 {
        explicit 上限(std::size_t n) { engine::set_file_size_limit(n); }
        ~上限() { engine::set_file_size_limit(engine::default_file_size_limit); }
    } 低上限(完整.size() + 10);
    for (const auto& c : 情形表) {
        SCOPED_TRACE(c.名);
        // Clears the regular file left by the setup or restored in the round before, since a link,
        // FIFO or folder cannot be created over it.
        fs::remove(文件);
        c.放();
        const auto 读 = 读档(文件);
        EXPECT_EQ(读.结果, 读档结果::情况::已从备份恢复);
        EXPECT_EQ(读.存档->飞升次数, 1);
        EXPECT_NE(读.提示.find(c.原因), std::string::npos) << 读.提示;
        // symlink_status looks at the link itself. Following it would say something about the
        // target, not about whether the link was kept.
        EXPECT_TRUE(fs::exists(fs::symlink_status(读.搁置文件)));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(文件)));
        fs::remove_all(读.搁置文件);
    }
    // Reading, setting aside and removing the link must all have left its target alone.
    EXPECT_EQ(读文本(别处), 完整);
}

// A link planted where the save writes its temporary file would have its target overwritten and
// cd.txt become that link; one planted at cd.txt is replaced, never followed nor kept as the backup.
TEST_F(存档Test, ASaveNeverWritesThroughAPlantedLink) {
    auto 根 = std::make_shared<存档数据>(5);
    存档(*根, 文件);
    const fs::path 靶子 = 目录 / "victim.txt";
    写文本(靶子, "不可改");
    // The link stands where the save puts its temporary file, so opening that name without care
    // would write into 靶子.
    fs::create_symlink(靶子, fs::path(文件) += ".tmp");
    根->飞升次数 = 5;
    存档(*根, 文件);
    EXPECT_EQ(读文本(靶子), "不可改");
    // Had the temporary file been kept as a link, the rename would have made cd.txt a link as
    // well.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(文件)));
    EXPECT_EQ(读档(文件).存档->飞升次数, 5);

    fs::remove(文件);
    // Now the link stands at cd.txt itself. The save has to replace it, and must not move it to
    // .bak as if it were the previous save.
    fs::create_symlink(靶子, 文件);
    存档(*根, 文件);
    EXPECT_EQ(读文本(靶子), "不可改");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(文件)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fs::path(文件) += ".bak")));
}

// --- a life's figures in its slot and the book of past lives ---------------------------------------

namespace {

// Builds the record of an ended life. 编号 is what tells one life from another, so two records with
// the same number stand for the same life. The realm name is made from the key, so 30 gives 境界30.
往生记录 一世(int64_t 编号, const std::string& 名, int32_t 年龄, int32_t 境界索引) {
    往生记录 r;
    r.编号 = 编号;
    r.名称 = 名;
    r.年龄 = 年龄;
    r.最高境界索引 = 境界索引;
    r.最高境界 = "境界" + std::to_string(境界索引);
    r.结局 = "寿终";
    r.好友 = {"甲", "乙"};
    r.里程碑列表 = {{12, "突破至炼气"}};
    r.日期 = "2026-12-23";
    return r;
}

}  // namespace

TEST_F(存档Test, LifeFiguresAndPastLivesRoundTrip) {
    auto 根 = 一局();
    auto& 经 = 根->存档数组[2]->经历;
    // Filled by position, so the order of the members matters: 7 is 编号, 筑基一重 is 最高境界 and 3 is 胜.
    // The last pair of braces leaves its member at its defaults.
    经 = {7,
          12,
          "筑基一重",
          40,
          3,
          1,
          {{20, "突破至炼气"}, {40, "突破至筑基"}},
          {"王二麻子", "炼气九层", 9, 321, 35},
          {}};
    // Higher than the recorded life's 3, so the check for 9 shows that recording an older number
    // does not pull the counter back.
    根->往生.下个编号 = 9;
    根->往生.记下(一世(3, "前世", 88, 30));
    存档(*根, 文件);
    auto 新 = 读档(文件).存档;
    const auto& 读经 = 新->存档数组[2]->经历;
    EXPECT_EQ(读经.编号, 7);
    EXPECT_EQ(读经.最高境界, "筑基一重");
    EXPECT_EQ(读经.胜, 3);
    ASSERT_EQ(读经.里程碑列表.size(), 2u);
    EXPECT_EQ(读经.里程碑列表[1].文字, "突破至筑基");
    EXPECT_EQ(读经.最强敌手.名称, "王二麻子");
    EXPECT_EQ(读经.最强敌手.境界, "炼气九层");
    EXPECT_EQ(读经.最强敌手.境界索引, 9);
    EXPECT_EQ(读经.最强敌手.战力, 321);
    EXPECT_EQ(读经.最强敌手.年龄, 35);
    EXPECT_EQ(新->往生.人生总数, 1);
    EXPECT_EQ(新->往生.下个编号, 9);
    ASSERT_EQ(新->往生.记录.size(), 1u);
    EXPECT_EQ(新->往生.记录[0].名称, "前世");
    EXPECT_EQ(新->往生.记录[0].好友, (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(新->往生.记录[0].里程碑列表[0].年龄, 12);
}

TEST_F(存档Test, AFileOfTheFirstFormatReadsWithAnEmptyStory) {
    // The first format had neither field: strip them from a save of today and call it format 1.
    auto 根 = 一局();
    // Not 0, so the 0 expected after reading can only come from the missing field.
    根->存档数组[2]->经历.编号 = 5;
    auto 文 = nlohmann::json::parse(序列化存档(*根));
    文["格式版本"] = 1;
    文["存档数据"].erase("往生录");
    // Empty slots are not objects in the file and have no 经历 to remove.
    for (auto& 槽 : 文["存档数据"]["存档数组"])
        if (槽.is_object()) 槽.erase("经历");
    写文本(文件, 文.dump());
    auto 读 = 读档(文件);
    ASSERT_EQ(读.结果, 读档结果::情况::正常) << 读.提示;
    EXPECT_EQ(读.存档->存档数组[2]->经历.编号, 0);
    EXPECT_EQ(读.存档->存档数组[2]->角色->名称, "林小凡");
    EXPECT_TRUE(读.存档->往生.记录.empty());
    EXPECT_EQ(读.存档->往生.下个编号, 1);
}

TEST_F(存档Test, AFileOfTheSecondFormatReadsWithNoStrongestEnemy) {
    auto 根 = 一局();
    根->存档数组[2]->经历.胜 = 4;
    根->存档数组[2]->经历.最强敌手 = {"王二麻子", "炼气九层", 9, 321, 35};
    auto 文 = nlohmann::json::parse(序列化存档(*根));
    文["格式版本"] = 2;
    for (auto& 槽 : 文["存档数据"]["存档数组"])
        if (槽.is_object()) 槽["经历"].erase("最强敌手");
    写文本(文件, 文.dump());
    auto 读 = 读档(文件);
    ASSERT_EQ(读.结果, 读档结果::情况::正常) << 读.提示;
    EXPECT_EQ(读.存档->存档数组[2]->经历.胜, 4);
    EXPECT_FALSE(读.存档->存档数组[2]->经历.最强敌手.有());
}

// A file written when each end of a resumed life added a record of its own: one life, one record,
// the newest, and the lives count without the copies.
TEST_F(存档Test, AnOlderFileWithARecordPerEndOfOneLifeReadsAsOneRecord) {
    auto 根 = 一局();
    auto 后 = 一世(4, "今生", 31, 5);
    后.结局 = "战死";
    // Set directly, so that two records share number 4. The newest comes first, and that is the
    // one expected to be kept, with age 31 and 战死.
    根->往生.记录 = {后, 一世(3, "前世", 88, 30), 一世(4, "今生", 30, 4)};
    根->往生.人生总数 = 10;  // more lives than the list keeps
    auto 文 = nlohmann::json::parse(序列化存档(*根));
    文["格式版本"] = 2;
    写文本(文件, 文.dump());
    auto 读 = 读档(文件);
    ASSERT_EQ(读.结果, 读档结果::情况::正常) << 读.提示;
    const auto& 录 = 读.存档->往生;
    ASSERT_EQ(录.记录.size(), 2u);
    EXPECT_EQ(录.记录[0].编号, 4);
    EXPECT_EQ(录.记录[0].年龄, 31);
    EXPECT_EQ(录.记录[0].结局, "战死");
    EXPECT_EQ(录.记录[1].名称, "前世");
    // One of the ten counted lives was a copy, which leaves nine.
    EXPECT_EQ(录.人生总数, 9);
}

TEST_F(存档Test, ALifesCountsAndTheFiguresAcrossLivesRoundTrip) {
    auto 根 = 一局();
    auto& 计 = 根->存档数组[2]->经历.计数;
    计.逃 = 2;
    计.绝交 = 1;
    计.结婚 = 1;
    计.到过 = {"青牛村", "落霞镇"};
    计.一境最久 = 17;
    计.灵石最多 = 5'000'000'123;
    计.事件 = {{"无事发生", 30}, {"童年", 11}};
    auto 前世 = 一世(3, "前世", 88, 30);
    前世.计数.逃 = 4;
    前世.计数.事件 = {{"遇刺", 2}};
    // Recording a life also adds its figures to the totals across lives.
    根->往生.记下(前世);
    存档(*根, 文件);
    auto 新 = 读档(文件).存档;
    const auto& 读计 = 新->存档数组[2]->经历.计数;
    EXPECT_EQ(读计.逃, 2);
    EXPECT_EQ(读计.绝交, 1);
    EXPECT_EQ(读计.结婚, 1);
    EXPECT_EQ(读计.到过, (std::vector<std::string>{"青牛村", "落霞镇"}));
    EXPECT_EQ(读计.一境最久, 17);
    EXPECT_EQ(读计.灵石最多, 5'000'000'123);
    EXPECT_EQ(读计.事件, 计.事件);
    const auto& 累 = 新->往生.累计;
    EXPECT_EQ(累.年数, 88);
    // Only the recorded life is counted: its 4, without the 2 of the life still in the slot.
    EXPECT_EQ(累.逃, 4);
    EXPECT_EQ(累.结局, (计次表{{"寿终", 1}}));
    EXPECT_EQ(累.事件, (计次表{{"遇刺", 2}}));
    EXPECT_EQ(新->往生.记录[0].计数.事件, (计次表{{"遇刺", 2}}));
    // Comparing the whole text also covers the fields not checked one by one above.
    EXPECT_EQ(序列化存档(*新), 序列化存档(*根));
}

// A file of format 3 has no counts: the life's read as zero, those across lives made again from
// the records it keeps.
TEST_F(存档Test, AFileOfTheThirdFormatReadsWithZeroCountsAndFiguresFromItsRecords) {
    auto 根 = 一局();
    // Set so that the 0 expected later proves the field was really absent from the file.
    根->存档数组[2]->经历.计数.逃 = 5;
    根->往生.记下(一世(3, "前世", 88, 30));
    auto 战死 = 一世(4, "又一世", 20, 0);
    战死.结局 = "战死";
    // A life without a highest realm is counted under 凡人.
    战死.最高境界.clear();
    根->往生.记下(战死);
    auto 文 = nlohmann::json::parse(序列化存档(*根));
    文["格式版本"] = 3;
    for (auto& 槽 : 文["存档数据"]["存档数组"])
        if (槽.is_object()) 槽["经历"].erase("计数");
    文["存档数据"]["往生录"].erase("累计");
    for (auto& r : 文["存档数据"]["往生录"]["记录"]) r.erase("计数");
    写文本(文件, 文.dump());
    auto 读 = 读档(文件);
    ASSERT_EQ(读.结果, 读档结果::情况::正常) << 读.提示;
    EXPECT_EQ(读.存档->存档数组[2]->经历.计数.逃, 0);
    EXPECT_TRUE(读.存档->存档数组[2]->经历.计数.事件.empty());
    const auto& 累 = 读.存档->往生.累计;
    // Made again from the two records: 88 + 20 years.
    EXPECT_EQ(累.年数, 108);
    EXPECT_EQ(累.结局, (计次表{{"寿终", 1}, {"战死", 1}}));
    EXPECT_EQ(累.境界, (计次表{{"境界", 1}, {"凡人", 1}}));  // the first two characters of "境界30"
}

TEST_F(存档Test, DamageInTheCountsFallsBackToTheBackup) {
    auto 根 = 一局();
    存档(*根, 文件);
    存档(*根, 文件);
    // A negative count, a count that is text, and a list of pairs where an object belongs. Each is
    // valid JSON, so the reader has to check the meaning and not only the syntax.
    for (const char* 坏 : {R"({"无事发生":-1})", R"({"无事发生":"三"})", R"([["无事发生",3]])"}) {
        auto 文 = nlohmann::json::parse(序列化存档(*根));
        文["存档数据"]["存档数组"][2]["经历"]["计数"]["事件"] = nlohmann::json::parse(坏);
        写文本(文件, 文.dump());
        auto 读 = 读档(文件);
        EXPECT_EQ(读.结果, 读档结果::情况::已从备份恢复) << 坏;
        EXPECT_EQ(读.存档->存档数组[2]->角色->名称, "林小凡") << 坏;
    }
}

TEST_F(存档Test, DamageInThePastLivesFallsBackToTheBackup) {
    auto 根 = 一局();
    根->往生.记下(一世(1, "前世", 70, 3));
    存档(*根, 文件);
    存档(*根, 文件);  // the backup holds the same lives
    // A number of the wrong type, a list that is no list, and a next number of 0, where a new root
    // starts at 1.
    for (const char* 坏 : {R"("记录":[{"编号":"一"}])", R"("记录":7)", R"("下个编号":0)"}) {
        auto 文 = nlohmann::json::parse(序列化存档(*根));
        auto 片 = nlohmann::json::parse(std::string("{") + 坏 + "}");
        // Replaces only the key named in the fragment; the rest of the book stays sound.
        for (auto& [k, v] : 片.items()) 文["存档数据"]["往生录"][k] = v;
        写文本(文件, 文.dump());
        auto 读 = 读档(文件);
        EXPECT_EQ(读.结果, 读档结果::情况::已从备份恢复) << 坏;
        EXPECT_FALSE(读.搁置文件.empty()) << 坏;
        ASSERT_EQ(读.存档->往生.记录.size(), 1u) << 坏;
        EXPECT_EQ(读.存档->往生.记录[0].名称, "前世");
        EXPECT_EQ(读.存档->存档数组[2]->角色->名称, "林小凡");  // never a lost life
    }
}

// A save the reader takes is one the rules can play: what they cannot (a breakthrough over a level
// of 0, a place whose range holds no realm, someone who is his own partner) is damage like a cut file.
TEST_F(存档Test, ALifeTheRulesCannotPlayIsSetAsideAndTheBackupRead) {
    // The table holds a single realm so that ranges are easy to judge: 5-20, which 槽 writes,
    // contains its value 10, while 11-200 does not.
    游戏表格 表;  // one realm, of 价值 10
    表.境界生成规则.insert(0, std::make_shared<境界生成规则>());
    表.境界生成规则.at(0)->价值 = 10;
    auto 根 = 一局();
    存档(*根, 文件);
    根->飞升次数 = 5;
    存档(*根, 文件);  // the backup has 4
    const auto 原 = nlohmann::json::parse(读文本(文件));
    // Characters refer to realms by their position in a list of the file. The position is looked
    // up, so the expected path does not depend on the order in which realms are written.
    const std::string 境 = "境界[" + std::to_string(原["角色"][0]["境界"].get<int>()) + "]";
    using J = nlohmann::json;
    struct 情形 {
        const char* 名;
        std::function<void(J&)> 改;
        std::string 原因;
    };
    const auto 主境界 = [&](J& d) -> J& { return d["境界"][原["角色"][0]["境界"].get<std::size_t>()]; };
    // Each case changes one thing and names the path and reason that the message must give.
    const 情形 情形表[] = {
        {"realm level 0",
         [&](J& d) {
             主境界(d)["等级"] = 0;
         },
         境 + ".等级：应在 1 到"},
        {"negative realm level",
         [&](J& d) {
             主境界(d)["等级"] = -3;
         },
         境 + ".等级：应在 1 到"},
        {"realm key past the table",
         [&](J& d) {
             主境界(d)["索引"] = 91;
         },
         境 + ".索引：应在 0 到 90"},
        {"character realm key below the table", [](J& d) { d["角色"][0]["境界索引"] = -1; },
         "角色[0].境界索引：应在 0 到 90"},
        {"reversed range", [](J& d) { d["存档数据"]["存档数组"][2]["地点"]["价值范围"] = "25-1"; },
         "存档数据.存档数组[2].地点.价值范围：「25-1」的最小值大于最大值"},
        {"range holding no realm of the tables",
         [](J& d) { d["存档数据"]["存档数组"][4]["地点"]["价值范围"] = "11-200"; },
         "存档数据.存档数组[4].地点.价值范围：「11-200」内没有境界"},
        {"own partner", [](J& d) { d["角色"][0]["道侣"] = 0; }, "角色[0].道侣：是自己"},
        {"own friend", [](J& d) { d["角色"][0]["好友列表"][1] = 0; }, "角色[0].好友列表[1]：是自己"},
        {"nobody in the pet list", [](J& d) { d["角色"][0]["宠物列表"][0] = nullptr; },
         "角色[0].宠物列表[0]：为空"},
        {"nothing in the bag", [](J& d) { d["角色"][0]["消耗背包"].push_back(nullptr); },
         "角色[0].消耗背包[2]：为空"},
        {"partner who is not in the file", [](J& d) { d["角色"][0]["道侣"] = 999; },
         "角色[0].道侣：引用了不存在的角色 999"},
    };
    for (const auto& c : 情形表) {
        SCOPED_TRACE(c.名);
        // A fresh copy for each case, so an earlier change cannot cause the failure.
        J d = 原;
        c.改(d);
        const std::string 坏 = d.dump();
        写文本(文件, 坏);
        const auto 读 = 读档(文件, 按表检查(表));
        EXPECT_EQ(读.结果, 读档结果::情况::已从备份恢复);
        EXPECT_EQ(读.存档->飞升次数, 4);
        // rfind with position 0 matches only at the start, so the message must begin with these
        // words.
        EXPECT_EQ(读.提示.rfind("存档文件已损坏，已保留为 cd.txt.damaged-", 0), 0u) << 读.提示;
        // The reason has to follow an opening bracket directly, so its path is checked from the
        // first character.
        EXPECT_NE(读.提示.find("（" + c.原因), std::string::npos) << 读.提示;
        EXPECT_NE(读.提示.find("已从备份恢复"), std::string::npos) << 读.提示;
        EXPECT_EQ(读文本(读.搁置文件), 坏);
        EXPECT_EQ(读.存档->存档数组[2]->角色->名称, "林小凡");
    }
}

// A name is shown everywhere, printed raw by a terminal: what the name check refuses when typed is
// dropped on reading (a name left empty gets one), the player is told, and the file is kept as it
// is until the next save writes the clean names.
TEST_F(存档Test, NamesWithControlOrFormatCharactersAreCleanedAndTold) {
    auto 根 = 一局();
    auto 主 = 根->存档数组[2]->角色;
    // Only the control characters are removed. The printable text between them stays, which gives
    // 林]52;c;QUFB[2J小凡.
    主->名称 = "林\x1b]52;c;QUFB\x07\x1b[2J小凡";
    主->道侣->名称 = "\u200d\u2066";  // nothing that shows
    主->好友列表[1]->名称 = "顾寒";   // already clean: not told
    auto 前世 = 一世(1, "前\u061c世", 70, 3);
    前世.好友 = {"甲\U000E0001", "乙"};
    根->往生.记下(前世);
    存档(*根, 文件);
    const std::string 写下 = 读文本(文件);

    const auto 读 = 读档(文件);
    ASSERT_EQ(读.结果, 读档结果::情况::正常) << 读.提示;
    EXPECT_TRUE(读.搁置文件.empty());
    const auto& 读主 = *读.存档->存档数组[2]->角色;
    EXPECT_EQ(读主.名称, "林]52;c;QUFB[2J小凡");
    const std::string 新名 = 读主.道侣->名称;
    EXPECT_FALSE(新名.empty());
    // The replacement name must itself pass the cleaning unchanged, or it would be reported again
    // at the next read.
    EXPECT_EQ(engine::drop_controls(新名, false), 新名);
    EXPECT_EQ(读.存档->往生.记录[0].名称, "前世");
    EXPECT_EQ(读.存档->往生.记录[0].好友, (std::vector<std::string>{"甲", "乙"}));
    // The names are told in cleaned form: the hero, the partner under the new name, the past life
    // and that life's friend 甲. 顾寒 and 乙 were clean and are not counted.
    EXPECT_EQ(读.提示,
              "存档中有 4 个名字含有控制字符，已去掉这些字符：林]52;c;QUFB[2J小凡、" + 新名 + "、前世、甲。");
    // Cleaning happens in memory only; the file keeps its bytes until the next save.
    EXPECT_EQ(读文本(文件), 写下);

    // Read again, the same name comes: it is made without a draw.
    EXPECT_EQ(读档(文件).存档->存档数组[2]->角色->道侣->名称, 新名);
    存档(*读.存档, 文件);
    const auto 再读 = 读档(文件);
    EXPECT_EQ(再读.结果, 读档结果::情况::正常);
    EXPECT_EQ(再读.提示, "");
}
