#pragma once
// The small world the rule, page and panel tests and the benchmarks build on: the shipped year chain,
// a save root of five slots whose slot 0 is chosen and holds the protagonist, the four layers panels are
// shown on, a random source that hands out only what a test queues, and items made in one line.
#include <deque>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/chain_table.hpp"
#include "framework/registry.hpp"
#include "engine/lazy_column.hpp"
#include "engine/node.hpp"
#include "engine/text.hpp"
#include "model/random.hpp"
#include "model/records.hpp"

// The shipped chain of the adult year (xml/年事.xml): the rule and page tests walk it as the game does.
inline void 放入年事表(游戏表格& 表格) {
    加载年事表(表格, 目录资源(XIANLU_SOURCE_ASSETS));
}

// The failing draws (the float 1) of the encounters after row 从 (from the first when empty) up to row
// 到, each row that draws for this slot once: a row added to the table moves them, not the tests.
inline std::vector<float> 落空到(const 游戏表格& 表格, const 玩家& 槽, std::string_view 到,
                                 std::string_view 从 = {}) {
    std::vector<float> 签;
    bool 起 = 从.empty();
    for (const auto& 行 : 表格.年事表) {
        if (行.名 == 到) return 签;
        if (行.名 == 从) {
            起 = true;
            continue;
        }
        if (!起 || 行.段 != "奇遇" || !行.机会) continue;
        if (行.条件 && !行.条件->成立([&](std::string_view n) { return 年事值(槽, n); })) continue;
        签.push_back(1);
    }
    throw std::logic_error("年事表没有「" + std::string(到) + "」");
}

// 槽 becomes slot 0 of a new save root and the chosen one, with 主 as its protagonist.
inline std::shared_ptr<玩家> 放入存档0(游戏表格& 表格, std::shared_ptr<玩家> 槽, std::shared_ptr<角色> 主) {
    表格.存档 = std::make_shared<存档数据>(5);
    槽->角色 = std::move(主);
    表格.存档->存档数组[0] = 槽;
    表格.存档->当前存档索引 = 0;
    return 槽;
}

// "底层" to "顶层" stretched over one root, registered as the registry's layers 0..3; the caller
// shows the root.
// Every line of the main page's log or feed, also those scrolled away: the earlier years a lazy
// column holds, then the lines that are nodes.
inline std::vector<std::string> 列表行文(engine::Node& 列表) {
    std::vector<std::string> 文;
    for (auto* 子 : 列表.children()) {
        if (子->destroy_pending()) continue;
        if (auto* 往年 = 子->get<engine::LazyColumn>())
            文.insert(文.end(), 往年->lines().begin(), 往年->lines().end());
        else if (auto* t = 子->get<engine::Text>())
            文.push_back(t->plain_text());
    }
    return 文;
}

// The lines a list shows: those of a lazy column and of its shown nodes (a line hidden by a fold
// of quiet years is left out).
inline std::vector<std::string> 列表所见(engine::Node& 列表) {
    std::vector<std::string> 文;
    for (auto* 子 : 列表.children()) {
        if (子->destroy_pending() || !子->active_self()) continue;
        if (auto* 往年 = 子->get<engine::LazyColumn>())
            文.insert(文.end(), 往年->lines().begin(), 往年->lines().end());
        else if (auto* t = 子->get<engine::Text>())
            文.push_back(t->plain_text());
    }
    return 文;
}

inline std::unique_ptr<engine::Node> 造层级(资源脚本& 资源) {
    auto 根 = std::make_unique<engine::Node>("层");
    int32_t 层 = 0;
    for (const char* 名 : {"底层", "中层", "上层", "顶层"}) {
        auto& 节 = 根->create_child(名);
        节.anchor_min({0, 0});
        节.anchor_max({1, 1});
        节.offset_min({0, 0});
        节.offset_max({0, 0});
        资源.层级.insert(层++, 节);
    }
    return 根;
}

// Hands out the floats and ints a test queues and otherwise the lowest int and the float 1 (every
// chance fails), so a test scripts only the draws that decide its case and still counts every draw.
class 按需随机 final : public RandomSource {
  public:
    std::deque<float> 浮点;
    std::deque<int32_t> 整数;
    int 浮点次数 = 0;
    int 整数次数 = 0;

    int32_t range(int32_t low, int32_t high_exclusive) override {
        ++整数次数;
        if (low >= high_exclusive) throw std::invalid_argument("empty range");
        if (整数.empty()) return low;
        const int32_t v = 整数.front();
        整数.pop_front();
        if (v < low || v >= high_exclusive)
            throw std::logic_error("queued int " + std::to_string(v) + " outside [" + std::to_string(low) +
                                   ", " + std::to_string(high_exclusive) + ")");
        return v;
    }
    float unit() override {
        ++浮点次数;
        if (浮点.empty()) return 1.0f;
        const float v = 浮点.front();
        浮点.pop_front();
        return v;
    }
    void 排(std::initializer_list<float> vs) { 浮点.insert(浮点.end(), vs); }
    void 排(const std::vector<float>& vs) { 浮点.insert(浮点.end(), vs.begin(), vs.end()); }
};

inline std::shared_ptr<道具> 造道具(int32_t 分类, int32_t 种类, std::string 种类名, std::string 名称,
                                    std::string 品质, int32_t 价值) {
    auto d = std::make_shared<道具>();
    d->分类索引 = 分类;
    d->种类索引 = 种类;
    d->种类名称 = std::move(种类名);
    d->名称 = std::move(名称);
    d->价值 = 价值;
    if (种类 == 4)
        d->功法品质 = std::move(品质);
    else
        d->道具品质 = std::move(品质);
    return d;
}
