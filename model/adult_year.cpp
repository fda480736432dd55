// An adult year before its encounters: old age, study, a new friend, a proposal.
#include "model/random_helpers.hpp"
#include "model/year_parts.hpp"

namespace {

bool 活着(const 角色& j) {
    return !j.寿命嘎() && !j.打架嘎();
}

// Fifteen living friends end the attempt before any draw; the dead take no place in that count.
// Otherwise one draw decides: 0.2 up to age 30, 0.05 after.
bool 结交朋友(const 年情形& 情, std::string& 文字) {
    const auto& z = 情.主;
    int32_t 在世 = 0;
    for (const auto& f : z.好友列表)
        if (活着(*f)) ++在世;
    if (在世 > 14) return false;
    const float u = 情.掷();
    if (!(z._年龄 <= 30 ? u <= 0.2f : u <= 0.05f)) return false;

    const int32_t 性别 = 情.性别();
    auto 朋友 = std::make_shared<角色>(情.表格, 性别, 2, 3);
    情.果.人物 = 朋友;
    文字 = "您结交了一个新朋友" + 朋友->名称 + "（" + 朋友->境界->名称 + "）";
    情.效果(结识效果{朋友});
    情.下一年();
    return true;
}

// The chance is drawn before the candidates are checked, so a year without candidates still uses
// its draws. A year that succeeds does not call 下一年; it offers the two answer buttons instead.
bool 求婚(const 年情形& 情, std::string& 文字) {
    const auto& z = 情.主;
    std::vector<std::shared_ptr<角色>> 候选;
    for (const auto& f : z.好友列表)
        if (活着(*f) && f->性别 != z.性别) 候选.push_back(f);

    const bool 表白 = z.道侣 ? 情.掷() <= 0.02f : false;
    bool 愿意 = false;
    // Up to age 30 a failed first draw gets a second at 0.1, about 0.28 in all (1 − 0.8 × 0.9).
    // Ages 31 to 40 draw once at 0.1, later ages once at 0.05.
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
    情.说(p->名称 + "(" + p->性别名称() + ")(" + p->境界->名称 + ")向你求婚,是否同意");
    情.按钮("拒绝", 抉择种类::拒绝);
    情.按钮("同意", 抉择种类::同意);
    文字 = 表白 ? "你的好友向你求婚,但你已经有了爱人" : "你的好友向你求婚";
    return true;
}

}  // namespace

// The cases are tried in order and the first that applies ends the year, so old age comes before
// study. A character exactly at the limit still lives a normal year.
std::string 成年规则(const 年情形& 情) {
    const auto& z = 情.主;
    if (z._年龄 > z.年龄上限()) {
        情.说("你年纪到了,是否续命？");
        情.按钮("结束吧", 抉择种类::结束);
        情.按钮("广告延寿", 抉择种类::广告延寿);
        return "你的寿命已不足";
    }
    if (z.学习功法倒计时 >= 1) {
        情.效果(苦练效果{});
        情.下一年();
        return "日复一日勤学苦练";
    }
    if (z.学习功法倒计时 == 0 && z.正在学习功法) {
        auto 功 = z.正在学习功法;
        情.效果(装上效果{装上效果::功法, 功});
        情.效果(得道具效果{功, 1});
        情.效果(学成效果{功});
        情.下一年();
        return "学会了功法" + 功->名称 + "（" + 功->功法品质 + "）";
    }
    // Being idle does not end the year: it goes on to the encounters below.
    if (z.学习功法倒计时 == 0) 情.效果(闲下效果{});

    std::string 文字;
    if (结交朋友(情, 文字) || 求婚(情, 文字)) return 文字;
    return 奇遇规则(情);
}
