#pragma once
// The roll of one year as plain rules: given the tables, the slot and a random source, what the year
// brings. Nothing here touches the slot, the screen or a singleton (the characters it makes still
// draw through 角色's constructors); the main page applies the effects and shows the rest.
//   年结果 事 = 年规则::掷一年(表格, 槽, random_source(), 年龄);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/character.hpp"
#include "model/item.hpp"

struct 游戏表格;
struct 玩家;
class RandomSource;

// --- effects, applied in order when the year is shown --------------------------------------------

struct 结识效果 {
    std::shared_ptr<角色> 人;
};  // a relative or friend joins
struct 得道具效果 {
    std::shared_ptr<道具> 物;
    int32_t 数量 = 1;
};  // a copy goes to its bag
struct 得宠物效果 {
    std::shared_ptr<角色> 宠;
};
struct 得灵石效果 {
    int64_t 数量 = 0;
};
struct 相关效果 {
    std::string 文字;
};  // a feed line, nothing more
// The protagonist takes up a record: a gift weapon or armour, a taught or learned technique.
struct 装上效果 {
    enum 位 { 武器, 防具, 功法 } 位置;
    std::shared_ptr<道具> 物;
};
struct 苦练效果 {};  // one year less of study
struct 学成效果 {
    std::shared_ptr<道具> 功;
};                   // the studied record joins the bag; study ends
struct 闲下效果 {};  // a count at 0 with nothing studied is idle again
using 年效果 = std::variant<结识效果, 得道具效果, 得宠物效果, 得灵石效果, 相关效果, 装上效果, 苦练效果,
                            学成效果, 闲下效果>;

// --- choices --------------------------------------------------------------------------------------

// What a button of the year does when pressed.
enum class 抉择种类 {
    下一年,    // the year ends
    结束,      // the life ends ("0")
    广告延寿,  // the protagonist's life-extension video
    看货,      // the passing merchant's stock
    忍,        // the threat is let pass; the year ends
    战,        // the threat is fought: 应战 starts
    放弃学习,
    学习,  // the technique on offer is studied
    拒绝,  // the proposal
    同意,
};

struct 年抉择 {
    std::string 标签;
    抉择种类 种类 = 抉择种类::下一年;
    std::string 文字;  // 忍, 战, 拒绝: the answer added to the log line; 学习, 放弃学习: the new log text
    std::string 动态;  // 拒绝: the feed line (忍, 战: the feed line is 文字)
};

struct 战斗请求 {
    std::shared_ptr<角色> 敌人;
    int32_t 种类 = 0;  // 1: a prize is won with the fight
    std::shared_ptr<道具> 奖品;
};

// --- the year -------------------------------------------------------------------------------------

struct 年结果 {
    int32_t 年龄 = 0;
    std::string 事件;              // the log line after "N岁："
    std::vector<年效果> 效果;      // in order; their feed lines come before the buttons
    std::vector<年抉择> 抉择;      // the buttons, in order
    std::optional<战斗请求> 突袭;  // a battle that starts with the year (no buttons then)
    std::optional<战斗请求> 应战;  // the battle the 战 answer starts
    bool 先说 = false;             // 忍, 战: the feed line comes before the log line's addition
    std::shared_ptr<角色> 人物;    // friend, bully, beast, offender, stranger
    std::shared_ptr<道具> 物品;    // treasure, technique on offer
    std::shared_ptr<角色> 求婚者;
    bool 有道侣表白 = false;  // the proposal came although there is a partner

    // Whether the year waits for the player: anything offered beyond "下一年", or a battle.
    bool 问抉择() const;
};

namespace 年规则 {
// 童年 up to the age of 10, 成年 after. Throws 规则错误 when the slot has no protagonist, or (an adult
// year that reaches the encounters) no place.
年结果 掷一年(const 游戏表格& 表格, const 玩家& 槽, RandomSource& 随机, int32_t 年龄);
// The fixed event of each age from 0 to 10.
年结果 童年(const 游戏表格& 表格, const 玩家& 槽, RandomSource& 随机, int32_t 年龄);
// Old age, study, a new friend, a proposal; else 奇遇.
年结果 成年(const 游戏表格& 表格, const 玩家& 槽, RandomSource& 随机, int32_t 年龄);
// The encounters at the slot's place, in a fixed order; "无事发生" when none happens.
年结果 奇遇(const 游戏表格& 表格, const 玩家& 槽, RandomSource& 随机, int32_t 年龄);
}  // namespace 年规则

// The feed line an effect writes when shown ("结识了…", "获得…"); empty for the protagonist's own
// changes, which write none.
std::string 相关文字(const 年效果& 效果);

// What the protagonist's own record takes from an effect (装上, 苦练, 学成, 闲下); the gains (结识,
// 得道具, 得宠物, 得灵石) and feed lines are left to whoever shows them.
void 施加身上(角色& 主, const 年效果& 效果);

// A uniform pick among the item table's records passing 条件, in table order: the record itself.
// Null when none passes (no draw is made then).
std::shared_ptr<道具> 选择道具(const std::vector<std::shared_ptr<道具>>& 道具表, RandomSource& 随机,
                               const std::function<bool(const 道具&)>& 条件);
