// The year step: ageing, breakthroughs, healing and the retirement of companions, and the notices
// of those who fell in battle or died of old age.
#include <algorithm>

#include "framework/vibration.hpp"
#include "framework/registry.hpp"
#include "framework/sound.hpp"
#include "engine/button.hpp"
#include "life/main_page.hpp"
#include "life/texts.hpp"
#include <fmt/format.h>
#include "model/ageing.hpp"
#include "model/random.hpp"
#include "model/records.hpp"

using namespace fmt::literals;

namespace {

constexpr auto 复活广告 = 广告种类::同伴复活;
constexpr auto 延寿广告 = 广告种类::同伴延寿;

}  // namespace

void 主页::进行下一年() {
    发声(声响::一年);
    auto& z = 主角();
    下一年(z);
    z.恢复血灵();
    更新玩家角色属性();

    // Friends and relatives are walked from the back so removals leave the indices still to come.
    auto& 好友 = z.好友列表;
    for (std::size_t i = 好友.size(); i-- > 0;) {
        auto f = 好友[i];
        下一年(*f);
        switch (看寿数(*f)) {
            case 寿数::在世:
                f->恢复血灵();
                break;
            case 寿数::刚过:
                start_routine(有人寿终(f));
                break;
            case 寿数::久过:
                好友.erase(好友.begin() + static_cast<std::ptrdiff_t>(i));
                break;
        }
    }
    auto& 亲人 = z.亲人列表;
    for (std::size_t i = 亲人.size(); i-- > 0;) {
        auto r = 亲人[i];
        下一年(*r);
        // Relatives heal here and again below when alive: twice a year, as they always have.
        r->恢复血灵();
        switch (看寿数(*r)) {
            case 寿数::在世:
                r->恢复血灵();
                break;
            case 寿数::刚过:
                start_routine(有人寿终(r));
                break;
            case 寿数::久过:
                亲人.erase(亲人.begin() + static_cast<std::ptrdiff_t>(i));
                break;
        }
    }
    if (auto p = z.道侣) {
        下一年(*p);
        switch (看寿数(*p)) {
            case 寿数::在世:
                p->恢复血灵();
                break;
            case 寿数::刚过:
                start_routine(有人寿终(p));
                break;
            case 寿数::久过:
                z.道侣 = nullptr;
                break;
        }
    }
    收回错过的机会();
    判断主角年龄是否可点地图();
    start_routine(更新日志(z._年龄));
}

void 主页::下一年(角色& j) {
    const 长岁结果 果 = 长一岁(资源脚本::单例(), j, random_source());
    if (!果.突破) return;
    if (&j == &主角()) {
        发声(声响::突破);
        震动(震感::突破);
        来到(场合::突破);
    }
    start_routine(相关事件(*果.突破));
    if (果.飞升) 节点("飞升面板").set_active(true);
    更新玩家角色属性();
}

void 主页::阵亡(std::shared_ptr<角色> j) {
    start_routine(有人阵亡(std::move(j)));
}

engine::Routine 主页::有人阵亡(std::shared_ptr<角色> j) {
    return 阵亡通知(j, fmt::format(主页文字::同伴阵亡, "name"_a = j->名称, "relation"_a = j->关系2名称()),
                    复活广告);
}

engine::Routine 主页::有人寿终(std::shared_ptr<角色> j) {
    return 阵亡通知(j, fmt::format(主页文字::同伴寿终, "name"_a = j->名称, "relation"_a = j->关系2名称()),
                    延寿广告);
}

engine::Routine 主页::阵亡通知(std::shared_ptr<角色> j, std::string 文字, 广告种类 广告类型) {
    创建文本(
        [this, j, 文字](engine::Node& 行) {
            行.get<engine::Text>()->plain(文字);
            行.at("复活按钮").set_active(true);
            复活机会_.emplace_back(行.at("复活按钮"), j);
        },
        [this, j, 广告类型](engine::Node& 行) {
            engine::Ref<engine::Node> 按钮 = 行.at("复活按钮");
            // Gone since (old age, cut ties, a discarded pet): no video for nobody.
            if (!在身边(j)) {
                收回错过的机会();
                return;
            }
            请求广告(广告类型, [this, j, 按钮] {
                广告奖励角色 = j;
                广告奖励按钮 = 按钮;
            });
        });
    co_await engine::next_frame();
    滚到底("相关");
}

bool 主页::在身边(const std::shared_ptr<角色>& j) const {
    if (!j) return false;
    const auto& z = 主角();
    auto 含 = [&](const std::vector<std::shared_ptr<角色>>& 列) {
        return std::find(列.begin(), 列.end(), j) != 列.end();
    };
    return z.道侣 == j || 含(z.亲人列表) || 含(z.好友列表) || 含(z.宠物列表);
}

int 主页::复活机会数() {
    // A paid or withdrawn offer never returns: it is dropped here.
    std::erase_if(复活机会_, [](const std::pair<engine::Ref<engine::Node>, std::shared_ptr<角色>>& 机会) {
        const engine::Node* 按钮 = 机会.first.get();
        if (!按钮 || !按钮->active_self()) return true;
        const auto* 钮 = 按钮->get<engine::Button>();
        return !钮 || !钮->interactable();
    });
    int n = 0;
    for (const auto& [按钮, j] : 复活机会_)
        if (!按钮->parent()->destroy_pending() && 按钮->active_in_hierarchy()) ++n;
    return n;
}

void 主页::收回错过的机会() {
    std::erase_if(复活机会_, [this](const std::pair<engine::Ref<engine::Node>, std::shared_ptr<角色>>& 机会) {
        const auto& [按钮, j] = 机会;
        if (!按钮 || !按钮->active_self()) return true;  // the line is gone, or the reward was paid
        if (在身边(j)) return false;
        if (auto* 钮 = 按钮->get<engine::Button>()) 钮->interactable(false);
        return true;
    });
}
