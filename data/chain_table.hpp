#pragma once
// xml/年事.xml, the adult year's chain (model/year_chain.hpp): its reading and its checks.
#include <functional>
#include <string>

#include "data/table_loading.hpp"

// Reads the rows into 表.年事表, in the order of their 序. What cannot be read (an attribute that is
// not a column, a number, a condition, a button kind, a repeated 序 or 名) throws 数据表错误 with the
// file, line and attribute.
void 加载年事表(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号 = nullptr);

// What the rules need of the rows: names the conditions may read, effects that exist, placeholders
// their effects give, chances within [0, 1] or a place's chance column, a way on from every row
// that ends a year, and a last row that always happens. 记 gets each problem's place and text.
void 检查年事表(const 游戏表格& 表, const 数据行号* 行号,
                const std::function<void(std::string 位置, std::string 说明)>& 记);
