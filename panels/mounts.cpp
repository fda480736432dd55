// The mounts panel "坐骑面板": every mount of the table, bought for stones, unlocked by a rewarded
// video, or ridden.
#include "framework/ad_player.hpp"

#include "panels/texts.hpp"
#include "framework/registry.hpp"
#include "framework/method_script.hpp"
#include "model/records.hpp"
#include "framework/entries.hpp"
#include "model/item_texts.hpp"
#include "panels/side_panels.hpp"

void 主页侧板::打开坐骑面板(侧板宿主& 页) {
    页.节点("坐骑面板").anchored_position(侧板打开位置);
    更新坐骑列表(页);
}

void 主页侧板::更新坐骑列表(侧板宿主& 宿主) {
    宿主.方法->清理(宿主.节点("坐骑列表"), 0);  // redrawn after every press: keep the scroll where it is
    auto& 槽 = 当前玩家();
    engine::Ref<侧板宿主> 页(宿主);
    for (const auto& [名称, 状态] : 槽.坐骑列表) {
        物品条目 条目 = 新建物品条目(宿主.节点("坐骑列表"), 名称);
        条目.介绍.plain(坐骑介绍(名称, 状态.价格, 状态.逃跑概率));
        条目.丢弃.node().set_active(false);
        const bool 骑着 = 名称 == 槽.坐骑.first;
        if (状态.已解锁) {
            条目.使用文本.plain(std::string(骑着 ? 面板文本::已装备 : 面板文本::装备));
            条目.使用.key("e");
            条目.使用.interactable(!骑着);
            if (骑着)
                条目.使用文本.color(engine::look::accent);  // the ridden one stands out among the greyed
        } else if (状态.价格 == -1) {
            条目.使用文本.plain(std::string(面板文本::广告解锁));
            条目.使用.key("v");
        } else {
            条目.使用文本.plain(std::string(面板文本::购买));
            条目.使用.key("b");
            条目.使用.interactable(槽.灵石() >= 状态.价格);
        }
        // The press acts on the state the entry was drawn with; the redraw refreshes every entry.
        条目.使用.on_press([this, 页, 名称 = 名称, 状态 = 状态] {
            if (!页) return;
            auto& 槽 = 当前玩家();
            if (状态.已解锁) {
                槽.坐骑 = {名称, 状态.逃跑概率};
                页->更新玩家坐骑();
            } else if (状态.价格 >= 0) {
                if (槽.灵石() >= 状态.价格) {  // stones spent elsewhere since the draw buy nothing
                    槽.灵石(槽.灵石() - 状态.价格);
                    槽.坐骑列表[名称] = {true, 状态.价格, 状态.逃跑概率};
                    页->更新灵石();
                }
            } else {
                auto* 广告 = 资源脚本::单例().gg.get();
                if (!广告) throw 面板错误("主页：没有广告组件，无法解锁坐骑「" + 名称 + "」");
                // A video already loading keeps its own reward: the glue drops this request.
                if (!广告->加载广告中) {
                    页->当前广告解锁名称 = 名称;
                    页->当前广告解锁坐骑 = {true, -1, 状态.逃跑概率};
                }
                广告->播放广告(广告种类::解锁坐骑);
            }
            更新坐骑列表(*页);
        });
    }
}

void 主页侧板::解锁坐骑(侧板宿主& 页) {
    // A reward with no mount asked for (none pressed on this page) unlocks nothing.
    if (页.当前广告解锁名称.empty()) return;
    当前玩家().坐骑列表[页.当前广告解锁名称] = 页.当前广告解锁坐骑;
    更新坐骑列表(页);
}
