#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "model/tables.hpp"
#include "data/xml_reader.hpp"

// Where each loaded row came from, so the validator can point at the line.
struct 数据行号 {
    struct 位置 {
        std::string 文件;
        int 行 = 0;
    };
    std::unordered_map<const void*, 位置> 记录;  // realm rules, places, items: by record address
    std::vector<位置> 坐骑;                      // by position in 坐骑列表
    std::unordered_map<std::string, 位置> 发言;  // first line of each relation name

    const 位置* 找(const void* 记录地址) const;
};

// Loads the five tables, in the order 修炼阶段, 地点, 道具, 发言, 坐骑, from 读取 into 表, adding to
// what is there. The first rule a table breaks throws 数据表错误 naming the file, line, element and
// attribute. 行号 (optional) receives the line of every row.
void 加载数据表(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号 = nullptr);
