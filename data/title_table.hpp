#pragma once
// xml/称号.xml, the titles a life may earn (model/life_grade.hpp): their reading and their checks.
#include <functional>
#include <string>

#include "data/table_loading.hpp"

// Reads the rows into 表.称号表, in document order (the first that holds is the life's title). An
// attribute that is not a column, a condition that cannot be read, a missing or repeated 名称
// throws 数据表错误 with the file, line and attribute.
void 加载称号表(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号 = nullptr);

// Names the conditions may read (称号条件名). 记 gets each problem's place and text.
void 检查称号表(const 游戏表格& 表, const 数据行号* 行号,
                const std::function<void(std::string 位置, std::string 说明)>& 记);
