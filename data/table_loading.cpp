#include "data/table_loading.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

#include "data/chain_table.hpp"
#include "data/validator.hpp"
#include "model/place_fields.hpp"
#include "engine/compat.hpp"

namespace {

// ---- Attribute conversion ------------------------------------------------------------------------

int32_t 转整数(const xml节点& 节点, const pugi::xml_attribute& 属性) {
    std::string_view 值 = 属性.value();
    int32_t 结果 = 0;
    auto [尾, 错] = std::from_chars(值.data(), 值.data() + 值.size(), 结果);
    if (值.empty() || 错 != std::errc{} || 尾 != 值.data() + 值.size())
        节点.报错(属性.name(), "的值「" + std::string(值) + "」不是 32 位十进制整数");
    return 结果;
}

float 转小数(const xml节点& 节点, const pugi::xml_attribute& 属性) {
    std::string_view 值 = 属性.value();
    float 结果 = 0;
    auto [尾, 错] = engine::from_chars(值.data(), 值.data() + 值.size(), 结果, std::chars_format::fixed);
    if (值.empty() || 错 != std::errc{} || 尾 != 值.data() + 值.size() || !std::isfinite(结果))
        节点.报错(属性.name(), "的值「" + std::string(值) + "」不是小数（如 0.25）");
    return 结果;
}

// ---- Records whose attributes are their field names ---------------------------------------------

template <class R>
using 字段指针 = std::variant<int32_t R::*, float R::*, std::string R::*>;

template <class R>
struct 字段 {
    std::string_view 名;
    字段指针<R> 指针;
};

// 字段表: rows of 字段<R> or anything else with a 名 and a 指针 (the place columns).
template <class R, class F, std::size_t N>
void 按名读属性(R& 记录, const xml节点& 节点, const std::array<F, N>& 字段表) {
    for (auto 属性 = 节点.节点.first_attribute(); 属性; 属性 = 属性.next_attribute()) {
        const std::string_view 名 = 属性.name();
        const F* 找到 = nullptr;
        for (const auto& f : 字段表)
            if (f.名 == 名) 找到 = &f;
        if (!找到) 节点.报错(名, "不是这张表的字段");
        std::visit(
            [&](auto 指针) {
                using 类型 = std::remove_reference_t<decltype(记录.*指针)>;
                if constexpr (std::is_same_v<类型, int32_t>)
                    记录.*指针 = 转整数(节点, 属性);
                else if constexpr (std::is_same_v<类型, float>)
                    记录.*指针 = 转小数(节点, 属性);
                else
                    记录.*指针 = 属性.value();
            },
            找到->指针);
    }
}

// 所在: what holds the node, for the message ("<数据>", "分类元素").
void 要求元素(const xml节点& 节点, std::string_view 所在) {
    if (节点.节点.type() != pugi::node_element)
        节点.报错("", std::string(所在) + "下只能放元素，这里却是文字或其他节点");
}

// For the rows read by fixed attribute names rather than by field names.
void 只许属性(const xml节点& 节点, std::initializer_list<std::string_view> 名单, const char* 说明) {
    for (auto 属性 = 节点.节点.first_attribute(); 属性; 属性 = 属性.next_attribute())
        if (std::find(名单.begin(), 名单.end(), std::string_view(属性.name())) == 名单.end())
            节点.报错(属性.name(), 说明);
}

void 要求属性(const xml节点& 节点, const char* 名) {
    if (!节点.节点.attribute(名)) 节点.报错(名, "缺少");
}

void 不许子元素(const xml节点& 节点) {
    for (auto 子 : 节点.节点.children())
        if (子.type() == pugi::node_element) 节点.子(子).报错("", "这里不应有子元素");
}

void 记下(数据行号* 行号, const void* 记录, const xml节点& 节点) {
    if (行号) 行号->记录[记录] = {节点.文件(), 节点.行()};
}

const std::array<字段<境界生成规则>, 10> 境界字段{{
    {"索引", &境界生成规则::索引},
    {"名称", &境界生成规则::名称},
    {"等级", &境界生成规则::等级},
    {"天赋", &境界生成规则::天赋},
    {"血量", &境界生成规则::血量},
    {"灵力", &境界生成规则::灵力},
    {"攻击力", &境界生成规则::攻击力},
    {"防御力", &境界生成规则::防御力},
    {"年龄", &境界生成规则::年龄},
    {"价值", &境界生成规则::价值},
}};

const std::array<字段<道具>, 29> 道具字段{{
    {"种类索引", &道具::种类索引},
    {"分类索引", &道具::分类索引},
    {"种类名称", &道具::种类名称},
    {"分类名称", &道具::分类名称},
    {"索引", &道具::索引},
    {"名称", &道具::名称},
    {"道具品质", &道具::道具品质},
    {"攻击力", &道具::攻击力},
    {"耐久度", &道具::耐久度},
    {"耐久度上限", &道具::耐久度上限},
    {"价值", &道具::价值},
    {"攻击文字", &道具::攻击文字},
    {"防御力", &道具::防御力},
    {"效力", &道具::效力},
    {"回血", &道具::回血},
    {"回灵", &道具::回灵},
    {"伤害", &道具::伤害},
    {"等级", &道具::等级},
    {"基础血量", &道具::基础血量},
    {"基础灵力", &道具::基础灵力},
    {"基础攻击力", &道具::基础攻击力},
    {"基础防御力", &道具::基础防御力},
    {"基础年龄", &道具::基础年龄},
    {"奖励", &道具::奖励},
    {"功法品质", &道具::功法品质},
    {"学习时间", &道具::学习时间},
    {"消耗", &道具::消耗},
    {"数量", &道具::数量},
}};

// A keyed row (realm rule, place): 索引 is required, since a row without it would silently take key 0.
template <class R, class F, std::size_t N>
void 加载有键表(const 文本资源读取& 读取, const char* 表名, 有序字典<int32_t, std::shared_ptr<R>>& 表,
                const std::array<F, N>& 字段表, 数据行号* 行号) {
    读取xml(读取, 表名, [&](const xml节点& 节点) {
        要求元素(节点, "<数据>");
        要求属性(节点, "索引");
        不许子元素(节点);
        auto 记录 = std::make_shared<R>();
        按名读属性(*记录, 节点, 字段表);
        if (!表.insert(记录->索引, 记录))
            节点.报错("索引", "的值 " + std::to_string(记录->索引) + " 与前面的行重复");
        记下(行号, 记录.get(), 节点);
    });
}

// ---- 道具: category elements holding item elements -------------------------------------------

void 加载道具(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    读取xml(读取, "道具", [&](const xml节点& 分类) {
        要求元素(分类, "<数据>");
        // The first four attributes are read by position: 分类索引, 分类名称, 种类索引, 种类名称.
        std::array<pugi::xml_attribute, 4> 位置属性{};
        std::size_t 个数 = 0;
        for (auto 属性 = 分类.节点.first_attribute(); 属性; 属性 = 属性.next_attribute()) {
            if (个数 == 4)
                分类.报错(属性.name(),
                          "多余：分类元素只按位置读前四个属性（分类索引、分类名称、种类索引、种类名称）");
            位置属性[个数++] = 属性;
        }
        if (个数 == 0) 分类.报错("", "缺少第 1 个属性（分类索引）");
        const int32_t 分类索引 = 转整数(分类, 位置属性[0]);
        bool 有道具 = false;
        for (auto 子 : 分类.节点.children()) 有道具 = 有道具 || 子.type() == pugi::node_element;
        if (有道具 && 个数 < 4)
            分类.报错("", "只有 " + std::to_string(个数) +
                              " 个属性；分类元素要依次给出 分类索引、分类名称、种类索引、种类名称");
        const int32_t 种类索引 = 个数 > 2 ? 转整数(分类, 位置属性[2]) : 0;
        const std::string 分类名称 = 个数 > 1 ? 位置属性[1].value() : "";
        const std::string 种类名称 = 个数 > 3 ? 位置属性[3].value() : "";

        for (auto 子 : 分类.节点.children()) {
            const xml节点 节点 = 分类.子(子);
            要求元素(节点, "分类元素");
            不许子元素(节点);
            auto 记录 = std::make_shared<道具>();
            记录->分类索引 = 分类索引;
            记录->分类名称 = 分类名称;
            记录->种类索引 = 种类索引;
            记录->种类名称 = 种类名称;
            按名读属性(*记录, 节点, 道具字段);
            记录->耐久度上限 = 记录->耐久度;
            表.道具.push_back(记录);
            记下(行号, 记录.get(), 节点);
        }
    });
}

// ---- 发言 and 坐骑 ------------------------------------------------------------------------------

void 加载发言(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    读取xml(读取, "发言", [&](const xml节点& 节点) {
        要求元素(节点, "<数据>");
        只许属性(节点, {"关系"}, "不是发言的属性（只有 关系）");
        要求属性(节点, "关系");
        不许子元素(节点);
        const std::string 关系 = 节点.节点.attribute("关系").value();
        表.发言[关系].push_back(节点.节点.text().get());
        if (行号) 行号->发言.try_emplace(关系, 数据行号::位置{节点.文件(), 节点.行()});
    });
}

void 加载坐骑(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    读取xml(读取, "坐骑", [&](const xml节点& 节点) {
        要求元素(节点, "<数据>");
        只许属性(节点, {"名称", "价格", "逃跑概率"}, "不是坐骑的属性（只有 名称、价格、逃跑概率）");
        for (const char* 名 : {"名称", "价格", "逃跑概率"}) 要求属性(节点, 名);
        不许子元素(节点);
        坐骑行 行{节点.节点.attribute("名称").value(), 转整数(节点, 节点.节点.attribute("价格")),
                  转小数(节点, 节点.节点.attribute("逃跑概率"))};
        // Mount names are the keys of every slot's mount list.
        for (const auto& 前 : 表.坐骑列表)
            if (前.名称 == 行.名称) 节点.报错("名称", "「" + 行.名称 + "」与前面的坐骑重复");
        表.坐骑列表.push_back(std::move(行));
        if (行号) 行号->坐骑.push_back({节点.文件(), 节点.行()});
    });
}

}  // namespace

const 数据行号::位置* 数据行号::找(const void* 记录地址) const {
    auto it = 记录.find(记录地址);
    return it == 记录.end() ? nullptr : &it->second;
}

void 加载数据表(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    加载有键表(读取, "修炼阶段", 表.境界生成规则, 境界字段, 行号);
    加载有键表(读取, "地点", 表.地点, 地点列表, 行号);
    加载道具(表, 读取, 行号);
    加载发言(表, 读取, 行号);
    加载坐骑(表, 读取, 行号);
    加载年事表(表, 读取, 行号);
}
