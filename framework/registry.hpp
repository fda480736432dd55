#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "framework/singleton.hpp"
#include "model/ordered_dict.hpp"
#include "model/records.hpp"
#include "model/tables.hpp"

namespace engine {
class Node;
}
class 面板;
class 广告播放器;

// 资源脚本: the resource registry: the tables and the save root (游戏表格, filled once by 初始化资源,
// enumerated in table order), handed to the rules as a plain 游戏表格, and the UI state beside them.
// Tests install their own with 单例替换<资源脚本>.
class 资源脚本 : public 普通单例<资源脚本>, public 游戏表格 {
  public:
    engine::Ref<广告播放器> gg;                         // the rewarded-video glue, set at start-up
    有序字典<std::string, engine::Ref<面板>> 面板字典;  // shown panels by their node's name
    有序字典<int32_t, engine::Ref<engine::Node>> 层级;  // display layers 0 (bottom) to 3 (top)
};

// Loads the five tables in the order 修炼阶段, 地点, 道具, 发言, 坐骑 into the registry and checks them
// (data/table_loading.hpp, data/validator.hpp).
void 初始化资源();
