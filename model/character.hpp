#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/item.hpp"
#include "model/realm.hpp"

struct 游戏表格;

// The relation codes (关系2) by the keys the speech table (发言.xml's 关系) is written in: fixed by
// the code, whatever name a record's gx2 shows for it.
inline constexpr std::array<std::string_view, 9> 关系键{"父亲", "母亲", "儿时好友", "好友", "妻子",
                                                        "夫君", "宠物", "玩家",     "敌人"};
// The key of 关系2 code 代码; throws 规则错误 for a code outside the table.
std::string_view 关系键名(int32_t 代码);

// 角色: the one record for the protagonist, relatives, friends, the partner, pets and enemies.
// Fields are public and in their declared order (the save file writes them all); those with a leading
// underscore are the stored base values behind the properties and are not for the rules to touch.
struct 角色 {
    // Name tables of the codes (性别, 出身, 资质, 关系1, 关系2).
    std::vector<std::string> xb;
    std::vector<std::string> cs;
    std::vector<std::string> zz;
    std::vector<std::string> gx1;
    std::vector<std::string> gx2;
    std::vector<std::string>
        皮肤数组;  // back hair, body, clothes, hair; empty for everyone but the protagonist
    std::string 名称;
    int32_t 性别 = 0;
    int32_t 出身 = 0;
    int32_t 资质 = 0;
    int32_t 关系1 = 0;
    int32_t 关系2 = 0;
    std::string 关系名称;
    int32_t 境界索引 = 0;
    int32_t _天赋 = 0;
    int32_t _血量 = 0;
    int32_t _血量上限 = 0;
    int32_t _灵力 = 0;
    int32_t _灵力上限 = 0;
    int32_t _攻击 = 0;
    int32_t _防御 = 0;
    int32_t _年龄 = 0;
    int32_t _年龄上限 = 0;
    int32_t 学习功法倒计时 = -1;  // -1: not learning
    std::shared_ptr<::道具> 正在学习功法;
    std::shared_ptr<::境界> 境界;
    std::shared_ptr<::道具> 武器;
    std::shared_ptr<::道具> 防具;
    std::shared_ptr<::道具> 功法;
    std::vector<std::shared_ptr<角色>> 宠物列表;
    std::vector<std::shared_ptr<::道具>> 装备背包;
    std::vector<std::shared_ptr<::道具>> 消耗背包;
    std::vector<std::shared_ptr<::道具>> 功法背包;
    std::vector<std::shared_ptr<角色>> 亲人列表;
    std::vector<std::shared_ptr<角色>> 好友列表;
    std::vector<std::shared_ptr<::道具>> 功法列表;
    std::shared_ptr<角色> 道侣;
    std::string 攻击文字;
    int32_t 位置 = 0;
    int32_t 阵营 = 0;

    // Only the common start: name tables filled, lists empty, 学习功法倒计时 -1.
    角色();
    // A creature from an item row (category 6): 13 draws, see character.cpp.
    角色(const 游戏表格& 表, const ::道具& 行);
    // Parents (关系1 1) and friends (关系1 2); draws from 表's realm table and current slot.
    角色(const 游戏表格& 表, int32_t 性别, int32_t 关系1, int32_t 关系2);

    // Properties. Reads that add realm bonuses throw 规则错误 when 境界 is empty; writes store unchanged.
    int32_t 天赋() const { return _天赋; }
    void 天赋(int32_t 值) { _天赋 = 值; }
    int32_t 血量上限() const;
    void 血量上限(int32_t 值) { _血量上限 = 值; }
    int32_t 血量() const;
    void 血量(int32_t 值) { _血量 = 值; }
    int32_t 灵力上限() const;
    void 灵力上限(int32_t 值) { _灵力上限 = 值; }
    int32_t 灵力() const;
    void 灵力(int32_t 值) { _灵力 = 值; }
    int32_t 攻击() const;
    void 攻击(int32_t 值) { _攻击 = 值; }
    int32_t 防御() const;
    void 防御(int32_t 值) { _防御 = 值; }
    int32_t 年龄() const { return _年龄; }
    void 年龄(int32_t 值) { _年龄 = 值; }
    int32_t 年龄上限() const;
    void 年龄上限(int32_t 值) { _年龄上限 = 值; }

    // Texts of the codes; a code outside its table throws 规则错误.
    const std::string& 性别名称() const;
    const std::string& 出身名称() const;
    const std::string& 资质名称() const;
    const std::string& 关系1名称() const;
    const std::string& 关系2名称() const;

    bool 打架嘎() const;  // exactly when 血量 reads 0
    bool 寿命嘎() const;  // _年龄 strictly above 年龄上限
    // The first living relative with 关系2 0 (father) or 1 (mother), in list order; null when none.
    std::shared_ptr<角色> 父亲() const;
    std::shared_ptr<角色> 母亲() const;

    // The protagonist: 关系1 0, 关系2 7, then 玩家属性 and 初始化属性 (11 draws).
    void 生成主角(const 游戏表格& 表);
    void 玩家属性(const 游戏表格& 表);
    void 父母属性(const 游戏表格& 表);
    void 朋友属性(const 游戏表格& 表);
    // Yearly healing: the capped values plus 15% of the maxima, not capped.
    void 恢复血灵();

  private:
    void 初始化属性();
    const ::境界& 所在境界() const;
    std::shared_ptr<角色> 在世亲人(int32_t 关系2) const;
};

// Rolls realm 键 from 表's realm table (6 draws); throws 规则错误 when the key is missing.
std::shared_ptr<境界> 掷境界(const 游戏表格& 表, int32_t 键);
