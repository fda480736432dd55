// The character panel "角色": the protagonist, relatives, friends and the partner as cards; ties can
// be cut and the partner divorced.
#include <fmt/format.h>

#include "panels/texts.hpp"

#include "framework/confirm.hpp"
#include "framework/method_script.hpp"
#include "model/records.hpp"
#include "framework/entries.hpp"
#include "framework/year_victories.hpp"
#include "model/item_texts.hpp"
#include "panels/side_panels.hpp"

using namespace fmt::literals;

namespace {

// "绝交": the person leaves the list (the yearly advance no longer ages them) and the card goes.
std::function<void(engine::Node&)> 绝交(主页侧板& 代码, engine::Ref<侧板宿主> 页,
                                        std::vector<std::shared_ptr<角色>> 角色::*列表,
                                        std::shared_ptr<角色> 人) {
    // The callback runs long after this call, so the host is held as a Ref and tested at the
    // press, while 人 is a shared_ptr copy that keeps the person alive. 代码 is a plain reference and
    // has to outlive the card.
    return [&代码, 页, 列表, 人](engine::Node& 卡) {
        // The protagonist is looked up at the press, and a person no longer on the list ends it
        // here: nothing is counted and the card stays.
        if (!页 || !移除记录(当前主角().*列表, 人)) return;
        本年记(页->node()).绝交 += 1;
        代码.更新角色页面物品数量(*页);
        卡.destroy();
    };
}

// No one cut off or divorced is found again: the press asks first, naming who.
std::function<void(engine::Node&)> 问过再(std::function<void(engine::Node&)> 动作, std::string 后果) {
    return [动作 = std::move(动作), 后果 = std::move(后果)](engine::Node& 卡) {
        // The answer may come after the card has gone, so the card is held as a Ref and the action
        // is dropped if it is dead by then.
        engine::Ref<engine::Node> 这张(卡);
        请确认(后果, [动作, 这张] {
            if (这张) 动作(*这张);
        });
    };
}

}  // namespace

void 主页侧板::打开角色面板(侧板宿主& 页) {
    页.节点("角色").anchored_position(侧板打开位置);
    更新角色页面物品数量(页);
    更新角色列表(页, 0);
}

// 0 is the protagonist, 1 the relatives, 2 the friends, 3 the partner; another value still reaches
// 翻到页签 but adds no card.
void 主页侧板::更新角色列表(侧板宿主& 宿主, int32_t v) {
    翻到页签(宿主, "角色_", 4, v, 宿主.节点("角色列表"));
    auto& 主 = 当前主角();
    switch (v) {
        case 0:
            创建玩家角色单位(宿主, 当前玩家().角色, false, nullptr, "");
            break;
        case 1:
            更新亲人列表(宿主);
            break;
        case 2:
            更新好友列表(宿主);
            break;
        case 3: {
            if (!主.道侣) break;
            engine::Ref<侧板宿主> 页(宿主);
            auto 离 = [this, 页](engine::Node& 卡) {
                auto& 主 = 当前主角();
                // Tested again because the check above dates from when the card was built: once
                // the partner is cleared, a second confirmation counts no second divorce.
                if (!页 || !主.道侣) return;
                // Cleared before the tab texts are rewritten, since the partner count comes from
                // this pointer.
                主.道侣 = nullptr;
                本年记(页->node()).离婚 += 1;
                更新角色页面物品数量(*页);
                卡.destroy();
            };
            创建玩家角色单位(宿主, 主.道侣, true,
                             问过再(std::move(离), fmt::format(面板文本::离婚之问, "name"_a = 主.道侣->名称)),
                             std::string(面板文本::离婚));
            break;
        }
        default:
            break;
    }
}

// b shows or hides the card's button and str is its label; with an empty 处理 the button gets no
// press handler. r must not be null.
void 主页侧板::创建玩家角色单位(侧板宿主& 页, std::shared_ptr<角色> r, bool b,
                                std::function<void(engine::Node&)> 处理, const std::string& str) {
    角色条目 条目 = 新建角色条目(页.节点("角色列表"), r->名称);
    条目.介绍.plain(角色面板卡片(*r));
    // The card's numbers alone do not say that someone is gone.
    if (engine::Node* 状态 = 条目.节点.find("状态"))
        if (auto* 字 = 状态->get<engine::Text>(); 字 && (r->寿命嘎() || r->血量() == 0)) {
            // Being out of lifespan wins over having no blood left: someone with both reads 已故,
            // not 阵亡.
            字->plain(std::string(r->寿命嘎() ? 面板文本::已故 : 面板文本::阵亡));
            状态->set_active(true);
        }
    条目.按钮.node().set_active(b);
    条目.按钮文本.plain(str);
    if (处理) {
        engine::Ref<engine::Node> 卡(条目.节点);
        条目.按钮.on_press([卡, 处理 = std::move(处理)] {
            if (卡) 处理(*卡);
        });
    }
}

void 主页侧板::更新亲人列表(侧板宿主& 页) {
    for (const auto& 人 : 当前主角().亲人列表)
        创建玩家角色单位(页, 人, true,
                         问过再(绝交(*this, 页, &角色::亲人列表, 人),
                                fmt::format(面板文本::与亲人绝交之问, "name"_a = 人->名称)),
                         std::string(面板文本::绝交));
}

void 主页侧板::更新好友列表(侧板宿主& 页) {
    for (const auto& 人 : 当前主角().好友列表)
        创建玩家角色单位(页, 人, true,
                         问过再(绝交(*this, 页, &角色::好友列表, 人),
                                fmt::format(面板文本::与好友绝交之问, "name"_a = 人->名称)),
                         std::string(面板文本::绝交));
}

// The counts are read from the lists at each call and not kept up to date by themselves, so
// whatever changes a tie has to call this afterwards.
void 主页侧板::更新角色页面物品数量(侧板宿主& 页) {
    const 角色& 主 = 当前主角();
    页.必取UI<engine::Text>("玩家文本").plain(std::string(面板文本::玩家页签));
    页.必取UI<engine::Text>("亲人文本")
        .plain(fmt::format(面板文本::亲人页签, "count"_a = 主.亲人列表.size()));
    页.必取UI<engine::Text>("好友文本")
        .plain(fmt::format(面板文本::好友页签, "count"_a = 主.好友列表.size()));
    页.必取UI<engine::Text>("夫妻文本").plain(fmt::format(面板文本::夫妻页签, "count"_a = 主.道侣 ? 1 : 0));
}
