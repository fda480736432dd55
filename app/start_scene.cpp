// The first scene: the game's start-up panel with its display layers and the rewarded-video glue.
#include "app/start_scene.hpp"

#include "engine/file_drop.hpp"
#include "screens/settings.hpp"

#include "ads/ad_glue.hpp"
#include "ads/desktop_provider.hpp"
#include "app/wiring.hpp"
#include "engine/scene.hpp"
#include "framework/checked_assets.hpp"
#include "framework/storage_notice.hpp"
#include "life/auto_advance.hpp"
#include "model/random.hpp"
#include "screens/startup.hpp"

engine::Node& 构建启动场景(engine::Node& 画布, std::shared_ptr<ads::RewardVideoProvider> 提供者) {
    接上各层();
    engine::Node& 根 = 构建启动节点(画布);
    auto& 胶水 = 根.add<广告脚本>();
    if (提供者) 胶水.设置提供者(std::move(提供者));
    根.add<运行游戏>();
    根.add<存储提示>();
    return 根;
}

void build_start_scene(engine::Scene& scene, const StartOptions& options) {
    if (options.seed) seed_random_source(static_cast<uint32_t>(*options.seed));
    设置已检查资源(已检查资源::解析(options.checked_assets));
    注册广告指令();
    注册自动指令();
    // In a script the videos wait for the script's answer; in the window and text mode they play.
    auto 视频 = std::make_shared<桌面激励视频>(
        桌面激励视频::选项{.自动播放 = !options.headless, .打印日志 = options.debug_log});
    engine::Node& root = 构建启动场景(scene.root(), std::move(视频));
    if (!options.cannot_run_title.empty())
        root.get<运行游戏>()->不能启动(options.cannot_run_title, options.cannot_run_text);
    else
        // A save file dropped onto the window imports as 导入存档 does.
        engine::set_file_dropped_listener([](engine::PickedFile 文件) {
            if (数据表已备好()) 设置面板::导入文件(std::move(文件));
        });
}
