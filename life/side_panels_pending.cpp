// Link stand-ins for the side-panel methods of 主页 until panels/*.cpp defines them: each fails as a
// contained error naming the panel. The commit that lands panels/wealth.cpp, characters.cpp,
// shop.cpp and mounts.cpp deletes this file.
#include "life/main_page.hpp"

namespace {
[[noreturn]] void 未就绪(const char* 面板名) { throw 面板错误(std::string("主页：") + 面板名 + "尚未就绪"); }
}  // namespace

void 主页::打开财富面板() { 未就绪("财富面板"); }
void 主页::更新财富列表(int32_t) { 未就绪("财富面板"); }
void 主页::更新装备背包() { 未就绪("财富面板"); }
void 主页::更新消耗背包() { 未就绪("财富面板"); }
void 主页::更新宠物背包() { 未就绪("财富面板"); }
void 主页::更新功法背包() { 未就绪("财富面板"); }
void 主页::更新财富页面物品数量() { 未就绪("财富面板"); }
void 主页::打开角色面板() { 未就绪("角色面板"); }
void 主页::更新角色列表(int32_t) { 未就绪("角色面板"); }
void 主页::创建玩家角色单位(std::shared_ptr<角色>, bool, std::function<void(engine::Node&)>, const std::string&) {
    未就绪("角色面板");
}
void 主页::更新亲人列表() { 未就绪("角色面板"); }
void 主页::更新好友列表() { 未就绪("角色面板"); }
void 主页::更新角色页面物品数量() { 未就绪("角色面板"); }
void 主页::打开商店面板() { 未就绪("商店"); }
void 主页::更新商店列表(int32_t) { 未就绪("商店"); }
void 主页::商店装备列表() { 未就绪("商店"); }
void 主页::商店消耗列表() { 未就绪("商店"); }
void 主页::更新商店页面物品数量() { 未就绪("商店"); }
void 主页::打开坐骑面板() { 未就绪("坐骑面板"); }
void 主页::更新坐骑列表() { 未就绪("坐骑面板"); }
void 主页::解锁坐骑() { 未就绪("坐骑面板"); }
