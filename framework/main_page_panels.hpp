#pragma once
// The main page (life/) and its panels (panels/) meet here without including each other. The side
// panels (wealth, characters, shop, mounts) are nodes of the page, and their operations are the page's
// methods by name (主页::打开财富面板 …): the page hands each call to the panels' code, 侧板代码(), which
// works on the page as a 侧板宿主. The map is a panel of its own, shown by 显示地图. The app wires both
// (app/wiring.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.hpp"
#include "framework/battle_host.hpp"
#include "framework/wire.hpp"
#include "model/item.hpp"
#include "model/mount.hpp"

namespace engine {
class Node;
}
struct 角色;

// The main page as its side panels see it: what they read and write of it, and its refreshers.
class 侧板宿主 : public 战斗发起方 {
  public:
    std::vector<std::shared_ptr<道具>> 商人装备列表;  // the passing merchant's stock
    std::vector<std::shared_ptr<道具>> 商人消耗列表;
    std::string 当前广告解锁名称;  // the mount a running video unlocks
    坐骑状态 当前广告解锁坐骑;

    virtual void 更新灵石() = 0;
    virtual void 更新玩家坐骑() = 0;
    virtual void 更新玩家角色属性() = 0;
    // A line of the feed of related events, then the feed scrolled to it.
    virtual engine::Routine 相关事件(std::string str) = 0;
};

// The side panels' code, one method per operation of the page of the same name.
class 侧板 {
  public:
    virtual ~侧板() = default;

    // wealth "财富"
    virtual void 打开财富面板(侧板宿主& 页) = 0;
    virtual void 更新财富列表(侧板宿主& 页, int32_t v) = 0;
    virtual void 更新装备背包(侧板宿主& 页) = 0;
    virtual void 更新消耗背包(侧板宿主& 页) = 0;
    virtual void 更新宠物背包(侧板宿主& 页) = 0;
    virtual void 更新功法背包(侧板宿主& 页) = 0;
    virtual void 更新财富页面物品数量(侧板宿主& 页) = 0;

    // characters "角色"
    virtual void 打开角色面板(侧板宿主& 页) = 0;
    virtual void 更新角色列表(侧板宿主& 页, int32_t v) = 0;
    virtual void 创建玩家角色单位(侧板宿主& 页, std::shared_ptr<角色> r, bool b,
                                  std::function<void(engine::Node&)> 处理, const std::string& str) = 0;
    virtual void 更新亲人列表(侧板宿主& 页) = 0;
    virtual void 更新好友列表(侧板宿主& 页) = 0;
    virtual void 更新角色页面物品数量(侧板宿主& 页) = 0;

    // shop "商店"
    virtual void 打开商店面板(侧板宿主& 页) = 0;
    virtual void 更新商店列表(侧板宿主& 页, int32_t v) = 0;
    virtual void 商店装备列表(侧板宿主& 页) = 0;
    virtual void 商店消耗列表(侧板宿主& 页) = 0;
    virtual void 更新商店页面物品数量(侧板宿主& 页) = 0;

    // mounts "坐骑面板"
    virtual void 打开坐骑面板(侧板宿主& 页) = 0;
    virtual void 更新坐骑列表(侧板宿主& 页) = 0;
    virtual void 解锁坐骑(侧板宿主& 页) = 0;
};

// The side panels' code (panels/side_panels.hpp).
inline 接线<侧板&()> 侧板代码{"侧板代码"};

// Shows the map on layer 2 unless one is shown or on its way (panels/map.hpp, 地图::显示).
inline 接线<void()> 显示地图{"显示地图"};
