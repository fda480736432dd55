#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "framework/singleton.hpp"
#include "model/ordered_dict.hpp"
#include "model/records.hpp"

namespace engine {
class Node;
}
class 面板;
class 广告脚本;

// 资源脚本: the resource registry. Tables are filled once by 初始化资源 and enumerate in table order.
// Tests install their own with 单例替换<资源脚本>.
class 资源脚本 : public 普通单例<资源脚本> {
public:
    engine::Ref<广告脚本> gg;  // the rewarded-video glue, set at start-up
    std::shared_ptr<存档数据> 存档;
    有序字典<std::string, engine::Ref<面板>> 面板字典;  // shown panels by their node's name
    有序字典<int32_t, engine::Ref<engine::Node>> 层级;    // display layers 0 (bottom) to 3 (top)
    有序字典<int32_t, std::shared_ptr<::地点>> 地点;
    有序字典<int32_t, std::shared_ptr<::境界生成规则>> 境界生成规则;
    有序字典<std::string, std::vector<std::string>> 发言;
    std::vector<std::shared_ptr<::道具>> 道具;
    std::vector<坐骑行> 坐骑列表;

    // The current slot: 存档.存档数组[存档.当前存档索引]. Throws 规则错误 when there is no save root,
    // no slot is chosen, the index is outside the slots or the slot is empty.
    std::shared_ptr<::玩家> 玩家() const;
};

// Loads the five tables in the order 修炼阶段, 地点, 道具, 发言, 坐骑 (data/table_loading.cpp).
void 初始化资源();
