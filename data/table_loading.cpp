/*
 * Fills the game's tables from their XML sources, one loader per table, run in a fixed order by
 * 加载数据表. Realm rules, places and items are read generically: the record's field walker matches
 * attribute names to fields, and the field's type picks the conversion. Speech and mount rows use
 * fixed attribute names instead. Layout faults go through 报错, which throws, so the first one ends
 * the loading. When a line index is passed, each loader also notes where its records came from.
 */
#include "data/table_loading.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "data/texts.hpp"
#include "data/achievement_table.hpp"
#include "data/chain_table.hpp"
#include "data/title_table.hpp"
#include "data/validator.hpp"
#include "model/place_fields.hpp"
#include "engine/compat.hpp"
#include "model/record_fields.hpp"

using namespace fmt::literals;

namespace {

// ---- Attribute conversion ------------------------------------------------------------------------

int32_t 转整数(const xml节点& 节点, const pugi::xml_attribute& 属性) {
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused, as is "5x"
    // through the tail comparison. A value beyond int32 is refused through the error code.
    std::string_view 值 = 属性.value();
    int32_t 结果 = 0;
    auto [尾, 错] = std::from_chars(值.data(), 值.data() + 值.size(), 结果);
    if (值.empty() || 错 != std::errc{} || 尾 != 值.data() + 值.size())
        节点.报错(属性.name(), fmt::format(数据文本::不是整数, "value"_a = 值));
    return 结果;
}

float 转小数(const xml节点& 节点, const pugi::xml_attribute& 属性) {
    std::string_view 值 = 属性.value();
    float 结果 = 0;
    auto [尾, 错] = engine::from_chars(值.data(), 值.data() + 值.size(), 结果, std::chars_format::fixed);
    if (值.empty() || 错 != std::errc{} || 尾 != 值.data() + 值.size() || !std::isfinite(结果))
        节点.报错(属性.name(), fmt::format(数据文本::不是小数, "value"_a = 值));
    return 结果;
}

// ---- Records whose attributes are their field names ---------------------------------------------

// 字段表 walks the record's fields (model/record_fields.hpp): each attribute sets the field of its name.
template <class R, class 字段表>
void 按名读属性(R& 记录, const xml节点& 节点, 字段表 字段) {
    // For each attribute the walker offers every field in turn, and 找到 makes the first match the
    // only one. Fields without an attribute keep the record's defaults; an attribute that matches
    // no field is an error, which catches misspelt names.
    for (auto 属性 = 节点.节点.first_attribute(); 属性; 属性 = 属性.next_attribute()) {
        const std::string_view 名 = 属性.name();
        bool 找到 = false;
        auto 读 = [&](std::string_view 字段名, auto& 值) {
            if (找到 || 字段名 != 名) return;
            找到 = true;
            using 类型 = std::remove_reference_t<decltype(值)>;
            // The lambda is instantiated for each field type, so the choice has to be made at
            // compile time: a string field could not take the integer branch.
            if constexpr (std::is_same_v<类型, int32_t>)
                值 = 转整数(节点, 属性);
            else if constexpr (std::is_same_v<类型, float>)
                值 = 转小数(节点, 属性);
            else
                值 = 属性.value();
        };
        字段(读, 记录);
        if (!找到) 节点.报错(名, std::string(数据文本::不是字段));
    }
}

// 所在: what holds the node, for the message ("<数据>", "分类元素").
void 要求元素(const xml节点& 节点, std::string_view 所在) {
    if (节点.节点.type() != pugi::node_element)
        节点.报错("", fmt::format(数据文本::只能放元素, "holder"_a = 所在));
}

// For the rows read by fixed attribute names rather than by field names.
void 只许属性(const xml节点& 节点, std::initializer_list<std::string_view> 名单, std::string_view 说明) {
    for (auto 属性 = 节点.节点.first_attribute(); 属性; 属性 = 属性.next_attribute())
        if (std::find(名单.begin(), 名单.end(), std::string_view(属性.name())) == 名单.end())
            节点.报错(属性.name(), std::string(说明));
}

// An attribute that is present but empty passes here; for numbers the conversion refuses it
// afterwards.
void 要求属性(const xml节点& 节点, const char* 名) {
    if (!节点.节点.attribute(名)) 节点.报错(名, std::string(数据文本::缺少));
}

// Only elements are refused, since a 发言 row carries its line as text content.
void 不许子元素(const xml节点& 节点) {
    for (auto 子 : 节点.节点.children())
        if (子.type() == pugi::node_element) 节点.子(子).报错("", std::string(数据文本::不应有子元素));
}

void 记下(数据行号* 行号, const void* 记录, const xml节点& 节点) {
    if (行号) 行号->记录[记录] = {节点.文件(), 节点.行()};
}

// A keyed row (realm rule, place): 索引 is required, since a row without it would silently take key 0.
template <class R, class 字段表>
void 加载有键表(const 文本资源读取& 读取, const char* 表名, 有序字典<int32_t, std::shared_ptr<R>>& 表,
                字段表 字段, 数据行号* 行号) {
    读取xml(读取, 表名, [&](const xml节点& 节点) {
        要求元素(节点, 数据文本::根下);
        要求属性(节点, "索引");
        不许子元素(节点);
        auto 记录 = std::make_shared<R>();
        按名读属性(*记录, 节点, 字段);
        // insert returns false for a key already in the table, so the table must not hold these
        // rows beforehand.
        if (!表.insert(记录->索引, 记录))
            节点.报错("索引", fmt::format(数据文本::索引重复, "key"_a = 记录->索引));
        // The table shares ownership of the record, so its address stays a valid key however the
        // container grows.
        记下(行号, 记录.get(), 节点);
    });
}

// ---- 道具: category elements holding item elements -------------------------------------------

void 加载道具(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    读取xml(读取, "道具", [&](const xml节点& 分类) {
        要求元素(分类, 数据文本::根下);
        // The first four attributes are read by position: 分类索引, 分类名称, 种类索引, 种类名称.
        std::array<pugi::xml_attribute, 4> 位置属性{};
        std::size_t 个数 = 0;
        for (auto 属性 = 分类.节点.first_attribute(); 属性; 属性 = 属性.next_attribute()) {
            // Refusing a fifth attribute also keeps the write below inside the four-element array.
            if (个数 == 4) 分类.报错(属性.name(), std::string(数据文本::分类属性多余));
            位置属性[个数++] = 属性;
        }
        if (个数 == 0) 分类.报错("", std::string(数据文本::分类缺索引));
        const int32_t 分类索引 = 转整数(分类, 位置属性[0]);
        bool 有道具 = false;
        for (auto 子 : 分类.节点.children()) 有道具 = 有道具 || 子.type() == pugi::node_element;
        // A category without items may stop early, with only its index for instance; one that
        // holds items needs all four attributes, because they are copied into each item. The
        // fallbacks 0 and "" below thus never reach an item.
        if (有道具 && 个数 < 4) 分类.报错("", fmt::format(数据文本::分类属性太少, "count"_a = 个数));
        const int32_t 种类索引 = 个数 > 2 ? 转整数(分类, 位置属性[2]) : 0;
        const std::string 分类名称 = 个数 > 1 ? 位置属性[1].value() : "";
        const std::string 种类名称 = 个数 > 3 ? 位置属性[3].value() : "";

        for (auto 子 : 分类.节点.children()) {
            const xml节点 节点 = 分类.子(子);
            要求元素(节点, 数据文本::分类下);
            不许子元素(节点);
            auto 记录 = std::make_shared<道具>();
            记录->分类索引 = 分类索引;
            记录->分类名称 = 分类名称;
            记录->种类索引 = 种类索引;
            记录->种类名称 = 种类名称;
            按名读属性(*记录, 节点, [](auto& v, auto& r) { 道具字段(v, r); });
            // Has to follow the attribute reading: an item read with durability 50 starts with a
            // maximum of 50.
            记录->耐久度上限 = 记录->耐久度;
            表.道具.push_back(记录);
            记下(行号, 记录.get(), 节点);
        }
    });
}

// ---- 发言 and 坐骑 ------------------------------------------------------------------------------

void 加载发言(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    读取xml(读取, "发言", [&](const xml节点& 节点) {
        要求元素(节点, 数据文本::根下);
        只许属性(节点, {"关系"}, 数据文本::不是发言属性);
        要求属性(节点, "关系");
        不许子元素(节点);
        const std::string 关系 = 节点.节点.attribute("关系").value();
        表.发言[关系].push_back(节点.节点.text().get());
        // Rows with the same 关系 add to one list, and try_emplace keeps the position of the first
        // of them.
        if (行号) 行号->发言.try_emplace(关系, 数据行号::位置{节点.文件(), 节点.行()});
    });
}

void 加载坐骑(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    读取xml(读取, "坐骑", [&](const xml节点& 节点) {
        要求元素(节点, 数据文本::根下);
        只许属性(节点, {"名称", "价格", "逃跑概率"}, 数据文本::不是坐骑属性);
        // Presence comes first, so a missing price is reported as missing and not as an empty text
        // that is no integer.
        for (const char* 名 : {"名称", "价格", "逃跑概率"}) 要求属性(节点, 名);
        不许子元素(节点);
        坐骑行 行{节点.节点.attribute("名称").value(), 转整数(节点, 节点.节点.attribute("价格")),
                  转小数(节点, 节点.节点.attribute("逃跑概率"))};
        // Mount names are the keys of every slot's mount list.
        for (const auto& 前 : 表.坐骑列表)
            if (前.名称 == 行.名称) 节点.报错("名称", fmt::format(数据文本::坐骑重复, "name"_a = 行.名称));
        表.坐骑列表.push_back(std::move(行));
        // Mount rows are stored by value in a vector that still grows, so their positions are kept
        // in a parallel list by index and not by address.
        if (行号) 行号->坐骑.push_back({节点.文件(), 节点.行()});
    });
}

}  // namespace

// Gives null for a record that was never noted; callers then fall back to a description without a
// line.
const 数据行号::位置* 数据行号::找(const void* 记录地址) const {
    auto it = 记录.find(记录地址);
    return it == 记录.end() ? nullptr : &it->second;
}

// Expects 表 to start without rows: the keyed tables refuse a key they already hold, and items and
// speech lines are appended. If a loader throws, the tables read before it stay filled, so 表 is
// then only partly loaded.
void 加载数据表(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    加载有键表(
        读取, "修炼阶段", 表.境界生成规则, [](auto& v, auto& r) { 境界字段(v, r); }, 行号);
    加载有键表(
        读取, "地点", 表.地点, [](auto& v, auto& r) { 地点全部列(v, r); }, 行号);
    加载道具(表, 读取, 行号);
    加载发言(表, 读取, 行号);
    加载坐骑(表, 读取, 行号);
    加载年事表(表, 读取, 行号);
    加载称号表(表, 读取, 行号);
    加载成就表(表, 读取, 行号);
}
