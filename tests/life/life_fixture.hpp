#pragma once
// A main page on the test driver over a small world: realm rules 0..90, one village, a short item
// table and a protagonist in slot 0. The random source hands out the floats and ints a test queues
// and otherwise the lowest int and the float 1 (every chance fails), so a test scripts only the
// draws that decide its case and still sees every draw that was made.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/registry.hpp"
#include "engine/engine.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "life/main_page.hpp"
#include "model/random.hpp"
#include "tests/model/model_fixture.hpp"
#include "tests/support/test_world.hpp"
#include "model/records.hpp"

struct 主页测试 : ::testing::Test {
    单例替换<资源脚本> 资源;
    单例替换<事件脚本> 事件;
    按需随机 随机;
    ScopedRandomSource 随机替换{随机};
    engine::TestDriver d{{.assets_root = XIANLU_SOURCE_ASSETS}};
    std::shared_ptr<玩家> 槽;
    std::shared_ptr<角色> 主;
    主页* 页 = nullptr;

    主页测试() {
        // Companions take their realm's talent, at the lowest draw 11: no exact multiple of a level's
        // divisor (that would be a sure breakthrough), so the float 1 fails theirs too.
        填测试境界表(*资源, "50-60", "20-30", "1-2", "11-20");
        auto 村 = std::make_shared<地点>();
        村->名称 = "青石村";
        村->价值范围 = "0-50";
        村->获得物品 = 村->驯服宠物 = 村->功法学习 = 村->发现野兽 = 村->野兽攻击 = 0.5f;
        资源->地点.insert(0, 村);
        auto& 表 = 资源->道具;
        表.push_back(造道具(0, 1, "装备", "木剑", "下品法器", 0));
        表.push_back(造道具(1, 1, "装备", "布衣", "下品法器", 0));
        for (const char* 品 : {"下品补药", "中品补药", "极品补药"})
            表.push_back(造道具(3, 2, "消耗", "补药", 品, 5));
        auto 狐 = 造道具(6, 3, "灵兽", "灵狐", "", 0);
        狐->等级 = "0-2";
        狐->基础血量 = "10-20";
        狐->基础灵力 = "10-20";
        狐->基础攻击力 = "1-2";
        狐->基础防御力 = "0-1";
        狐->基础年龄 = "50-60";
        表.push_back(狐);
        for (const char* 品 : {"次品功法", "下品功法", "上品功法"}) {
            auto 功 = 造道具(7, 4, "功法", std::string("功法") + 品, 品, 20);
            功->学习时间 = 3;
            表.push_back(功);
        }
        资源->坐骑列表 = {{"马匹", 0, 0.2f}};
        放入年事表(*资源);

        主 = std::make_shared<角色>();
        槽 = 放入存档0(*资源, std::make_shared<玩家>(空白构造), 主);
        槽->地点 = 村;
        槽->坐骑 = {"马匹", 0.2f};
        主->名称 = "李青";
        主->性别 = 1;
        主->出身 = 2;
        主->生成主角(资源脚本::单例());
        主->_天赋 = 21;  // the lowest draws give 20, a sure breakthrough as an exact multiple of 2
        随机.浮点次数 = 随机.整数次数 = 0;
    }

    // Shows the page on layer 1, as the save-slot panel does, and lets its first year arrive.
    主页& 打开() {
        if (资源->层级.size() == 0) {
            d.show(造层级(*资源));
        }
        页 = nullptr;
        方法脚本::单例().显示面板<主页>("主页", 1, [this](主页& p) { 页 = &p; });
        d.settle();
        if (!页) throw std::runtime_error("主页 did not arrive");
        return *页;
    }
    // The fixture's layers are bare nodes; the game's fill the canvas, and a battle is laid out for it.
    void 层铺满画布() {
        for (auto& [层, 节点] : 资源->层级) {
            节点->anchors({0, 0}, {1, 1});
            节点->offset_min({0, 0});
            节点->offset_max({0, 0});
        }
    }
    // Every line, also those scrolled out of view.
    std::vector<std::string> 行文(const char* 列表) { return 列表行文(*页->node().find_descendant(列表)); }
    std::vector<std::string> 日志() { return 行文("日志列表"); }
    std::string 末行() {
        auto 行 = 日志();
        return 行.empty() ? "" : 行.back();
    }
    std::vector<std::string> 相关() { return 行文("相关列表"); }
    bool 相关有(const std::string& 行) {
        const auto 文 = 相关();
        return std::find(文.begin(), 文.end(), 行) != 文.end();
    }
    std::vector<std::string> 按钮() {
        std::vector<std::string> 名;
        auto* 列 = 页->node().find_descendant("操作按钮列表");
        for (auto* 子 : 列->children())
            if (!子->destroy_pending()) 名.push_back(子->get<engine::Button>()->label());
        return 名;
    }
    // Rolls the year of the given age afresh (as a reopened page does), without ageing anyone.
    void 掷(int32_t 年龄) {
        主->_年龄 = 年龄;
        页->start_routine(页->更新日志(年龄));
        d.settle();
    }
    std::filesystem::path 存档文件() const { return 方法脚本::存档文件(); }
};
