#include "data/achievement_table.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "model/conditions.hpp"
#include "model/life_record.hpp"

namespace {

成就定义 读行(const xml节点& 节点) {
    if (节点.节点.type() != pugi::node_element) 节点.报错("", "<数据>下只能放元素，这里却是文字或其他节点");
    if (std::string_view(节点.节点.name()) != "成就") 节点.报错("", "成就表的行是 <成就>");
    成就定义 d;
    for (auto a = 节点.节点.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n = a.name();
        const std::string_view v = a.value();
        if (n == "名称") {
            d.名称 = v;
        } else if (n == "说明") {
            d.说明 = v;
        } else if (n == "提示") {
            d.提示 = v;
        } else if (n == "等级") {
            auto [尾, 错] = std::from_chars(v.data(), v.data() + v.size(), d.等级);
            if (v.empty() || 错 != std::errc{} || 尾 != v.data() + v.size())
                节点.报错(n, "的值「" + std::string(v) + "」不是整数");
        } else if (n == "隐藏") {
            if (v != "是" && v != "否") 节点.报错(n, "的值应为「是」或「否」");
            d.隐藏 = v == "是";
        } else if (n == "条件") {
            try {
                d.式 = 条件式::解析(v);
            } catch (const 式错误& e) {
                节点.报错(n, e.what());
            }
            d.条件 = v;
        } else {
            节点.报错(n, "不是成就表的列（只有 名称、说明、等级、隐藏、提示、条件）");
        }
    }
    if (d.名称.empty()) 节点.报错("名称", "缺少");
    if (!节点.节点.attribute("条件")) 节点.报错("条件", "缺少");
    return d;
}

}  // namespace

void 加载成就表(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    std::vector<std::pair<成就定义, 数据行号::位置>> 读到;
    读取xml(读取, "成就", [&](const xml节点& 节点) {
        auto d = 读行(节点);
        for (const auto& [前, 处] : 读到)
            if (前.名称 == d.名称) 节点.报错("名称", "「" + d.名称 + "」与前面的行重复");
        读到.push_back({std::move(d), {节点.文件(), 节点.行()}});
    });
    表.成就.clear();
    表.成就.reserve(读到.size());
    for (auto& [d, 处] : 读到) 表.成就.push_back(std::move(d));
    if (行号)
        for (std::size_t i = 0; i < 读到.size(); ++i) 行号->记录[&表.成就[i]] = 读到[i].second;
}

void 检查成就表(const 游戏表格& 表, const 数据行号* 行号,
                const std::function<void(std::string 位置, std::string 说明)>& 记) {
    std::vector<std::string> 大境界们;
    for (const auto& [k, g] : 表.境界生成规则) {
        const std::string 大 = g->索引 == 0 ? std::string("凡人") : 大境界(g->名称);
        if (std::find(大境界们.begin(), 大境界们.end(), 大) == 大境界们.end()) 大境界们.push_back(大);
    }
    const auto 可用 = 成就条件名(大境界们);
    for (const auto& d : 表.成就) {
        std::string 位置 = "成就「" + d.名称 + "」";
        if (行号)
            if (const auto* p = 行号->找(&d)) 位置 = p->文件 + ":" + std::to_string(p->行);
        const auto 说 = [&](std::string 说明) { 记(位置, "「" + d.名称 + "」的" + 说明); };
        if (d.说明.empty()) 说("属性 说明 缺少（成就界面上的一句）");
        if (d.等级 < 1 || d.等级 > 成就最高等级)
            说("属性 等级 应在 1 到 " + std::to_string(成就最高等级) + " 之间");
        if (d.隐藏 && d.提示.empty()) 说("属性 提示 缺少（隐藏的成就达成前只见提示）");
        try {
            for (const auto& n : (d.式 ? *d.式 : 条件式::解析(d.条件)).用到的名())
                if (std::find(可用.begin(), 可用.end(), n) == 可用.end())
                    说("属性 条件 的「" + n + "」不是人生记录里的名字（见 docs/model.md）");
        } catch (const 式错误& e) {
            说(std::string("属性 条件：") + e.what());
        }
    }
}
