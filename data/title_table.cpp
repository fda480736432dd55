/*
 * Reads the title rows from XML into 称号表 and later checks the names their conditions use. Loading
 * collects rows in a local list through 读行 and touches the table only when all have been read;
 * checking walks the stored rows and reports through a callback instead of throwing.
 */
#include "data/title_table.hpp"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "data/texts.hpp"

namespace {

namespace 文 = 数据文本;
using namespace fmt::literals;

称号行 读行(const xml节点& 节点) {
    if (节点.节点.type() != pugi::node_element)
        节点.报错("", fmt::format(文::只能放元素, "holder"_a = 文::根下));
    if (std::string_view(节点.节点.name()) != "称号") 节点.报错("", std::string(文::称号行元素));
    if (节点.节点.first_child()) 节点.报错("", std::string(文::称号无子节点));
    for (auto a = 节点.节点.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n = a.name();
        if (n != "名称" && n != "条件" && n != "说明") 节点.报错(n, std::string(文::非称号列));
    }
    称号行 行;
    行.名称 = 节点.节点.attribute("名称").value();
    if (行.名称.empty()) 节点.报错("名称", std::string(文::缺少));
    行.说明 = 节点.节点.attribute("说明").value();
    // Tests presence, not emptiness: an empty 条件 goes on to the parser.
    if (!节点.节点.attribute("条件")) 节点.报错("条件", std::string(文::缺少));
    try {
        行.条件 = 条件式::解析(节点.节点.attribute("条件").value());
    } catch (const 式错误& e) {
        节点.报错("条件", e.what());
    }
    return 行;
}

}  // namespace

void 加载称号表(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    std::vector<std::pair<称号行, 数据行号::位置>> 读到;
    读取xml(读取, "称号", [&](const xml节点& 节点) {
        auto 行 = 读行(节点);
        // Comparing with the earlier rows puts the error on the later of two equal names.
        for (const auto& [前, 处] : 读到)
            if (前.名称 == 行.名称) 节点.报错("名称", fmt::format(文::名重复, "name"_a = 行.名称));
        读到.push_back({std::move(行), {节点.文件(), 节点.行()}});
    });
    // Replaces earlier rows, but only now, so a failed read leaves the old table intact.
    表.称号表.clear();
    表.称号表.reserve(读到.size());
    for (auto& [行, 处] : 读到) 表.称号表.push_back(std::move(行));
    // Addresses are taken once the vector has stopped growing; a reallocation would leave stale
    // keys.
    if (行号)
        for (std::size_t i = 0; i < 读到.size(); ++i) 行号->记录[&表.称号表[i]] = 读到[i].second;
}

void 检查称号表(const 游戏表格& 表, const 数据行号* 行号,
                const std::function<void(std::string 位置, std::string 说明)>& 记) {
    const auto 可用 = 称号条件名();
    for (const auto& 行 : 表.称号表) {
        std::string 位置 = fmt::format(文::称号位置, "name"_a = 行.名称);
        if (行号)
            if (const auto* p = 行号->找(&行))
                位置 = fmt::format(文::文件行, "file"_a = p->文件, "line"_a = p->行);
        for (const auto& n : 行.条件.用到的名())
            if (std::find(可用.begin(), 可用.end(), n) == 可用.end())
                记(位置, fmt::format(文::某行的, "name"_a = 行.名称,
                                     "what"_a = fmt::format(文::称号条件名未知, "name"_a = n)));
    }
}
