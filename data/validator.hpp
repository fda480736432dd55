#pragma once
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/tables.hpp"

struct 数据行号;

// One thing the rules need from the tables that the loaded tables do not give.
struct 数据问题 {
    std::string 位置;  // "xml/地点.xml:7" when the line is known, else the table and key
    std::string 说明;
};

struct 数据检查结果 {
    std::vector<数据问题> 问题;
    bool 完好() const { return 问题.empty(); }
    // One problem a line, "位置: 说明".
    std::string 报告() const;
};

// Start-up refused: the tables load but break what the rules look up.
struct 数据检查错误 : std::runtime_error {
    explicit 数据检查错误(const 数据检查结果& 结果);
    数据检查结果 结果;
};

// Checks every requirement the game's rules place on the five tables: realm keys 0 to 90 with 等级 =
// key + 1, ranges a-b with 0 <= a <= b, each place's friends, unlock label and yearly picks, the childhood
// gifts for every origin and parent realm 0 to 39, battle equipment at every realm, creature realms
// within 0 to 90, consistent kinds, speech keys, and the mount "马匹" with unique names.
// 行号 (optional) lets the report point at lines.
数据检查结果 检查数据(const 游戏表格& 表, const 数据行号* 行号 = nullptr);

// `xianlu --check-data`: loads the tables of 资源目录 into fresh tables, checks them, prints the
// verdict to 输出 and returns 0 only when they are sound. 读过 (optional) receives the files read
// ("xml/道具.xml").
int 运行数据检查(const std::string& 资源目录, std::ostream& 输出, std::vector<std::string>* 读过 = nullptr);
