#pragma once
// 运行游戏: the start-up panel on the scene's root node, beside the rewarded-video glue 广告脚本.
// Its first-shown step registers the four display layers, stores the glue in the registry, makes
// the save folder, parses the templates, writes the width scale preference, initialises the ad SDK
// and shows the home page; the tables are loaded after the home page's first frame.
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

    // Loads the tables once; false when they are broken (the error screen is then shown in the home
    // page's place; the first failure also throws, as a contained error).
    bool 备好数据表();

  protected:
    void start() override;

  private:
    // The screen that replaces the game when the tables or templates are broken.
    void 显示启动错误(const std::string& 标题, const std::string& 说明);

    enum class 表状态 { 未载, 已载, 有误 };
    表状态 表_ = 表状态::未载;
    std::string 不能启动标题_;
    std::string 不能启动说明_;

    float 宽度 = 0;
    float 高度 = 0;
    float 宽度缩放 = 0;
};

// Builds the game's root "运行游戏" under 画布 (the scene root) with the layers "底层", "中层", "上层",
// "顶层". The app puts the glue and then the start-up panel on it (构建启动场景, app/start_scene.hpp).
engine::Node& 构建启动节点(engine::Node& 画布);

// The tables are in (loading them now if start-up has not yet): what a home page's press opens
// reads them. False when they are broken. True when there is no start-up panel (tests that install
// their own tables).
bool 数据表已备好();

// Declares every node name the front screens look up (for the template check).
void 声明前台模板名称();
