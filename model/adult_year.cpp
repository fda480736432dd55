// The code effects of an adult year before its encounters: study, a new friend, a proposal.
#include "model/random_helpers.hpp"
#include "model/year_parts.hpp"

namespace {

bool 活着(const 角色& j) {
    return !j.寿命嘎() && !j.打架嘎();
}

}  // namespace

namespace 年事效果 {

bool 苦练(const 年情形& 情, 年事所得&) {
    情.效果(苦练效果{});
    return true;
}

bool 学成(const 年情形& 情, 年事所得& 得) {
    auto 功 = 情.主.正在学习功法;
    情.效果(装上效果{装上效果::功法, 功});
    情.效果(得道具效果{功, 1});
    情.效果(学成效果{功});
    得.占位["物名"] = 功->名称;
    得.占位["品质"] = 功->功法品质;
    return true;
}

bool 闲下(const 年情形& 情, 年事所得&) {
    情.效果(闲下效果{});
    return true;
}

bool 结交(const 年情形& 情, 年事所得& 得) {
    const int32_t 性别 = 情.性别();
    auto 朋友 = std::make_shared<角色>(情.表格, 性别, 2, 3);
    情.果.人物 = 朋友;
    情.效果(结识效果{朋友});
    得.占位["名"] = 朋友->名称;
    得.占位["境界"] = 朋友->境界->名称;
    return true;
}

// A partner's friend proposes only on a 0.02 draw; without a partner the willing draws go 0.2 up to
// 30, then 0.1 up to 40, and 0.05 from 41 on. The draws are made even when no friend could propose.
bool 求婚(const 年情形& 情, 年事所得& 得) {
    const auto& z = 情.主;
    std::vector<std::shared_ptr<角色>> 候选;
    for (const auto& f : z.好友列表)
        if (活着(*f) && f->性别 != z.性别) 候选.push_back(f);

    const bool 表白 = z.道侣 ? 情.掷() <= 0.02f : false;
    bool 愿意 = false;
    if (!z.道侣) {
        const int32_t 岁 = z._年龄;
        if (岁 <= 30) 愿意 = 情.掷() <= 0.2f;
        if (!愿意 && 岁 <= 40) 愿意 = 情.掷() <= 0.1f;
        if (!愿意 && 岁 >= 41) 愿意 = 情.掷() <= 0.05f;
    }
    if (候选.empty() || !(表白 || 愿意)) return false;

    auto p = 候选[static_cast<std::size_t>(随机数(情.随机, 0, static_cast<int32_t>(候选.size()) - 1))];
    情.果.求婚者 = p;
    情.果.有道侣表白 = 表白;
    得.占位["名"] = p->名称;
    得.占位["性别"] = p->性别名称();
    得.占位["境界"] = p->境界->名称;
    if (表白) 得.变体 = "表白";
    return true;
}

}  // namespace 年事效果
