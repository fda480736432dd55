#pragma once
// A battle on its own: the registry of the model fixture, the battle panel shown in a test driver,
// and a main page that is never shown; what the battle reports to the main page is recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle.hpp"
#include "engine/engine.hpp"
#include "framework/events.hpp"
#include "life/main_page.hpp"
#include "model/records.hpp"
#include "tests/model/model_fixture.hpp"

struct 战报 {
    std::vector<std::pair<int32_t, std::shared_ptr<道具>>> 奖励;
    std::vector<int32_t> 结果;
    int 逃跑 = 0;                   // successful flees told to the main page
    std::vector<std::string> 事件;  // event names in order; "阵亡:" + the fallen one's name
};

// The battle with its two calls on the main page recorded instead.
class 记录战斗 : public 战斗 {
  public:
    战报* 报 = nullptr;
    void 通知战斗奖励(int32_t v, std::shared_ptr<道具> dj) override {
        报->奖励.emplace_back(v, std::move(dj));
    }
    void 通知反抗结果(int32_t v) override { 报->结果.push_back(v); }
    void 通知逃跑成功() override { ++报->逃跑; }
};

class 战斗夹具 : public ::testing::Test {
  protected:
    测试资源 资源;
    engine::TestDriver d;
    战报 报;
    std::shared_ptr<角色> 主;
    std::unique_ptr<engine::Node> 页节点 = std::make_unique<engine::Node>("主页");
    主页* 页 = nullptr;
    engine::Ref<记录战斗> z;

    explicit 战斗夹具(engine::Vec2 窗口 = {540, 1080})
        : d({.assets_root = XIANLU_SOURCE_ASSETS, .window_size = 窗口}) {
        主 = 资源.选好存档();
        设定(*主, "主角", 100, 10, 0);
        主->关系1 = 0;
        主->关系2 = 7;
        主->_年龄 = 20;
        槽().坐骑 = {"马匹", 0.2f};
        页 = &页节点->add<主页>();
        auto& 事件 = 事件脚本::单例();
        事件.添加监听事件("阵亡", 监听器<std::shared_ptr<角色>>(this, [this](const std::shared_ptr<角色>& r) {
                              报.事件.push_back("阵亡:" + r->名称);
                          }));
        for (const char* 名 : {"玩家阵亡", "灵石", "更新玩家属性"})
            事件.添加监听事件(名, 监听器<>(this, [this, 名] { 报.事件.push_back(名); }));
    }

    玩家& 槽() { return *资源.资源->存档->存档数组[0]; }

    static void 设定(角色& r, std::string 名, int32_t 血, int32_t 攻, int32_t 防) {
        r.名称 = std::move(名);
        if (!r.境界) r.境界 = std::make_shared<境界>();
        r.境界->名称 = "练气";
        r._血量 = r._血量上限 = 血;
        r._灵力 = r._灵力上限 = 20;
        r._攻击 = 攻;
        r._防御 = 防;
        r._年龄上限 = 200;
    }

    // 关系1: 1 relative, 2 friend, 3 partner, 4 pet or beast.
    static std::shared_ptr<角色> 造(std::string 名, int32_t 血, int32_t 攻, int32_t 防, int32_t 关系1 = 2,
                                    int32_t 价值 = 0, int32_t 境界索引 = 0) {
        auto r = std::make_shared<角色>();
        设定(*r, std::move(名), 血, 攻, 防);
        r->关系1 = 关系1;
        r->关系2 = 关系1 == 1 ? 0 : 关系1 == 3 ? 4 : 关系1 == 4 ? 6 : 3;
        r->境界->价值 = 价值;
        r->境界->索引 = 境界索引;
        return r;
    }

    std::shared_ptr<道具> 表道具(int32_t 分类, int32_t 价值, std::string 名) {
        auto d = std::make_shared<道具>();
        d->分类索引 = 分类;
        d->价值 = 价值;
        d->名称 = std::move(名);
        资源.资源->道具.push_back(d);
        return d;
    }

    // The panel shown and its component attached, not yet entered.
    记录战斗& 新战斗() {
        engine::Node& 板 = d.show("面板/战斗");
        auto& c = 板.add<记录战斗>();
        c.报 = &报;
        z = c;
        return c;
    }

    // Entered and set up: the units exist and the end test runs.
    记录战斗& 开战(std::shared_ptr<角色> 敌人, int32_t v = 1, std::shared_ptr<道具> dj = nullptr) {
        auto& c = 新战斗();
        c.初始化(std::move(敌人), *页, v, std::move(dj));
        d.frames(3);
        return c;
    }

    // Presses "3" until the battle is gone (at most n turns).
    void 打到底(int n = 50) {
        for (int k = 0; k < n && z; ++k) {
            d.tap("3");
            for (int f = 0; f < 200 && z && z->战斗开始; ++f) d.frames(1);
            d.frames(2);
        }
    }
};
