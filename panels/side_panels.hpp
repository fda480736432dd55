#pragma once
// What the four side panels of the main page share: where an open panel sits, the tab strip, and
// taking a record out of one of the protagonist's lists.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "framework/entries.hpp"

class 面板;
namespace engine {
class Node;
}
struct 角色;
struct 道具;
struct 玩家;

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
