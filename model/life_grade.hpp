#pragma once
// How a life is judged on its summary: a grade from the highest realm, the age reached and the
// battles won, and a title from the table of titles (xml/称号.xml), the first whose condition holds.
// Both read only the life's record: the same life gets the same grade and title every time.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/conditions.hpp"
#include "model/life_record.hpp"

struct 此生评价 {
    int32_t 境界分 = 0;  // the highest realm's index, 0 to 90 (none: 0)
    int32_t 年岁分 = 0;  // a point for every 20 years, at most 40
    int32_t 战绩分 = 0;  // 2 points a battle won, at most 40
    int32_t 总分 = 0;
    std::string 等第;  // 甲 from 100, 乙 from 60, 丙 from 25, else 丁
};

此生评价 评价此生(const 往生记录& r);
// "评价：乙（境界30＋年岁20＋战绩24＝74）"
std::string 评价文字(const 此生评价& p);

struct 称号行 {
    std::string 名称;
    std::string 说明;  // what earns it, for the player
    条件式 条件;
};

// The values a title's condition reads: the life's own names of 人生数值 (its battles, its highest
// realm, its counts and years by kind), its 年龄 and how it ended, 此生结局:<结局> (1 or 0).
std::vector<std::pair<std::string, int64_t>> 称号数值(const 往生记录& r);
// The names 称号数值 gives, for the table's check.
std::vector<std::string> 称号条件名();
// The first row of 表 whose condition holds for r, or none.
const 称号行* 此生称号(const std::vector<称号行>& 表, const 往生记录& r);
