#include "data/validator.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "model/item_filters.hpp"
#include "data/chain_table.hpp"
#include "data/table_loading.hpp"
#include "model/place_fields.hpp"
#include "model/range.hpp"
#include "model/realm.hpp"

namespace {

constexpr int32_t 最高境界 = 最高境界键;
constexpr int32_t 父母最高境界 = 39;
// A full study bag (at most 4 records when an offer may come) holds at most two of the table's own
// technique records (each technique studied to the end puts its copy and itself in the bag), so three
// candidates keep the study offer's pick from ever being empty.
constexpr std::size_t 每地最少功法 = 3;

// Bounds that keep the rules' 32-bit arithmetic in range. Attack adds a base, the realm's bonus and the
// weapon's; health adds a base and the realm's, heals 15% of that on top, and a remedy adds its own; a
// breakthrough divides talent by 2 × 等级². With each part at most 一亿 every sum stays far below 2^31.
// Lifespans grow by the realm's 年龄 + 100 with every extension, so they get a tighter bound: thousands
// of extensions still fit.
constexpr int32_t 数值上限 = 100'000'000;
constexpr int32_t 寿命上限 = 1'000'000;

const std::array<std::string_view, 9> 关系名称{"父亲", "母亲", "儿时好友", "好友", "妻子",
                                               "夫君", "宠物", "玩家",     "敌人"};

std::optional<整数范围> 范围(std::string_view 文本) {
    try {
        auto r = 解析范围(文本);
        if (r.最小 > r.最大) return std::nullopt;
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string 文字(const 数据行号::位置& p) {
    return p.文件 + ":" + std::to_string(p.行);
}

class 检查器 {
  public:
    检查器(const 游戏表格& 表, const 数据行号* 行号) : 表_(表), 行号_(行号) {}

    数据检查结果 运行() {
        检查境界();
        检查地点();
        检查道具();
        检查童年();
        检查战斗装备();
        检查发言();
        检查坐骑();
        检查年事表(表_, 行号_,
                   [this](std::string 位置, std::string 说明) { 记(std::move(位置), std::move(说明)); });
        return std::move(结果_);
    }

  private:
    void 记(std::string 位置, std::string 说明) { 结果_.问题.push_back({std::move(位置), std::move(说明)}); }

    std::string 在(const void* 记录, std::string 无行号时) const {
        if (行号_)
            if (auto* p = 行号_->找(记录)) return 文字(*p);
        return 无行号时;
    }
    std::string 在(const 境界生成规则& g) const { return 在(&g, "修炼阶段 索引 " + std::to_string(g.索引)); }
    std::string 在(const 地点& d) const { return 在(&d, "地点 索引 " + std::to_string(d.索引)); }
    std::string 在(const 道具& d) const { return 在(&d, "道具 " + d.名称); }

    static std::string 称(const 地点& d) { return "地点「" + d.名称 + "」"; }
    static std::string 称(const 道具& d) { return "道具「" + d.名称 + "」"; }

    void 查范围(const std::string& 位置, const std::string& 字段, const std::string& 文本,
                int32_t 上限 = INT32_MAX) {
        const auto r = 范围(文本);
        if (!r)
            记(位置, 字段 + "「" + 文本 + "」不是 a-b（0 ≤ a ≤ b 的十进制整数）");
        else if (r->最大 > 上限)
            记(位置, 字段 + "「" + 文本 + "」超过上限 " + std::to_string(上限) + "，" + 超限原因);
    }

    // An integer field of a row that the rules add, subtract or wear down.
    void 查数值(const std::string& 位置, const std::string& 字段, int32_t 值, int32_t 上限 = INT32_MAX) {
        if (值 < 0)
            记(位置, 字段 + " " + std::to_string(值) + " 不能为负");
        else if (值 > 上限)
            记(位置, 字段 + " " + std::to_string(值) + " 超过上限 " + std::to_string(上限) + "，" + 超限原因);
    }
    static constexpr const char* 超限原因 = "规则相加后会超出 32 位整数";

    std::size_t 数(const std::function<bool(const 道具&)>& 条件) const {
        std::size_t n = 0;
        for (const auto& d : 表_.道具) n += 条件(*d) ? 1 : 0;
        return n;
    }

    void 检查境界() {
        for (int32_t k = 0; k <= 最高境界; ++k)
            if (!表_.境界生成规则.contains(k))
                记("修炼阶段",
                   "缺少索引 " + std::to_string(k) + " 的境界（0 到 90 都会被突破、父母或好友用到）");
        for (const auto& [k, g] : 表_.境界生成规则) {
            const auto 位置 = 在(*g);
            if (k < 0 || k > 最高境界)
                记(位置, "索引 " + std::to_string(k) + " 超出 0 到 90，没有规则会用到它");
            if (g->名称.empty()) 记(位置, "缺少名称");
            if (g->等级 < 1)
                记(位置, "等级 " + std::to_string(g->等级) + " 小于 1（突破的难度是 2×等级×等级）");
            else if (int64_t{g->等级} != int64_t{k} + 1)
                记(位置, "等级 " + std::to_string(g->等级) + " 应为索引 + 1 = " +
                             std::to_string(int64_t{k} + 1) + "（地图按 解锁等级 − 1 找所需境界的名称）");
            for (auto [字段, 文本] : {std::pair{"天赋", &g->天赋},
                                      {"血量", &g->血量},
                                      {"灵力", &g->灵力},
                                      {"攻击力", &g->攻击力},
                                      {"防御力", &g->防御力}})
                查范围(位置, 字段, *文本, 数值上限);
            查范围(位置, "年龄", g->年龄, 寿命上限);
            查数值(位置, "价值", g->价值);
        }
    }

    void 检查地点() {
        if (!表_.地点.contains(0)) 记("地点", "缺少索引 0 的地点（每一世都从这里开始）");
        for (const auto& [k, d] : 表_.地点) {
            const auto 位置 = 在(*d);
            if (d->名称.empty()) 记(位置, "缺少名称");
            for (const auto& 列 : 地点列表)
                if (const auto* 机会 = std::get_if<float 地点::*>(&列.指针))
                    if (const float 值 = (*d).*(*机会); !(值 >= 0.0f && 值 <= 1.0f))
                        记(位置, std::string(列.名) + " 是每年的概率，应在 0 到 1 之间");
            const int64_t 所需境界 = int64_t{d->解锁等级} - 1;
            if (所需境界 < INT32_MIN || !表_.境界生成规则.contains(static_cast<int32_t>(所需境界)))
                记(位置, 称(*d) + "：解锁等级 " + std::to_string(d->解锁等级) + "，却没有索引 " +
                             std::to_string(所需境界) + " 的境界可作为地图上显示的所需境界");
            const auto r = 范围(d->价值范围);
            if (!r) {
                查范围(位置, "价值范围", d->价值范围);
                continue;
            }
            检查地点遭遇(*d, 位置, r->最小, r->最大);
        }
    }

    void 检查地点遭遇(const 地点& d, const std::string& 位置, int32_t a, int32_t b) {
        bool 有境界 = false;
        for (const auto& [k, g] : 表_.境界生成规则) 有境界 = 有境界 || (a <= g->价值 && g->价值 <= b);
        const auto 范围文字 = "价值 " + std::to_string(a) + "-" + std::to_string(b);
        if (!有境界) 记(位置, 称(d) + "：没有境界的价值在" + 范围文字 + " 内，在此结识的好友无境界可选");

        using namespace 道具筛选;
        struct 挑选 {
            const char* 名;
            std::function<bool(const 道具&)> 条件;
            std::size_t 至少;
        };
        const std::array<挑选, 8> 挑选表{{
            {"偶得道具（装备或消耗，", [&](const 道具& x) { return 偶得道具(x, a, b); }, 1},
            {"宠物与野兽（灵兽，", [&](const 道具& x) { return 灵兽(x, a, b); }, 1},
            {"可学功法（", [&](const 道具& x) { return 可学功法(x, a, b); }, 每地最少功法},
            {"商人的装备（", [&](const 道具& x) { return 商人货物(x, a, b, "装备"); }, 1},
            {"商人的消耗品（", [&](const 道具& x) { return 商人货物(x, a, b, "消耗"); }, 1},
            {"稀有灵兽（至多 30 倍上限，", [&](const 道具& x) { return 稀有灵兽(x, a, b); }, 1},
            {"稀有灵兽守护的宝物（至多 30 倍上限，", [&](const 道具& x) { return 宝物(x, a, b); }, 1},
            {"走火入魔者的禁忌功法（至多 21 倍上限，", [&](const 道具& x) { return 禁忌功法(x, a, b); }, 1},
        }};
        for (const auto& p : 挑选表) {
            const auto n = 数(p.条件);
            if (n < p.至少)
                记(位置, 称(d) + "：" + p.名 + 范围文字 + "）只有 " + std::to_string(n) + " 件，至少要 " +
                             std::to_string(p.至少) + " 件");
        }
    }

    void 检查道具() {
        std::set<int32_t> 索引;
        std::set<std::pair<std::string, std::string>> 消耗品;
        for (const auto& 指针 : 表_.道具) {
            const 道具& d = *指针;
            const auto 位置 = 在(d);
            if (d.名称.empty()) 记(位置, "缺少名称");
            if (!索引.insert(d.索引).second)
                记(位置, 称(d) + "：索引 " + std::to_string(d.索引) + " 与前面的道具重复");
            // The bag stacks consumables by name and quality, so two such rows would merge into one stack.
            if (d.种类索引 == 2 && !消耗品.insert({d.名称, d.道具品质}).second)
                记(位置, 称(d) + "：与前面的消耗品 名称 和 道具品质「" + d.道具品质 +
                             "」都相同，放进背包会并成一叠");
            检查种类(d, 位置);
            if (d.分类索引 == 6) {
                for (auto [字段, 文本] : {std::pair{"基础血量", &d.基础血量},
                                          {"基础灵力", &d.基础灵力},
                                          {"基础攻击力", &d.基础攻击力},
                                          {"基础防御力", &d.基础防御力}})
                    查范围(位置, 称(d) + " 的" + 字段, *文本, 数值上限);
                查范围(位置, 称(d) + " 的基础年龄", d.基础年龄, 寿命上限);
                查范围(位置, 称(d) + " 的等级", d.等级);
                if (auto r = 范围(d.等级); r && r->最大 > 最高境界)
                    记(位置, 称(d) + " 的等级「" + d.等级 + "」超出境界索引 0 到 90");
            }
            if (d.分类索引 == 7 && d.学习时间 < 0) 记(位置, 称(d) + " 的学习时间不能为负");
            for (auto [字段, 值] : {std::pair{"攻击力", d.攻击力},
                                    {"防御力", d.防御力},
                                    {"效力", d.效力},
                                    {"回血", d.回血},
                                    {"回灵", d.回灵},
                                    {"伤害", d.伤害},
                                    {"消耗", d.消耗}})
                查数值(位置, 称(d) + " 的" + 字段, 值, 数值上限);
            for (auto [字段, 值] : {std::pair{"价值", d.价值}, {"耐久度", d.耐久度}, {"数量", d.数量}})
                查数值(位置, 称(d) + " 的" + 字段, 值);
        }
    }

    // The bags go by 种类索引, the merchant and the treasure picks by 种类名称, the found-item pick by
    // 种类索引 < 3: each category needs the kind its rules expect.
    void 检查种类(const 道具& d, const std::string& 位置) {
        struct 期望 {
            int32_t 种类索引;
            const char* 种类名称;
        };
        std::optional<期望> e;
        switch (d.分类索引) {
            case 0:
            case 1:
                e = 期望{1, "装备"};
                break;
            case 2:
            case 3:
            case 4:
            case 5:
                e = 期望{2, "消耗"};
                break;
            case 7:
                e = 期望{4, "功法"};
                break;
            case 6:
                if (d.种类索引 < 3 || d.种类索引 == 4 || d.种类名称 == "装备" || d.种类名称 == "消耗" ||
                    d.种类名称 == "功法")
                    记(位置, 称(d) +
                                 "：灵兽（分类 6）的种类不能是装备、消耗或功法（种类索引 0、1、2、4），"
                                 "否则会被当作道具拾取或出售");
                return;
            default:
                记(位置, 称(d) + "：分类索引 " + std::to_string(d.分类索引) + " 不在 0 到 7 之间");
                return;
        }
        if (d.种类索引 != e->种类索引 || d.种类名称 != e->种类名称)
            记(位置, 称(d) + "：分类 " + std::to_string(d.分类索引) + " 的种类应为 " +
                         std::to_string(e->种类索引) + "「" + e->种类名称 + "」，这里是 " +
                         std::to_string(d.种类索引) + "「" + d.种类名称 + "」");
    }

    void 检查童年() {
        using namespace 道具筛选;
        for (int32_t 出身 = 0; 出身 <= 2; ++出身) {
            if (!数([&](const 道具& x) { return 母亲赠送丹药(x, 出身); }))
                记("道具", std::string("8 岁时母亲送的丹药：没有道具品质为「") + 补药品质(出身) +
                               "」的疗伤道具（分类 3）");
            if (!数([&](const 道具& x) { return 父亲传授功法(x, 出身); }))
                记("道具", std::string("10 岁时父亲传授的功法：没有功法品质为「") + 传授功法品质(出身) +
                               "」的功法（分类 7）");
        }
        for (int32_t k = 0; k <= 父母最高境界; ++k) {
            auto it = 表_.境界生成规则.find(k);
            if (it == 表_.境界生成规则.end()) continue;  // already reported
            const auto& g = *it->second;
            const int32_t v = g.价值;
            const auto 谁 =
                "境界 " + std::to_string(k) + "「" + g.名称 + "」（价值 " + std::to_string(v) + "）的";
            if (!数([&](const 道具& x) { return 父亲赠送武器(x, v); }))
                记(在(g), 谁 + "父亲送不出武器：没有价值不超过它的武器");
            if (!数([&](const 道具& x) { return 母亲赠送防具(x, v); }))
                记(在(g), 谁 + "母亲送不出防具：没有价值不超过它的防具");
            if (!数([&](const 道具& x) { return 母亲赠送宠物(x, v); }))
                记(在(g), 谁 + "母亲送不出宠物：没有价值不超过它的灵兽");
        }
    }

    void 检查战斗装备() {
        for (const auto& [k, g] : 表_.境界生成规则) {
            for (auto [分类, 名] : {std::pair{0, "武器"}, {1, "防具"}, {7, "功法"}})
                if (!数([&, 分类 = 分类, g = g](const 道具& x) {
                        return 道具筛选::战斗装备(x, 分类, g->价值);
                    }))
                    记(在(*g), "境界「" + g->名称 + "」（价值 " + std::to_string(g->价值) +
                                   "）的角色在战斗中配不到" + 名 + "：没有价值不超过它的" + 名);
        }
    }

    void 检查发言() {
        for (const auto& [关系, 台词] : 表_.发言) {
            std::string 位置 = "发言 关系「" + 关系 + "」";
            if (行号_)
                if (auto it = 行号_->发言.find(关系); it != 行号_->发言.end()) 位置 = 文字(it->second);
            bool 已知 = false;
            for (auto n : 关系名称) 已知 = 已知 || n == 关系;
            if (!已知) 记(位置, "关系「" + 关系 + "」不是任何角色的关系名称，这些台词不会出现");
            for (const auto& 句 : 台词)
                if (句.empty()) 记(位置, "关系「" + 关系 + "」有一句空台词");
        }
    }

    void 检查坐骑() {
        bool 有马匹 = false;
        std::set<std::string> 名称;
        for (std::size_t i = 0; i < 表_.坐骑列表.size(); ++i) {
            const auto& m = 表_.坐骑列表[i];
            std::string 位置 = "坐骑 第 " + std::to_string(i + 1) + " 行";
            if (行号_ && i < 行号_->坐骑.size()) 位置 = 文字(行号_->坐骑[i]);
            有马匹 = 有马匹 || m.名称 == "马匹";
            if (m.名称.empty()) 记(位置, "坐骑缺少名称");
            if (!名称.insert(m.名称).second) 记(位置, "坐骑名称「" + m.名称 + "」重复");
            if (m.价格 < -1)
                记(位置,
                   "坐骑「" + m.名称 + "」的价格 " + std::to_string(m.价格) + " 无效（-1 表示看视频解锁）");
            if (!(m.逃跑概率 >= 0.0f && m.逃跑概率 <= 1.0f))
                记(位置, "坐骑「" + m.名称 + "」的逃跑概率应在 0 到 1 之间");
        }
        if (!有马匹) 记("坐骑", "缺少名为「马匹」的坐骑（每一世的初始坐骑）");
    }

    const 游戏表格& 表_;
    const 数据行号* 行号_;
    数据检查结果 结果_;
};

}  // namespace

std::string 数据检查结果::报告() const {
    std::string s;
    for (const auto& p : 问题) s += p.位置 + ": " + p.说明 + "\n";
    return s;
}

数据检查错误::数据检查错误(const 数据检查结果& r)
    : std::runtime_error("数据表有 " + std::to_string(r.问题.size()) + " 处问题：\n" + r.报告()), 结果(r) {}

数据检查结果 检查数据(const 游戏表格& 表, const 数据行号* 行号) {
    return 检查器(表, 行号).运行();
}

int 运行数据检查(const std::string& 资源目录, std::ostream& 输出, std::vector<std::string>* 读过) {
    游戏表格 表;
    数据行号 行号;
    try {
        const 文本资源读取 读取 = 目录资源(资源目录);
        加载数据表(
            表,
            [&](const std::string& 路径) {
                std::string 文本 = 读取(路径);
                if (读过) 读过->push_back(路径 + ".xml");
                return 文本;
            },
            &行号);
    } catch (const 数据表错误& e) {
        输出 << "数据表无法加载（资源目录 " << 资源目录 << "）：\n" << e.what() << "\n";
        return 1;
    }
    const auto 结果 = 检查数据(表, &行号);
    if (!结果.完好()) {
        输出 << "数据表有 " << 结果.问题.size() << " 处问题（资源目录 " << 资源目录 << "）：\n"
             << 结果.报告();
        return 1;
    }
    std::size_t 台词 = 0;
    for (const auto& [k, v] : 表.发言) 台词 += v.size();
    输出 << "数据表完好（资源目录 " << 资源目录 << "）：修炼阶段 " << 表.境界生成规则.size() << " 行，地点 "
         << 表.地点.size() << " 行，道具 " << 表.道具.size() << " 行，发言 " << 表.发言.size() << " 种关系 "
         << 台词 << " 句，坐骑 " << 表.坐骑列表.size() << " 行，年事 " << 表.年事表.size() << " 行\n";
    return 0;
}
