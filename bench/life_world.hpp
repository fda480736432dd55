#pragma once
// A late-game life on the test driver over the shipped tables, for the year and main-page
// benchmarks: the protagonist at a high realm with 15 friends, relatives, a partner, ten pets and
// 200 items in the bags (or a new life, for the scripted life's anchor). The yearly save is timed apart (its
// time is kept in 存档秒). With 启动场景 the page sits in the game's own start-up scene, the home page open
// beneath it as in the game.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/start_scene.hpp"
#include "framework/registry.hpp"
#include "data/xml_reader.hpp"
#include "engine/engine.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "life/main_page.hpp"
#include "model/random.hpp"
#include "model/records.hpp"
#include "screens/startup.hpp"
#include "tests/support/test_world.hpp"

class 测速主页 : public 主页 {
  public:
    bool 存档 = true;
    double 存档秒 = 0;
    int 存档次数 = 0;

  protected:
    void 每年存档() override {
        if (!存档) return;
        const auto t0 = std::chrono::steady_clock::now();
        主页::每年存档();
        存档秒 += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++存档次数;
    }
};

struct 后期人生 {
    单例替换<资源脚本> 资源;
    单例替换<事件脚本> 事件;
    MtRandom 随机{20261223};
    ScopedRandomSource 随机替换{随机};
    engine::TestDriver d;
    std::shared_ptr<角色> 主;
    测速主页* 页 = nullptr;

    // 新人: a life as creation starts it instead (age 0, no companions, empty bags), at 境界键.
    // 数据目录: where its saves go (empty: a fresh temp folder).
    explicit 后期人生(int32_t 境界键 = 60, bool 启动场景 = false, bool 新人 = false,
                      std::filesystem::path 数据目录 = {})
        : d({.assets_root = XIANLU_SOURCE_ASSETS, .data_dir = std::move(数据目录)}) {
        if (启动场景) {
            构建启动场景(d.scene().root());  // layers, tables, the home page on layer 0
            d.settle();
        } else {
            设置资源目录(XIANLU_SOURCE_ASSETS);
            初始化资源();
            d.show(造层级(*资源));
        }

        主 = std::make_shared<角色>();
        放入存档0(*资源, std::make_shared<玩家>(*资源), 主);
        主->名称 = "林小凡";
        主->性别 = 1;
        主->出身 = 0;
        主->生成主角(资源脚本::单例());
        主->境界索引 = 境界键;
        主->境界 = 掷境界(资源脚本::单例(), 境界键);
        主->_年龄 = 新人 ? 0 : 300;
        主->_年龄上限 = 1'000'000;
        if (新人) {
            方法脚本::单例().显示面板<测速主页>("主页", 1, [this](测速主页& p) { 页 = &p; });
            d.settle();
            return;
        }
        const auto& 表 = 资源->道具;
        for (int i = 0; i < 200; ++i) {
            auto 件 = std::make_shared<道具>(*表[static_cast<std::size_t>(i) % 表.size()]);
            (件->种类索引 == 1   ? 主->装备背包
             : 件->种类索引 == 2 ? 主->消耗背包
                                 : 主->功法背包)
                .push_back(件);
        }
        for (int i = 0; i < 15; ++i) 主->好友列表.push_back(同伴(2, 3, i));
        主->亲人列表 = {同伴(1, 0, 100), 同伴(1, 1, 101)};
        主->道侣 = 同伴(2, 4, 102);
        for (int i = 0; i < 10; ++i) 主->宠物列表.push_back(同伴(4, 6, 200 + i));

        方法脚本::单例().显示面板<测速主页>("主页", 1, [this](测速主页& p) { 页 = &p; });
        d.settle();
    }

    std::shared_ptr<角色> 同伴(int32_t 关系1, int32_t 关系2, int i) {
        auto c = std::make_shared<角色>();
        c->名称 = "同伴" + std::to_string(i);
        c->性别 = 2;
        c->关系1 = 关系1;
        c->关系2 = 关系2;
        c->境界索引 = 50;
        c->境界 = 掷境界(资源脚本::单例(), 50);
        c->_血量上限 = c->_血量 = 3000;
        c->_灵力上限 = c->_灵力 = 1000;
        c->_年龄 = 200;
        c->_年龄上限 = 1'000'000;
        return c;
    }

    size_t 日志行数() const { return 页->node().find_descendant("日志列表")->child_count(); }
    size_t 相关行数() const { return 页->node().find_descendant("相关列表")->child_count(); }

    // A battle started by the year (ambush, beast attack) is left at once, as a flee would.
    void 离开战斗() {
        if (资源->面板字典.contains("战斗")) {
            资源->面板字典.at("战斗")->关闭面板();
            d.frames(1);
        }
    }
    // The offer of ascension at the highest realm, answered as a player who lives on: the page is
    // not left covered by it.
    void 留在人间() {
        if (页->节点("飞升面板").active_self()) 页->点击("飞升2");
    }
};
