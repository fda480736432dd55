#pragma once
// A whole start-up scene over the shipped assets, with the desktop rewarded videos answered by the
// test ("ad ok" / "ad skip" / "ad fail") and a fresh registry, event centre and data dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/start_scene.hpp"
#include "ads/ad_glue.hpp"
#include "ads/desktop_provider.hpp"
#include "framework/registry.hpp"
#include "engine/engine.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "model/random.hpp"
#include "save/save_file.hpp"
#include "save/save_writer.hpp"
#include "screens/save_slots.hpp"
#include "screens/startup.hpp"

class 前台测试 : public ::testing::Test {
  protected:
    单例替换<资源脚本> 资源;
    单例替换<事件脚本> 事件;
    std::shared_ptr<桌面激励视频> 视频 =
        std::make_shared<桌面激励视频>(桌面激励视频::选项{.自动播放 = false, .打印日志 = false});
    std::unique_ptr<engine::TestDriver> d;
    // A fixed source, so the year a test's life rolls is the same on every run.
    MtRandom 随机{20261223};
    ScopedRandomSource 随机替换{随机};

    // The writer is the game's one for the whole process: no failure, disk or background left over.
    ~前台测试() override {
        d.reset();
        存档写入器::单例().后台(false);
        存档写入器::单例().重来();
    }

    // 数据目录: one the test has filled beforehand (empty: a fresh one); 标签页: the platform as a
    // browser's tab.
    void 启动(engine::Vec2 窗口 = {540, 1080}, std::filesystem::path 数据目录 = {}, bool 标签页 = false) {
        注册广告指令();
        d = std::make_unique<engine::TestDriver>(
            engine::TestDriverOptions{.assets_root = XIANLU_SOURCE_ASSETS,
                                      .data_dir = 数据目录,
                                      .window_size = 窗口,
                                      .browser_tab = 标签页});
        构建启动场景(d->scene().root(), 视频);
        d->settle();
    }
    std::filesystem::path 存档文件() const { return 存档路径(d->platform().data_dir()); }
    // Writes a save root to the data dir as the game would.
    void 写存档(const 存档数据& 根) const { ::存档(根, 存档文件()); }
    std::shared_ptr<存档数据> 读存档() const { return ::读档(存档文件()).存档; }

    void 打开存档面板() {
        d->tap("开始修仙");
        d->settle();
    }
    class 存档* 存档面板() const {
        auto it = 资源->面板字典.find("存档");
        return it == 资源->面板字典.end() ? nullptr : dynamic_cast<class 存档*>(it->second.get());
    }
    std::vector<std::string> 存档列表() { return d->texts("存档列表"); }
    std::vector<std::string> 属性行() {
        std::vector<std::string> 行;
        for (int i = 0; i < 5; ++i) 行.push_back(d->text("属性" + std::to_string(i)));
        return 行;
    }
    bool 可见(const std::string& 名) { return d->find_visible(名) != nullptr; }
    void 广告(const char* 答复) {
        d->run_line(std::string("ad ") + 答复);
        d->settle();
    }
    // A save root with one life in slot 0, ready to continue.
    static 存档数据 一条命的存档(int32_t 年龄 = 12) {
        存档数据 根(5);
        auto 槽 = std::make_shared<玩家>(资源脚本::单例());
        槽->角色 = std::make_shared<角色>();
        槽->角色->生成主角(资源脚本::单例());
        槽->角色->名称 = "旧人";
        槽->角色->_年龄 = 年龄;
        槽->角色->皮肤数组 = {"皮肤/男/头发（后）1", "皮肤/男/头像男1", "皮肤/男/衣服1",
                              "皮肤/男/头发（男）1"};
        根.存档数组[0] = 槽;
        return 根;
    }
};
