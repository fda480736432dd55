// What the year's events do: the gain sequences, the choice buttons and their actions, the
// merchant's stock, and the main page's side of a battle's end.
#include <fmt/format.h>

#include <algorithm>

#include "data/item_filters.hpp"
#include "framework/registry.hpp"
#include "framework/method_script.hpp"
#include "life/main_page.hpp"
#include "life/year_event.hpp"
#include "model/random_helpers.hpp"
#include "model/records.hpp"

namespace {

constexpr auto 复活广告 = 广告种类::复活;

std::string 品级(const 道具& d) { return d.种类索引 == 4 ? d.功法品质 : d.道具品质; }

}  // namespace

// --- gain sequences --------------------------------------------------------------------------------

engine::Routine 主页::结识(std::shared_ptr<角色> js) {
    auto& z = 主角();
    if (js->关系1 == 1) z.亲人列表.push_back(js);
    if (js->关系1 == 2) z.好友列表.push_back(js);
    相关行("结识了" + js->名称 + "(" + js->关系2名称() + ")");
    co_await engine::next_frame();
    滚到底("相关");
}

engine::Routine 主页::获得道具(std::shared_ptr<道具> dj, int32_t v) {
    auto& z = 主角();
    switch (dj->种类索引) {
        case 4: z.功法背包.push_back(方法脚本::深拷贝(*dj)); break;
        case 2: {
            auto 同 = std::find_if(z.消耗背包.begin(), z.消耗背包.end(), [&](const auto& 有) {
                return 有->名称 == dj->名称 && 有->道具品质 == dj->道具品质;
            });
            if (同 != z.消耗背包.end()) {
                (*同)->数量 += v;
            } else {
                auto 份 = 方法脚本::深拷贝(*dj);
                份->数量 = v;
                z.消耗背包.push_back(份);
            }
            break;
        }
        case 1: z.装备背包.push_back(方法脚本::深拷贝(*dj)); break;
        default: break;
    }
    if (dj->种类索引 == 4)
        相关行("获得" + dj->名称 + "(" + dj->功法品质 + ")");
    else if (v >= 2)
        相关行(fmt::format("获得{0}({1}) * {2}", dj->名称, dj->道具品质, v));
    else
        相关行("获得" + dj->名称 + "(" + dj->道具品质 + ")");
    co_await engine::next_frame();
    滚到底("相关");
}

engine::Routine 主页::获得宠物(std::shared_ptr<角色> js) {
    主角().宠物列表.push_back(js);
    相关行("获得一只宠物" + js->名称 + "(" + js->境界->名称 + ")");
    co_await engine::next_frame();
    滚到底("相关");
}

engine::Routine 主页::获得灵石(int64_t 数量) {
    auto 槽 = 资源脚本::单例().玩家();
    槽->得灵石(数量);
    相关行(fmt::format("获得{0}灵石", 数量));
    co_await engine::next_frame();
    滚到底("相关");
}

// --- choices ---------------------------------------------------------------------------------------

void 主页::回应(const 年事& 事, const std::string& 文字, bool 先说) {
    if (先说) start_routine(相关事件(文字));
    追加(事.日志, "," + 文字);
    if (!先说) start_routine(相关事件(文字));
}

void 主页::忍或战(std::shared_ptr<年事> 事, std::string 忍, std::string 忍文字, std::string 战, std::string 战文字,
                  bool 先说, int32_t 种类, std::shared_ptr<道具> 奖品) {
    创建操作按钮(忍, [this, 事, 忍文字, 先说] {
        回应(*事, 忍文字, 先说);
        进行下一年();
    });
    创建操作按钮(战, [this, 事, 战文字, 先说, 种类, 奖品] {
        // The answer is given: a second press before the battle arrives, or after a flee, must not
        // append it again; the battle's end brings the next buttons.
        清空操作按钮();
        回应(*事, 战文字, 先说);
        进入战斗(事->人物, 种类, 奖品);
    });
}

void 主页::学习抉择(std::shared_ptr<年事> 事) {
    创建操作按钮("放弃", [this, 事] {
        const auto& d = *事->物品;
        if (事->日志)
            事->日志->plain(fmt::format("{0}岁：{1}", 事->年龄,
                                        fmt::format("有一个花费{0}年学习功法{1}（{2}）的机会,你放弃了", d.学习时间, d.名称,
                                                    d.功法品质)));
        进行下一年();
    });
    创建操作按钮("学习", [this, 事] {
        const auto& d = *事->物品;
        auto& z = 主角();
        z.正在学习功法 = 事->物品;
        z.学习功法倒计时 = d.学习时间;
        if (事->日志)
            事->日志->plain(fmt::format("{0}岁：你决定花费{1}年时间,学习{2}({3})", 事->年龄, d.学习时间, d.名称, d.功法品质));
        进行下一年();
    });
}

void 主页::求婚抉择(std::shared_ptr<年事> 事) {
    创建操作按钮("拒绝", [this, 事] {
        追加(事->日志, "你选择了拒绝");
        start_routine(相关事件(事->求婚者->名称 + "向你求婚,你拒绝了"));
        进行下一年();
    });
    创建操作按钮("同意", [this, 事] {
        结婚(*事);
        进行下一年();
    });
}

void 主页::结婚(const 年事& 事) {
    auto& z = 主角();
    const auto& p = 事.求婚者;
    const std::string 称 = p->名称 + "(" + p->性别名称() + ")(" + p->境界->名称 + ")";
    start_routine(相关事件(称 + "向你求婚,你同意了"));
    // The partner may have left during the year (divorce from the character panel).
    if (事.有道侣表白 && z.道侣) {
        追加(事.日志, "你同意了并且与爱人离婚");
        z.好友列表.push_back(z.道侣);
        start_routine(相关事件(z.道侣->名称 + "与你断绝关系"));
    } else {
        追加(事.日志, "你同意了");
    }
    z.道侣 = p;
    std::erase(z.好友列表, p);
    if (p->性别 == 1)
        p->关系2 = 5;
    else if (p->性别 == 2)
        p->关系2 = 4;
    else if (z.性别 == 1)
        p->关系2 = 4;
    else if (z.性别 == 2)
        p->关系2 = 5;
    else
        p->关系2 = 随机数(4, 5);
    start_routine(相关事件("你与" + 称 + "喜结连理"));
}

void 主页::进货() {
    商人装备列表.clear();
    商人消耗列表.clear();
    const auto& 点 = *资源脚本::单例().玩家()->地点;
    const int32_t 价值1 = 点.价值1();
    const int32_t 价值2 = 点.价值2();
    auto 货池 = [&](const char* 种类) {
        std::vector<std::shared_ptr<道具>> 池;
        for (const auto& d : 资源脚本::单例().道具)
            if (d && 道具筛选::商人货物(*d, 价值1, 价值2, 种类)) 池.push_back(d);
        return 池;
    };
    // An empty pool gives an empty stock (no draws).
    auto 抽 = [](const std::vector<std::shared_ptr<道具>>& 池) {
        return 方法脚本::深拷贝(*池[static_cast<std::size_t>(随机数(0, static_cast<int32_t>(池.size()) - 1))]);
    };
    if (const auto 装备 = 货池("装备"); !装备.empty())
        for (int i = 0; i < 5; ++i) 商人装备列表.push_back(抽(装备));
    if (const auto 消耗 = 货池("消耗"); !消耗.empty())
        for (int i = 0; i < 5; ++i) {
            auto 份 = 抽(消耗);
            份->数量 = 随机数(10, 50);
            商人消耗列表.push_back(份);
        }
    打开商店面板();
}

// --- after a battle --------------------------------------------------------------------------------

void 主页::战斗奖励(int32_t v, std::shared_ptr<道具> dj) {
    if (!dj) return;
    auto& z = 主角();
    switch (dj->种类索引) {
        case 4: z.功法背包.push_back(方法脚本::深拷贝(*dj)); break;
        case 2: {
            auto 同 = std::find(z.消耗背包.begin(), z.消耗背包.end(), dj);
            if (同 != z.消耗背包.end()) {
                (*同)->数量 += 1;
            } else {
                auto 份 = 方法脚本::深拷贝(*dj);
                份->数量 = 1;
                z.消耗背包.push_back(份);
            }
            break;
        }
        case 1: z.装备背包.push_back(方法脚本::深拷贝(*dj)); break;
        default: break;
    }
    start_routine(相关事件(fmt::format("战斗胜利,获得灵石{0}", v) + ",获得" + dj->名称 + "(" + 品级(*dj) + ")"));
}

void 主页::反抗结果(int32_t v) {
    清空操作按钮();
    if (v == 1) {
        追加(当前日志文本, ",你赢了");
        下一年按钮();
        return;
    }
    追加(当前日志文本, ",你输了");
    start_routine(相关事件("你阵亡了"));
    创建操作按钮("结束吧", [this] { 点击("0"); });
    创建操作按钮("广告复活", [this] { 请求广告(复活广告); });
}

void 主页::逃跑成功() {
    // An ambush or a beast attack made no buttons, and a choice's were cleared when it was made.
    清空操作按钮();
    下一年按钮();
    更新玩家角色属性();
}
