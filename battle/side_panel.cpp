// The side panel of a battle: the units of a team, and the consumables the protagonist can use.
#include <algorithm>

#include "battle/texts.hpp"

#include "battle/battle.hpp"
#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"
#include "framework/entries.hpp"
#include "model/item_texts.hpp"

// Both openers refill the same node list: they clear it, set the title, add rows and then show the
// panel, so the last one run owns its content. Pressing a consumable's use button stores the item
// and choice 3, takes one from the bag, hides the panel and starts a turn. 格子昏暗 is separate:
// dragging uses it to tint the own cells.
void 战斗::初始化详情面板(int32_t v) {
    engine::Node& 列表 = 节点("队伍详情列表");
    方法->清理(列表, 0);
    必取UI<engine::Text>("标题文本").text(std::string(v == 1 ? 战斗文本::我方单位 : 战斗文本::敌方单位));
    for (const auto& q : 队伍[static_cast<size_t>(v)]) {
        if (!q) continue;
        auto 行 = 新建角色条目(列表);
        // Names may be typed by the player: shown as typed, never read as tags.
        行.介绍.plain(战斗卡片(*q));
        行.按钮.node().set_active(false);
    }
    节点("队伍面板").set_active(true);
}

void 战斗::初始化消耗面板() {
    engine::Node& 列表 = 节点("队伍详情列表");
    方法->清理(列表, 0);
    必取UI<engine::Text>("标题文本").text(std::string(战斗文本::财富));
    engine::Ref<战斗> 本(*this);
    for (const auto& d : 主角()->消耗背包) {
        if (!d || !战局::是战斗消耗(*d)) continue;
        auto 行 = 新建物品条目(列表);
        行.介绍.plain(消耗介绍(*d));
        行.丢弃文本.text(std::string(战斗文本::丢弃));
        行.丢弃.interactable(false);
        行.使用.on_press([本, d] {
            // Checked at the press, because a turn may have started since the row was built.
            if (!本 || 本->战斗开始 || 本->已结束()) return;
            本->使用道具 = d;
            本->玩家选择 = 3;
            auto& 包 = 本->主角()->消耗背包;
            if (d->数量 == 1)
                std::erase(包, d);
            else
                d->数量 -= 1;
            本->节点("队伍面板").set_active(false);
            本->回合开始();
        });
    }
    节点("队伍面板").set_active(true);
}

void 战斗::格子昏暗(float f) {
    // Black with f as its opacity: 0.5 gives 127.5 + 0.5, so alpha 128, and 0 clears the tint.
    for (auto& [索引, 格] : 格子[1])
        if (格)
            if (auto* 图 = 格->get<engine::Image>())
                图->color({0, 0, 0, static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f)});
}
