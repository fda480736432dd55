// The side panels are the page's nodes and their operations the page's methods; the work is the
// panels' code (panels/side_panels.hpp), reached through framework/main_page_panels.hpp.
#include "framework/main_page_panels.hpp"
#include "life/main_page.hpp"

// The call hands over the page itself as *this, so the panel code acts on this very page. 侧板代码()
// is asked again at every call and its result is not stored here.
void 主页::打开财富面板() {
    侧板代码().打开财富面板(*this);
}
// v is forwarded as it came, with no range check on this side.
void 主页::更新财富列表(int32_t v) {
    侧板代码().更新财富列表(*this, v);
}
void 主页::更新装备背包() {
    侧板代码().更新装备背包(*this);
}
void 主页::更新消耗背包() {
    侧板代码().更新消耗背包(*this);
}
void 主页::更新宠物背包() {
    侧板代码().更新宠物背包(*this);
}
void 主页::更新功法背包() {
    侧板代码().更新功法背包(*this);
}
void 主页::更新财富页面物品数量() {
    侧板代码().更新财富页面物品数量(*this);
}

void 主页::打开角色面板() {
    侧板代码().打开角色面板(*this);
}
void 主页::更新角色列表(int32_t v) {
    侧板代码().更新角色列表(*this, v);
}
// r and 处理 arrive by value and are moved onward, so nothing added after this call may read them; b
// and str pass through unchanged.
void 主页::创建玩家角色单位(std::shared_ptr<角色> r, bool b, std::function<void(engine::Node&)> 处理,
                            const std::string& str) {
    侧板代码().创建玩家角色单位(*this, std::move(r), b, std::move(处理), str);
}
void 主页::更新亲人列表() {
    侧板代码().更新亲人列表(*this);
}
void 主页::更新好友列表() {
    侧板代码().更新好友列表(*this);
}
void 主页::更新角色页面物品数量() {
    侧板代码().更新角色页面物品数量(*this);
}

void 主页::打开商店面板() {
    侧板代码().打开商店面板(*this);
}
void 主页::更新商店列表(int32_t v) {
    侧板代码().更新商店列表(*this, v);
}
void 主页::商店装备列表() {
    侧板代码().商店装备列表(*this);
}
void 主页::商店消耗列表() {
    侧板代码().商店消耗列表(*this);
}
void 主页::更新商店页面物品数量() {
    侧板代码().更新商店页面物品数量(*this);
}

void 主页::打开坐骑面板() {
    侧板代码().打开坐骑面板(*this);
}
void 主页::更新坐骑列表() {
    侧板代码().更新坐骑列表(*this);
}
void 主页::解锁坐骑() {
    侧板代码().解锁坐骑(*this);
}
