#pragma once
// The pieces of a year's roll (model/year_roll.cpp, childhood.cpp, year_chain.cpp and the chain's code
// effects in adult_year.cpp and encounters.cpp): what each reads, and the small verbs they write with.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>

#include "model/texts.hpp"
#include "model/year_roll.hpp"

struct 年情形 {
    const 游戏表格& 表格;
    const 玩家& 槽;
    const 角色& 主;
    RandomSource& 随机;
    年结果& 果;

    float 掷() const;  // one float in [0, 1]
    bool 中(float 机会) const { return 掷() <= 机会; }
    int32_t 性别() const;  // 0..2, one int draw
    std::shared_ptr<道具> 挑(const std::function<bool(const 道具&)>& 条件) const;

    void 效果(年效果 e) const { 果.效果.push_back(std::move(e)); }
    void 说(std::string 文字) const { 效果(相关效果{std::move(文字)}); }
    void 按钮(std::string 标签, 抉择种类 种类, std::string 文字 = {}, std::string 动态 = {}) const {
        果.抉择.push_back({std::move(标签), 种类, std::move(文字), std::move(动态)});
    }
    void 下一年() const { 按钮(std::string(模型文字::下一年), 抉择种类::下一年); }
    // The two answers of a threat: the first ends the year, the second fights 应战.
    void 忍或战(std::string 忍, std::string 忍文字, std::string 战, std::string 战文字, bool 先说,
                战斗请求 应战) const;
};

// Each returns the year's log text. 成年规则 walks the whole chain table, 奇遇规则 its encounters.
std::string 童年规则(const 年情形& 情);
std::string 成年规则(const 年情形& 情);
std::string 奇遇规则(const 年情形& 情);

// What a code effect of the chain gives its row (model/year_chain.hpp).
struct 年事所得 {
    std::map<std::string, std::string, std::less<>> 占位;
    std::string 变体;  // empty: the row's 文字
    std::optional<战斗请求> 战斗;
};
// False when the effect does not happen after all (a pick found nothing); its draws stay made.
using 年事效果函数 = bool (*)(const 年情形&, 年事所得&);

// The code effects, by the names the table gives them: adult_year.cpp and encounters.cpp.
namespace 年事效果 {
bool 苦练(const 年情形&, 年事所得&);
bool 学成(const 年情形&, 年事所得&);
bool 闲下(const 年情形&, 年事所得&);
bool 结交(const 年情形&, 年事所得&);
bool 求婚(const 年情形&, 年事所得&);
bool 偶得(const 年情形&, 年事所得&);
bool 驯宠(const 年情形&, 年事所得&);
bool 功法机会(const 年情形&, 年事所得&);
bool 挑衅(const 年情形&, 年事所得&);
bool 遇刺(const 年情形&, 年事所得&);
bool 野兽(const 年情形&, 年事所得&);
bool 护宝(const 年情形&, 年事所得&);
bool 走火入魔(const 年情形&, 年事所得&);
}  // namespace 年事效果
