#pragma once
// Failed saves, told to the player. The save writer keeps playing through a failure (a full disk, a
// folder that can't be written) and keeps its reason; these show it:
//   存档警告    on the main page: a notice the frame the failure is known, standing until a save
//              reaches the disk again, and a question before leaving while play is not on disk;
//   存档失败说明 for the save-slot panel's notice line.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/node.hpp"

// "" while the saves reach the disk.
std::string 存档失败说明();

class 存档警告 : public engine::Component {
  public:
    std::string type_name() const override { return "存档警告"; }

    // Called before leaving the page. While the newest save is not on disk it asks first ("仍然离开"
    // runs 离开, "留下" stays) and returns true: the caller leaves only when it returns false.
    bool 拦下离开(std::function<void()> 离开);
    // The page leaves whatever happens (the life ascended: staying could ascend it twice).
    void 离开不问() { 已同意离开_ = true; }

  protected:
    void update() override;

  private:
    void 显示横幅(const std::string& 原因);
    void 询问离开(const std::string& 原因);

    uint64_t 已见变化_ = UINT64_MAX;
    engine::Ref<engine::Node> 横幅_;
    engine::Ref<engine::Node> 询问_;
    std::function<void()> 离开_;
    bool 已同意离开_ = false;
};
