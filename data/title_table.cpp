#include "data/title_table.hpp"

#include <algorithm>
#include <string_view>

namespace {

称号行 读行(const xml节点& 节点) {
    if (节点.节点.type() != pugi::node_element) 节点.报错("", "<数据>下只能放元素，这里却是文字或其他节点");
    if (std::string_view(节点.节点.name()) != "称号") 节点.报错("", "称号表的行是 <称号>");
    if (节点.节点.first_child()) 节点.报错("", "<称号> 不带子节点");
    for (auto a = 节点.节点.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n = a.name();
        if (n != "名称" && n != "条件" && n != "说明")
            节点.报错(n, "不是称号表的列（只有 名称、条件、说明）");
    }
    称号行 行;
    行.名称 = 节点.节点.attribute("名称").value();
    if (行.名称.empty()) 节点.报错("名称", "缺少");
    行.说明 = 节点.节点.attribute("说明").value();
    if (!节点.节点.attribute("条件")) 节点.报错("条件", "缺少");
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
        for (const auto& [前, 处] : 读到)
            if (前.名称 == 行.名称) 节点.报错("名称", "「" + 行.名称 + "」与前面的行重复");
        读到.push_back({std::move(行), {节点.文件(), 节点.行()}});
    });
    表.称号表.clear();
    表.称号表.reserve(读到.size());
    for (auto& [行, 处] : 读到) 表.称号表.push_back(std::move(行));
    if (行号)
        for (std::size_t i = 0; i < 读到.size(); ++i) 行号->记录[&表.称号表[i]] = 读到[i].second;
}

void 检查称号表(const 游戏表格& 表, const 数据行号* 行号,
                const std::function<void(std::string 位置, std::string 说明)>& 记) {
    const auto 可用 = 称号条件名();
    for (const auto& 行 : 表.称号表) {
        std::string 位置 = "称号「" + 行.名称 + "」";
        if (行号)
            if (const auto* p = 行号->找(&行)) 位置 = p->文件 + ":" + std::to_string(p->行);
        for (const auto& n : 行.条件.用到的名())
            if (std::find(可用.begin(), 可用.end(), n) == 可用.end())
                记(位置, "「" + 行.名称 + "」的属性 条件 的「" + n +
                             "」不是称号能读的名字（此生的战绩、境界、计数、年龄与 此生结局:寿终 等）");
    }
}
