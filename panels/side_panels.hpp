#pragma once
// The four side panels of the main page (wealth.cpp, characters.cpp, shop.cpp, mounts.cpp): their code,
// which the page calls by its methods of the same names (framework/main_page_panels.hpp), and what
// they share: where an open panel sits, the tab strip, and taking a record out of one of the
// protagonist's lists.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "framework/entries.hpp"
#include "framework/main_page_panels.hpp"

class 面板;
namespace engine {
class Node;
}
struct 角色;
struct 道具;
struct 玩家;

class 主页侧板 final : public 侧板 {
  public:
    void 打开财富面板(侧板宿主& 页) override;
    void 更新财富列表(侧板宿主& 页, int32_t v) override;
    void 更新装备背包(侧板宿主& 页) override;
    void 更新消耗背包(侧板宿主& 页) override;
    void 更新宠物背包(侧板宿主& 页) override;
    void 更新功法背包(侧板宿主& 页) override;
    void 更新财富页面物品数量(侧板宿主& 页) override;

    void 打开角色面板(侧板宿主& 页) override;
    void 更新角色列表(侧板宿主& 页, int32_t v) override;
    void 创建玩家角色单位(侧板宿主& 页, std::shared_ptr<角色> r, bool b,
                          std::function<void(engine::Node&)> 处理, const std::string& str) override;
    void 更新亲人列表(侧板宿主& 页) override;
    void 更新好友列表(侧板宿主& 页) override;
    void 更新角色页面物品数量(侧板宿主& 页) override;

    void 打开商店面板(侧板宿主& 页) override;
    void 更新商店列表(侧板宿主& 页, int32_t v) override;
    void 商店装备列表(侧板宿主& 页) override;
    void 商店消耗列表(侧板宿主& 页) override;
    void 更新商店页面物品数量(侧板宿主& 页) override;

    void 打开坐骑面板(侧板宿主& 页) override;
    void 更新坐骑列表(侧板宿主& 页) override;
    void 解锁坐骑(侧板宿主& 页) override;
};

// The one instance, for the whole run (what the app wires as 侧板代码).
侧板& 主页侧板代码();

// Closed panels wait off the left edge at (−1080, 0) (the main page's click routing moves them there).
inline constexpr engine::Vec2 侧板打开位置{0, 80};

// The first two steps of showing a tab: of the tabs 前缀 + "1" … 前缀 + n every button is pressable
// except the open tab's (打开 counts from 0), which is drawn as the selected one, and the list is
// emptied for the tab's entries. A node named after the list + "暂无" beside it is shown while the
// list stays empty.
void 翻到页签(const 面板& 页, const std::string& 前缀, int32_t 个数, int32_t 打开, engine::Node& 列表);

// Declares the side panels' nodes in 面板/主页 for the template check.
void 声明侧板模板名称();

// The current slot and its protagonist (规则错误 when there is none).
玩家& 当前玩家();
角色& 当前主角();

// Removes the first entry that is this very record; false when it is no longer there.
template <class T>
bool 移除记录(std::vector<std::shared_ptr<T>>& 列表, const std::shared_ptr<T>& 记录) {
    auto it = std::find(列表.begin(), 列表.end(), 记录);
    if (it == 列表.end()) return false;
    列表.erase(it);
    return true;
}

template <class T>
bool 含有记录(const std::vector<std::shared_ptr<T>>& 列表, const std::shared_ptr<T>& 记录) {
    return std::find(列表.begin(), 列表.end(), 记录) != 列表.end();
}

// One unit of a stack leaves its list: the last one takes its entry with it, otherwise the entry's
// description shows the new count.
void 减少一件(std::vector<std::shared_ptr<道具>>& 列表, const std::shared_ptr<道具>& 物,
              const 物品条目& 条目);
