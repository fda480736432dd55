// The walk through the chain table: conditions, the chance draw, the effect, the texts, the buttons.
#include "model/year_chain.hpp"

#include <algorithm>

#include "model/errors.hpp"
#include "model/place_fields.hpp"
#include "model/player.hpp"
#include "model/tables.hpp"
#include "model/year_parts.hpp"

namespace {

struct 效果项 {
    年事效果说明 说明;
    年事效果函数 函数;
};

const std::vector<效果项>& 效果项表() {
    using namespace 年事效果;
    // Each description reads: name, placeholders, text variants, brings a battle, cannot fail.
    // Flags left out stay false, so 求婚 may fail and brings no battle.
    static const std::vector<效果项> 表{
        {{"苦练", {}, {}, false, true}, 苦练},
        {{"学成", {"物名", "品质"}, {}, false, true}, 学成},
        {{"闲下", {}, {}, false, true}, 闲下},
        {{"结交", {"名", "境界"}, {}, false, true}, 结交},
        {{"求婚", {"名", "性别", "境界"}, {"表白"}}, 求婚},
        {{"偶得", {"物名", "品质"}, {}}, 偶得},
        {{"驯宠", {"名", "境界"}, {}}, 驯宠},
        {{"功法机会", {"物名", "品质", "年"}, {}}, 功法机会},
        {{"挑衅", {"名", "境界"}, {"家人", "好友", "另一半"}, true, true}, 挑衅},
        {{"遇刺", {"名", "境界"}, {}, true, true}, 遇刺},
        {{"野兽", {"名", "境界"}, {}, true}, 野兽},
        {{"护宝", {"名", "境界", "物名", "品质"}, {}, true}, 护宝},
        {{"走火入魔", {"名", "境界", "物名", "品质"}, {}, true}, 走火入魔},
    };
    return 表;
}

// The pointer stays valid for the whole run, since it points into the static table; null for an
// unknown name.
const 效果项* 找效果项(std::string_view 名) {
    for (const auto& e : 效果项表())
        if (e.说明.名 == 名) return &e;
    return nullptr;
}

// Counts the friends for whom neither 寿命嘎 nor 打架嘎 holds. Entries are dereferenced unchecked, so
// the list must hold no null.
int64_t 在世好友(const 角色& z) {
    return std::count_if(z.好友列表.begin(), z.好友列表.end(),
                         [](const auto& f) { return !f->寿命嘎() && !f->打架嘎(); });
}

}  // namespace

// Yes/no facts become 1 or 0, so conditions compare plain integers throughout. No value means an
// unknown name or a slot without a protagonist.
std::optional<int64_t> 年事值(const 玩家& 槽, std::string_view 名) {
    if (!槽.角色) return std::nullopt;
    const auto& z = *槽.角色;
    if (名 == "年龄") return z._年龄;
    if (名 == "寿数") return z.年龄上限();
    if (名 == "学习倒计时") return z.学习功法倒计时;
    if (名 == "在学") return z.正在学习功法 ? 1 : 0;
    if (名 == "活友数") return 在世好友(z);
    if (名 == "好友数") return static_cast<int64_t>(z.好友列表.size());
    if (名 == "亲人数") return static_cast<int64_t>(z.亲人列表.size());
    if (名 == "宠物数") return static_cast<int64_t>(z.宠物列表.size());
    if (名 == "功法数") return static_cast<int64_t>(z.功法背包.size());
    if (名 == "有道侣") return z.道侣 ? 1 : 0;
    if (名 == "有父") return z.父亲() ? 1 : 0;
    if (名 == "有母") return z.母亲() ? 1 : 0;
    if (名 == "灵石") return 槽.灵石();
    // Conditions compare the realm's 等级, not its table key.
    if (名 == "境界") return z.境界 ? z.境界->等级 : 0;
    // -1 stands for no place, which keeps it apart from a place with key 0.
    if (名 == "地点") return 槽.地点 ? 槽.地点->索引 : -1;
    return std::nullopt;
}

namespace {

// A column the save carries is read from the slot's copy of its place; a later one from the table's
// row of the same key.
float 机会值(const 年情形& 情, const 机会项& 项) {
    if (项.列.empty()) return 项.数;
    const auto* 列 = 地点机会列(项.列);
    if (!列) throw 规则错误("年事表的机会「" + 项.列 + "」不是地点的概率列");
    // std::get throws when the column is not a float, so 地点机会列 must hand back float columns only.
    const auto 指针 = std::get<float 地点::*>(列->指针);
    if (列->存档) return (*情.槽.地点).*指针;
    const auto it = 情.表格.地点.find(情.槽.地点->索引);
    return it == 情.表格.地点.end() ? 0.0f : (*it->second).*指针;
}

// Returns the text of the first row that happens. Draws made by rows that were passed over stay
// spent, so reordering rows changes the outcome of the same random sequence.
std::string 走年事(const 年情形& 情, bool 只奇遇) {
    const 取值函数 取值 = [&](std::string_view 名) { return 年事值(情.槽, 名); };
    for (const auto& 行 : 情.表格.年事表) {
        const bool 奇遇 = 行.段 == "奇遇";
        if (只奇遇 && !奇遇) continue;
        // Checked on reaching an encounter row, so an adult year decided by an earlier row needs
        // no place.
        if (奇遇 && !情.槽.地点) throw 规则错误("当前存档没有地点");
        if (行.条件 && !行.条件->成立(取值)) continue;
        if (行.机会) {
            const auto& m = *行.机会;
            // The || binds tighter than the ?:, so a chance without 若 takes 是. With "年龄 <= 30 ?
            // 0.2 : 0.05", age 31 gives 0.05, and a draw of 0.05 still passes.
            const float 机会 = 机会值(情, !m.若 || m.若->成立(取值) ? m.是 : m.否);
            if (!情.中(机会)) continue;
        }
        if (行.另需 && !行.另需->成立(取值)) continue;
        // Made afresh for each row, so placeholders from a failed effect cannot reach a later
        // row's text.
        年事所得 得;
        if (!行.效果.empty()) {
            const auto* e = 找效果项(行.效果);
            if (!e) throw 规则错误("年事表「" + 行.名 + "」的效果「" + 行.效果 + "」不存在");
            if (!e->函数(情, 得)) continue;
        }
        // Leaves before the texts and buttons; a battle put in 得 by such a row would be dropped
        // here.
        if (行.接着) continue;
        // An empty variant, or one the row has no text for, falls back to 文字.
        const auto 变体 = 得.变体.empty() ? 行.变体.end() : 行.变体.find(得.变体);
        std::string 文字 = 填写(变体 == 行.变体.end() ? 行.文字 : 变体->second, 得.占位);
        // Set only after the log text is filled: {事} works in 问 and the button templates, not in
        // 文字 itself.
        得.占位["事"] = 文字;
        if (!行.问.empty()) 情.说(填写(行.问, 得.占位));
        bool 应战 = false;
        for (const auto& b : 行.按钮) {
            情.按钮(b.标签, b.种类, 填写(b.答, 得.占位), 填写(b.动态, 得.占位));
            if (b.种类 == 抉择种类::忍 || b.种类 == 抉择种类::战) 情.果.先说 = true;
            应战 = 应战 || b.种类 == 抉择种类::战;
        }
        // With a 战 button the battle waits for that answer; without one it becomes 突袭, which
        // starts with the year.
        if (得.战斗) (应战 ? 情.果.应战 : 情.果.突袭) = std::move(得.战斗);
        return 文字;
    }
    throw 规则错误("年事表没有一行发生（最后一行应当无条件、无机会）");
}

}  // namespace

const std::vector<年事效果说明>& 年事效果表() {
    // Copied once from the effect table on the first call, so a new effect needs its entry there
    // alone.
    static const std::vector<年事效果说明> 表 = [] {
        std::vector<年事效果说明> r;
        for (const auto& e : 效果项表()) r.push_back(e.说明);
        return r;
    }();
    return 表;
}

const 年事效果说明* 找年事效果(std::string_view 名) {
    const auto* e = 找效果项(名);
    return e ? &e->说明 : nullptr;
}

// Must list the same names that 年事值 compares against; a name added to one belongs in the other.
const std::vector<std::string_view>& 年事条件名() {
    static const std::vector<std::string_view> 名{"年龄",   "寿数",   "学习倒计时", "在学",   "活友数",
                                                  "好友数", "亲人数", "宠物数",     "功法数", "有道侣",
                                                  "有父",   "有母",   "灵石",       "境界",   "地点"};
    return 名;
}

// A kind missing from this list cannot be named by the table, so a new enumerator needs an entry
// here.
std::optional<抉择种类> 抉择种类名(std::string_view 名) {
    static const std::vector<std::pair<std::string_view, 抉择种类>> 表{
        {"下一年", 抉择种类::下一年},     {"结束", 抉择种类::结束}, {"广告延寿", 抉择种类::广告延寿},
        {"看货", 抉择种类::看货},         {"忍", 抉择种类::忍},     {"战", 抉择种类::战},
        {"放弃学习", 抉择种类::放弃学习}, {"学习", 抉择种类::学习}, {"拒绝", 抉择种类::拒绝},
        {"同意", 抉择种类::同意},
    };
    for (const auto& [n, k] : 表)
        if (n == 名) return k;
    return std::nullopt;
}

std::string 成年规则(const 年情形& 情) {
    return 走年事(情, false);
}

std::string 奇遇规则(const 年情形& 情) {
    return 走年事(情, true);
}
