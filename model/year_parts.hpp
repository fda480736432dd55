#pragma once
// The pieces of a year's roll (model/year_roll.cpp, childhood.cpp, adult_year.cpp, encounters.cpp):
// what each reads, and the small verbs they write their result with.
#include <functional>
#include <memory>
#include <string>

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
    void 按钮(std::string 标签, 抉择种类 种类, std::string 文字 = {}) const {
        果.抉择.push_back({std::move(标签), 种类, std::move(文字)});
    }
    void 下一年() const { 按钮("下一年", 抉择种类::下一年); }
    // The two answers of a threat: the first ends the year, the second fights 应战.
    void 忍或战(std::string 忍, std::string 忍文字, std::string 战, std::string 战文字, bool 先说,
                战斗请求 应战) const;
};

// Each returns the year's log text.
std::string 童年规则(const 年情形& 情);
std::string 成年规则(const 年情形& 情);
std::string 奇遇规则(const 年情形& 情);
