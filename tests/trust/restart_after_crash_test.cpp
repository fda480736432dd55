// After a save is killed at any step, the game starts with the lives intact: the save-slot panel
// lists the life as it was before that save or as it is after it, and the life goes on from there.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/start_scene.hpp"
#include "ads/ad_glue.hpp"
#include "ads/desktop_provider.hpp"
#include "framework/registry.hpp"
#include "engine/engine.hpp"
#include "framework/events.hpp"
#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "screens/startup.hpp"
#include "tests/trust/kill_points.hpp"

namespace {

std::string 存档标签(const 玩家& p) {
    return std::to_string(p.角色->年龄()) + "岁　" + p.角色->境界->名称 + "　灵石" + std::to_string(p.灵石());
}

}  // namespace

TEST(CrashRestart, TheGameStartsWithTheLivesIntactAfterASaveIsKilled) {
    单例替换<资源脚本> 资源;
    单例替换<事件脚本> 事件;
    auto 视频 = std::make_shared<桌面激励视频>(桌面激励视频::选项{.自动播放 = false, .打印日志 = false});
    注册广告指令();
    engine::TestDriver d({.assets_root = XIANLU_SOURCE_ASSETS});
    构建启动场景(d.scene().root(), 视频);
    d.settle();
    const auto 文件 = 存档路径(d.platform().data_dir());

    // The same life before and after a year, with the tables the start-up loaded.
    auto 旧 = std::make_shared<存档数据>(5);
    auto 槽 = std::make_shared<玩家>(资源脚本::单例());
    槽->角色 = std::make_shared<角色>();
    槽->角色->名称 = "林小凡";
    槽->角色->性别 = 1;
    槽->角色->皮肤数组 = {"皮肤/男/头发（后）1", "皮肤/男/头像男1", "皮肤/男/衣服1", "皮肤/男/头发（男）1"};
    槽->角色->生成主角(资源脚本::单例());
    槽->角色->_年龄 = 20;
    槽->灵石(250);
    旧->存档数组[0] = 槽;
    const std::string 旧标签 = 存档标签(*槽);
    const std::string 旧文本 = 序列化存档(*旧);
    槽->角色->_年龄 = 21;
    槽->灵石(300);
    const std::string 新标签 = 存档标签(*槽);
    const auto 新 = 解析存档(序列化存档(*旧));
    槽->角色->_年龄 = 20;
    槽->灵石(250);

    std::set<std::string> 见到;
    for (int 步 = 0;; 步 += 3) {
        ASSERT_LT(步, 5000);
        ::存档(*旧, 文件);
        ::存档(*旧, 文件);
        const auto o = trust::run_and_kill_at([&] { ::存档(*新, 文件); }, 步);
        SCOPED_TRACE("killed at system-call stop " + std::to_string(步));
        d.tap("开始修仙");
        d.settle();
        const auto 列表 = d.texts("存档列表");
        ASSERT_FALSE(列表.empty());
        EXPECT_TRUE(列表[0] == 旧标签 || 列表[0] == 新标签) << 列表[0];
        见到.insert(列表[0]);
        if (o.finished) {
            EXPECT_GT(步, 10) << "too few steps: is the child traced?";
            break;
        }
        ASSERT_TRUE(o.killed);
        d.tap("返回");
        d.settle();
    }
    EXPECT_EQ(见到, (std::set<std::string>{旧标签, 新标签}));

    // And the life goes on: the slot opens on the main page at its age.
    d.tap("存档0");
    d.settle();
    d.tap("踏上仙路");
    d.settle();
    ASSERT_TRUE(资源->面板字典.contains("主页"));
    EXPECT_EQ(资源->玩家()->角色->年龄(), 21);
}
