#pragma once
// Inline tables for the data tests: an in-memory text source, a minimal set of five tables that loads,
// and the shipped tables for tests that break one row of them.
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "data/xml_reader.hpp"

inline 文本资源读取 内存资源(std::map<std::string, std::string> 表) {
    return [表 = std::move(表)](const std::string& 路径) {
        auto it = 表.find(路径);
        if (it == 表.end()) throw 数据表错误(路径 + ".xml", 0, "", "", "找不到数据表");
        return it->second;
    };
}

inline std::string 数据(const std::string& 内容) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<数据>\n" + 内容 + "</数据>\n";
}

// Small tables that load (the year chain its one quiet row); a test replaces one of them.
inline std::map<std::string, std::string> 最小数据表() {
    return {
        {"xml/修炼阶段",
         数据("  <境界 索引=\"0\" 名称=\"凡人\" 等级=\"1\" 天赋=\"0-1\" 血量=\"0-10\" 灵力=\"0-5\" "
              "攻击力=\"0-2\" 防御力=\"0-1\" 年龄=\"0-5\" 价值=\"10\"/>\n")},
        {"xml/地点",
         数据("  <地点 索引=\"0\" 名称=\"青牛村\" 解锁等级=\"1\" 获得物品=\"0.1\" 驯服宠物=\"0.04\" "
              "功法学习=\"0.04\" 发现野兽=\"0.05\" 野兽攻击=\"0.02\" 价值范围=\"1-25\"/>\n")},
        {"xml/道具",
         数据(
             "  <分类 分类索引=\"0\" 分类名称=\"武器\" 种类索引=\"1\" 种类名称=\"装备\">\n"
             "    <道具 索引=\"0\" 名称=\"柴刀\" 道具品质=\"凡品\" 攻击力=\"3\" 耐久度=\"150\" 价值=\"3\"/>\n"
             "  </分类>\n")},
        {"xml/发言", 数据("  <发言 关系=\"敌人\">小辈，纳命来！</发言>\n")},
        {"xml/坐骑", 数据("  <坐骑 名称=\"马匹\" 价格=\"0\" 逃跑概率=\"0.2\"/>\n")},
        {"xml/年事", 数据("  <年事 序=\"1\" 名=\"无事发生\" 段=\"奇遇\" 文字=\"无事发生\"><按钮 "
                          "标签=\"下一年\" 种类=\"下一年\"/></年事>\n")},
        {"xml/称号", 数据("  <称号 名称=\"白日飞升\" 条件=\"此生结局:飞升\"/>\n")},
        {"xml/成就", 数据("")},
    };
}

inline std::string 读文件(const std::string& 路径) {
    std::ifstream 输入(路径, std::ios::binary);
    if (!输入) throw std::runtime_error("cannot read " + 路径);
    return {std::istreambuf_iterator<char>(输入), {}};
}
