#pragma once
// 运行游戏: the start-up panel on the scene's root node, beside the rewarded-video glue 广告脚本.
// Its first-shown step registers the four display layers, stores the glue in the registry, makes
// the save folder, loads the tables, parses the templates, writes the width scale preference, initialises the
// ad SDK and shows the home page.
#include <memory>
#include <string>

#include "engine/node.hpp"
#include "framework/panel.hpp"

class 运行游戏 : public 面板 {
  public:
    std::string type_name() const override { return "运行游戏"; }

    // The game can't run here (another copy holds the data dir …): start-up only shows why, on the
    // error screen, touches no file, and the run ends non-zero.
    void 不能启动(std::string 标题, std::string 说明);

  protected:
    void start() override;

  private:
    // The screen that replaces the game when the tables or templates are broken.
    void 显示启动错误(const std::string& 标题, const std::string& 说明);

    std::string 不能启动标题_;
    std::string 不能启动说明_;

    float 宽度 = 0;
    float 高度 = 0;
    float 宽度缩放 = 0;
};

// Builds the game's root "运行游戏" under 画布 (the scene root) with the layers "底层", "中层", "上层",
// "顶层". The app puts the glue and then the start-up panel on it (构建启动场景, app/start_scene.hpp).
engine::Node& 构建启动节点(engine::Node& 画布);

// Declares every node name the front screens look up (for the template check).
void 声明前台模板名称();
