#pragma once
// The main page with its real template, for the side panels and the map: a registry of realm rules,
// places and mounts (测试资源), a slot with a protagonist, and the page's own yearly loop left out
// (its first showing rolls the year, which these tests do not script).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "framework/confirm.hpp"
#include "framework/method_script.hpp"
#include "life/main_page.hpp"
#include "model/records.hpp"
#include "../model/model_fixture.hpp"
#include "tests/support/test_world.hpp"

class 无年主页 : public 主页 {
  protected:
    void start() override {}
};

struct 侧板夹具 {
    测试资源 资源;
    engine::TestDriver d{{.assets_root = XIANLU_SOURCE_ASSETS, .window_size = {1080, 2160}}};
    std::shared_ptr<玩家> 槽;
    std::shared_ptr<角色> 主;
    主页* 页 = nullptr;

    侧板夹具() {
        主 = std::make_shared<角色>();
        主->名称 = "林远";
        主->关系1 = 0;
        主->关系2 = 7;
        主->性别 = 1;
        主->_天赋 = 12;
        主->_血量上限 = 90;
        主->_血量 = 100;
        主->_灵力上限 = 40;
        主->_灵力 = 20;
        主->_年龄 = 20;
        主->_年龄上限 = 80;
        主->境界索引 = 2;
        主->境界 = 造境界(2, 3);
        槽 = 放入存档0(*资源.资源, std::make_shared<玩家>(*资源.资源), 主);
        engine::Node& n = d.show("面板/主页");
        页 = &n.add<无年主页>();
        页->节点("飞升面板").set_active(false);
        // The top layer, over the page, where the confirmation modal goes.
        auto 顶 = std::make_unique<engine::Node>("顶层");
        方法脚本::铺满(*顶);
        资源.资源->层级.insert(3, *顶);
        d.show(std::move(顶));
        d.frames(1);
    }

    static std::shared_ptr<::境界> 造境界(int32_t 索引, int32_t 等级) {
        auto j = std::make_shared<::境界>();
        j->索引 = 索引;
        j->名称 = "境界" + std::to_string(索引);
        j->等级 = 等级;
        j->血量 = 10;
        j->灵力 = 10;
        j->年龄 = 20;
        return j;
    }

    engine::Node& 列表(const std::string& 名) { return 页->节点(名); }
    // The entries still shown (a removed entry goes at the end of its frame).
    std::vector<engine::Node*> 条目(const std::string& 名) {
        std::vector<engine::Node*> 有;
        for (engine::Node* c : 列表(名).children())
            if (!c->destroy_pending()) 有.push_back(c);
        return 有;
    }
    std::string 介绍(const std::string& 名, size_t i) {
        return 条目(名).at(i)->at("介绍").get<engine::Text>()->plain_text();
    }
    engine::Button& 按钮(const std::string& 名, size_t i, const std::string& 按钮名) {
        return *条目(名).at(i)->at(按钮名).get<engine::Button>();
    }
    // Presses an entry's button as a player would (false when it is not pressable), then a frame.
    bool 按(const std::string& 名, size_t i, const std::string& 按钮名) {
        engine::Button& b = 按钮(名, i, 按钮名);
        const bool 按下 = b.node().active_in_hierarchy() && b.interactable() && b.press();
        d.frames(1);
        return 按下;
    }
    // Answers the open confirmation ("确定" or "取消"); false when none asks.
    bool 回答确认(const char* 回答) {
        if (!确认框打开()) return false;
        d.tap(回答);
        d.frames(1);
        return true;
    }
    std::string 文字(const std::string& 名) { return 页->必取UI<engine::Text>(名).plain_text(); }
    engine::Vec2 位置(const std::string& 名) { return 页->节点(名).anchored_position(); }

    static std::shared_ptr<道具> 物品(int32_t 种类, int32_t 分类, std::string 名称, int32_t 价值,
                                      int32_t 数量 = 1) {
        auto p = std::make_shared<道具>();
        p->种类索引 = 种类;
        p->分类索引 = 分类;
        p->名称 = std::move(名称);
        p->道具品质 = "凡品";
        p->价值 = 价值;
        p->数量 = 数量;
        return p;
    }
};
