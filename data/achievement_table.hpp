#pragma once
// xml/成就.xml, the achievements (model/achievements.hpp): their reading and their checks.
#include <functional>
#include <string>

#include "data/table_loading.hpp"

inline constexpr int32_t 成就最高等级 = 5;

// Reads the rows into 表.成就, in file order. What cannot be read (an attribute that is not a column,
// a tier that is not a number, a condition, a 隐藏 other than 是/否, a repeated 名称) throws
// 数据表错误 with the file, line and attribute.
void 加载成就表(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号 = nullptr);

// What the screen and the rules need of the rows: a description, a tier from 1 to 成就最高等级, a hint
// for a hidden one, conditions reading only the names a life's record gives (成就条件名, with the major
// realms of 表.境界生成规则). 记 gets each problem's place and text.
void 检查成就表(const 游戏表格& 表, const 数据行号* 行号,
                const std::function<void(std::string 位置, std::string 说明)>& 记);
