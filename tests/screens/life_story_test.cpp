// A life kept: its log and feed come back when the slot is continued, and each way of ending shows
// its summary and leaves its record in 往生录.
#include "tests/life/life_fixture.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <array>
#include <fstream>
#include <optional>

#include "engine/frontends.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "framework/settings.hpp"
#include "framework/text_mode_words.hpp"
#include "save/save_file.hpp"
#include "save/story_file.hpp"
#include "screens/life_story.hpp"
#include "screens/past_lives.hpp"
#include "screens/summary.hpp"

namespace fs = std::filesystem;

namespace {

struct 此生测试 : 主页测试 {
    // Continues slot 0 as the slot panel does: the root read afresh, a new page.
    void 继续() {
        资源->存档 = 读档(存档文件()).存档;
        槽 = 资源->存档->存档数组[0];
        主 = 槽->角色;
        打开();
    }
    void 下一年(int 次) {
        for (int i = 0; i < 次; ++i) {
            d.tap("下一年");
            d.settle();
        }
    }
    std::shared_ptr<存档数据> 盘上() { return 读档(存档文件()).存档; }
    // The village bully at 9, fought through the battle's buttons by a protagonist who wins.
    void 打赢恶霸() {
        主->_攻击 += 20;
        掷(9);
        层铺满画布();
        d.tap("奋起反抗");
        d.settle();
        for (int 回合 = 0; 回合 < 100 && 资源->面板字典.contains("战斗") && 资源->面板字典.at("战斗");
             ++回合) {
            d.tap("3");
            d.frames(120);
        }
        d.settle();
        d.tap_if("战果");
        d.settle();
    }
    bool 有总结() { return 资源->面板字典.contains("此生"); }
};

}  // namespace

TEST_F(此生测试, 返回再继续时每一行都在_当年重掷只有一行) {
    主->_年龄 = 20;
    打开();
    页->start_routine(页->相关事件("一位故人来访"));
    d.settle();
    下一年(4);
    const auto 旧日志 = 日志();
    const auto 旧相关 = 相关();
    ASSERT_EQ(旧日志.size(), 5u);
    d.tap("返回");
    d.settle();
    EXPECT_FALSE(有总结());  // a living protagonist leaves without a summary

    for (int 次 = 0; 次 < 2; ++次) {
        继续();
        EXPECT_EQ(日志(), 旧日志);  // 20..23 from the story, 24 rolled again (the same quiet year)
        EXPECT_EQ(相关(), 旧相关);
        d.tap("返回");
        d.settle();
    }
    // The years go on after a continue: the next one is appended once.
    继续();
    下一年(1);
    d.tap("返回");
    d.settle();
    继续();
    auto 期望 = 旧日志;
    期望.push_back("25岁：无事发生");
    EXPECT_EQ(日志(), 期望);
}

TEST_F(此生测试, 万年之后继续_页面一帧打开_每一行都读得到) {
    槽->经历.编号 = 7;
    std::string 记事;
    for (int32_t 岁 = 0; 岁 < 10000; ++岁)
        记事 += 生平行({岁, {std::to_string(岁) + "岁：无事发生"}, {"第" + std::to_string(岁) + "年的相关"}});
    追加写入(生平路径(engine::platform().data_dir(), 7), 记事);
    主->_年龄 = 10000;
    主->_年龄上限 = 1'000'000;
    打开();
    // Before the log is scrolled, before the older years are read: every line, the year rolled anew last.
    const auto 志 = d.texts("日志列表");
    ASSERT_EQ(志.size(), 10001u);
    EXPECT_EQ(志[0], "0岁：无事发生");
    EXPECT_EQ(志[9999], "9999岁：无事发生");
    EXPECT_EQ(志[10000].rfind("10000岁：", 0), 0u) << 志[10000];
    const auto 相 = d.texts("相关列表");
    ASSERT_GE(相.size(), 10000u);
    EXPECT_EQ(相[0], "第0年的相关");
    EXPECT_EQ(相[9999], "第9999年的相关");
    // Only the lines near the view are nodes.
    size_t 节点 = 0;
    页->node().at("日志/日志列表").visit([&](engine::Node&) { return ++节点, true; });
    EXPECT_LT(节点, 100u);
    // The next year's save records that year alone.
    下一年(1);
    d.tap("返回");
    d.settle();
    继续();
    EXPECT_EQ(日志().size(), 10002u);
}

// 合并无事之年: the log shows a run of quiet years as one line, also one that spans the slices the
// story is read in and one that goes on into the years played now; the story keeps every year, and
// with the setting off the log reads every line again.
TEST_F(此生测试, 合并无事之年_一段无事之年在日志里成一行_生平每年都在_关掉后一行一年) {
    auto 设 = [&](bool 开) {
        设置 值;
        值.合并无事之年 = 开;
        写入设置(d.platform().preferences(), 值);
    };
    auto 行 = [](int32_t 岁) {
        return std::to_string(岁) + (岁 % 60 == 0 ? "岁：偶然获得一个精铁剑(凡品)" : "岁：无事发生");
    };
    槽->经历.编号 = 7;
    std::string 记事;
    for (int32_t 岁 = 0; 岁 < 250; ++岁) 记事 += 生平行({岁, {行(岁)}, {}});
    追加写入(生平路径(engine::platform().data_dir(), 7), 记事);
    主->_年龄 = 250;
    主->_年龄上限 = 1'000'000;
    设(true);
    打开();
    d.frames(5);  // the older years come a slice a frame
    std::vector<std::string> 合;
    for (int32_t 起 = 0; 起 < 250; 起 += 60)
        合.insert(合.end(),
                  {行(起), std::to_string(起 + 1) + "–" + std::to_string(起 + 59) + "岁：无事发生"});
    合.back() = "241–250岁：无事发生";  // the year rolled now goes on the newest run
    EXPECT_EQ(d.texts("日志列表"), 合);
    下一年(2);
    合.back() = "241–252岁：无事发生";
    EXPECT_EQ(d.texts("日志列表"), 合);
    // A year with something in it (a bully, let pass: its line grows) ends the run; the next run
    // folds on the page's own lines.
    随机.排({1, 1, 1, 1, 1, 1, 0.05f});
    掷(253);
    ASSERT_EQ(按钮(), (std::vector<std::string>{"忍气吞声", "奋起反抗"}));
    d.tap("忍气吞声");
    d.settle();
    下一年(2);
    const auto 见 = d.texts("日志列表");
    ASSERT_EQ(见.size(), 合.size() + 2);
    const std::string 那年 = 见[合.size()];
    EXPECT_EQ(那年.rfind("253岁：", 0), 0u) << 那年;
    EXPECT_TRUE(那年.ends_with(",你选择忍气吞声")) << 那年;
    合.insert(合.end(), {那年, "254–256岁：无事发生"});
    EXPECT_EQ(见, 合);

    d.tap("返回");
    d.settle();
    设(false);
    继续();
    std::vector<std::string> 每年;
    for (int32_t 岁 = 0; 岁 <= 256; ++岁) 每年.push_back(岁 == 253 ? 那年 : 行(岁));
    EXPECT_EQ(d.texts("日志列表"), 每年);
}

// 结束吧 leaves the life in its slot: one record per life, the life so far, until it truly ends.
TEST_F(此生测试, 寿终_结束吧是此生至今_再续再终只更新这一条_飞升后方为一生) {
    主->_年龄 = 30;
    主->_年龄上限 = 29 - (主->年龄上限() - 主->_年龄上限);
    打开();
    EXPECT_EQ(末行(), "30岁：你的寿命已不足");
    槽->灵石(5);  // after the year's save: the slot keeps what was saved at its start
    d.tap("结束吧");
    d.settle();
    ASSERT_TRUE(有总结());
    EXPECT_EQ(d.text("此生/标题"), "此生至今");
    EXPECT_NE(d.text("此生/内容/内容列表/详情").find("至今：30岁　寿元已尽，此生未了，可从30岁年初再续\n"),
              std::string::npos)
        << d.text("此生/内容/内容列表/详情");
    EXPECT_TRUE(engine::text_mode_screen(d.scene(), 文字模式用语()).starts_with("此生至今\n"));
    EXPECT_EQ(d.text("此生/名称"), "李青");
    auto 根 = 盘上();
    ASSERT_EQ(根->往生.记录.size(), 1u);
    EXPECT_EQ(根->往生.记录[0].结局, "寿终");
    EXPECT_EQ(根->往生.记录[0].灵石, 5);
    EXPECT_EQ(根->往生.人生总数, 1);
    EXPECT_EQ(根->存档数组[0]->灵石(), 0);
    EXPECT_EQ(根->存档数组[0]->经历.编号, 根->往生.记录[0].编号);
    d.tap("返回首页");
    d.settle();
    EXPECT_FALSE(有总结());

    // 往生录 tells it as a life that goes on, and its summary again as 此生至今.
    资源->存档 = 盘上();
    方法脚本::单例().显示一次<往生录面板>("往生录", 2);
    d.settle();
    EXPECT_EQ(d.text("往生条目/文字"), "李青　30岁　境界1\n寿元已尽，此生未了　" + 根->往生.记录[0].日期);
    EXPECT_EQ(d.text("总计").substr(0, std::string("历经1世　飞升0次").size()), "历经1世　飞升0次");
    d.tap("往生条目");
    d.settle();
    EXPECT_EQ(d.text("此生/标题"), "此生至今");
    d.tap("返回首页");
    d.tap("返回");
    d.settle();

    // Resumed and ended again: the same life, its record updated.
    继续();
    d.tap("结束吧");
    d.settle();
    根 = 盘上();
    EXPECT_EQ(根->往生.记录.size(), 1u);
    EXPECT_EQ(根->往生.人生总数, 1);
    EXPECT_EQ(根->往生.记录[0].灵石, 0);
    d.tap("返回首页");
    d.settle();

    // Resumed and ascended: still the one record, now of a life ended.
    继续();
    页->节点("飞升面板").set_active(true);
    d.frames(1);
    d.tap("飞升1");
    d.settle();
    EXPECT_EQ(d.text("此生/标题"), "此生");
    EXPECT_NE(d.text("此生/内容/内容列表/详情").find("享年：30岁　渡劫飞升\n"), std::string::npos);
    根 = 盘上();
    ASSERT_EQ(根->往生.记录.size(), 1u);
    EXPECT_EQ(根->往生.记录[0].结局, "飞升");
    EXPECT_EQ(根->往生.人生总数, 1);
    EXPECT_EQ(根->飞升次数, 1);
    d.tap("返回首页");
    d.settle();
    方法脚本::单例().显示一次<往生录面板>("往生录", 2);
    d.settle();
    EXPECT_EQ(d.text("往生条目/文字"), "李青　30岁　境界1\n渡劫飞升　" + 根->往生.记录[0].日期);
}

// "保存图片" composes the card at 1080 × 1920 (no bars beside it) into the pictures folder.
TEST_F(此生测试, 保存图片是竖版卡片_存入图片目录并告知路径) {
    主->_年龄 = 30;
    主->_年龄上限 = 29 - (主->年龄上限() - 主->_年龄上限);
    打开();
    d.tap("结束吧");
    d.settle();
    ASSERT_TRUE(有总结());
    const fs::path 图片 = fs::path(engine::platform().data_dir()) / "图片";
    fs::create_directories(图片);
    const char* 旧 = std::getenv("XDG_PICTURES_DIR");
    const std::optional<std::string> 旧值 = 旧 ? std::optional<std::string>(旧) : std::nullopt;
    ::setenv("XDG_PICTURES_DIR", 图片.c_str(), 1);
    d.tap("保存图片");
    旧值 ? ::setenv("XDG_PICTURES_DIR", 旧值->c_str(), 1) : ::unsetenv("XDG_PICTURES_DIR");
    d.frames(1);

    const auto& 记录 = 资源->存档->往生.记录.at(0);
    const fs::path 文件 = 图片 / ("仙路-李青-" + 记录.日期 + ".png");
    ASSERT_TRUE(fs::exists(文件));
    const auto 提示 = d.scene().visible_toasts();
    EXPECT_NE(std::find(提示.begin(), 提示.end(), "已保存图片：" + 文件.string()), 提示.end());
    SDL_Surface* 图 = IMG_Load(文件.c_str());
    ASSERT_NE(图, nullptr);
    EXPECT_EQ(图->w, 1080);
    EXPECT_EQ(图->h, 1920);
    // The card's own background reaches every edge: no letterbox bars.
    SDL_Surface* 像 = SDL_ConvertSurfaceFormat(图, SDL_PIXELFORMAT_RGBA32, 0);
    auto 色 = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(像->pixels) + y * 像->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    for (int y : {5, 960, 1914})
        for (int x : {0, 1079}) EXPECT_EQ(色(x, y), (std::array<int, 3>{0x12, 0x16, 0x1c})) << x << "," << y;
    SDL_FreeSurface(像);
    SDL_FreeSurface(图);
    // The summary on screen is unchanged: its buttons are still there.
    EXPECT_NE(d.find_visible("返回首页"), nullptr);

    // A pictures folder that cannot be made: the player is told, nothing else happens.
    std::ofstream(图片 / "文件") << "x";
    ::setenv("XDG_PICTURES_DIR", (图片 / "文件" / "图片").c_str(), 1);
    d.tap("保存图片");
    旧值 ? ::setenv("XDG_PICTURES_DIR", 旧值->c_str(), 1) : ::unsetenv("XDG_PICTURES_DIR");
    d.frames(1);
    const auto 后来 = d.scene().visible_toasts();
    EXPECT_TRUE(std::any_of(后来.begin(), 后来.end(),
                            [](const std::string& t) { return t.starts_with("图片未能保存："); }));
    EXPECT_TRUE(有总结());
}

// The summary's lines follow the text size and stack: the milestones stay below the details.
TEST_F(此生测试, 此生的行随字号变大_大事在详情下面) {
    主->_年龄 = 30;
    主->_年龄上限 = 29 - (主->年龄上限() - 主->_年龄上限);
    打开();
    d.tap("结束吧");
    d.settle();
    ASSERT_TRUE(有总结());
    for (const char* 字号 : {"标准", "大", "特大"}) {
        SCOPED_TRACE(字号);
        d.scene().text_scale(字号倍数(字号));
        d.frames(1);
        engine::Node* 详 = d.find_visible("详情");
        engine::Node* 事 = d.find_visible("里程碑");
        ASSERT_TRUE(详 && 事);
        auto* t = 详->get<engine::Text>();
        EXPECT_FLOAT_EQ(t->font_size(), 36 * 字号倍数(字号));
        const auto 详框 = 详->world_rect(), 事框 = 事->world_rect();
        EXPECT_GE(详框.h + 0.5f, t->lines(详框.w).size() * t->line_height());
        EXPECT_LE(事框.y + 事框.h, 详框.y + 0.5f);
    }
    d.scene().text_scale(1);
}

TEST_F(此生测试, 战死_败仗算进此生_再续再败记两败一条) {
    主->_年龄 = 20;
    打开();
    页->反抗结果(1);
    d.settle();
    下一年(1);
    const auto 败 = [&] {
        页->start_routine(页->里程碑事件("李青与苏晴喜结连理"));
        页->反抗结果(0);
        主->_血量 = 0;
        d.settle();
        d.tap("结束吧");
        d.settle();
    };
    败();
    ASSERT_TRUE(有总结());
    auto 根 = 盘上();
    const auto& r = 根->往生.记录.at(0);
    EXPECT_EQ(r.结局, "战死");
    EXPECT_EQ(r.胜, 1);
    EXPECT_EQ(r.负, 1);
    EXPECT_EQ(r.年龄, 21);
    EXPECT_NE(d.text("此生/内容/内容列表/详情").find("至今：21岁　战败，此生未了，可从21岁年初再续\n"),
              std::string::npos);
    // A win with no enemy met (the result called directly) counts as a win, and names no enemy.
    for (const auto& m : r.里程碑列表) EXPECT_EQ(m.文字.find("最强"), std::string::npos) << m.文字;
    d.tap("返回首页");
    d.settle();

    // The year played again from its start and lost again: two defeats, one life, one record.
    继续();
    败();
    根 = 盘上();
    ASSERT_EQ(根->往生.记录.size(), 1u);
    EXPECT_EQ(根->往生.人生总数, 1);
    EXPECT_EQ(根->往生.记录[0].胜, 1);
    EXPECT_EQ(根->往生.记录[0].负, 2);
    EXPECT_EQ(d.text("此生/内容/内容列表/详情").find("负1"), std::string::npos);
    // The marriage of that year, seen twice, is one milestone.
    const auto& 事 = 根->往生.记录[0].里程碑列表;
    EXPECT_EQ(
        std::count_if(事.begin(), 事.end(), [](const 里程碑& m) { return m.文字 == "李青与苏晴喜结连理"; }),
        1);
}

TEST_F(此生测试, 最强敌手在下一年存档时记下_重掷的一年不算) {
    主->_年龄 = 8;
    打开();
    打赢恶霸();
    ASSERT_EQ(末行(), "9岁：村里恶霸欺负你,你决定奋起反抗,你赢了");
    // Left before the next year's save: the year is rolled again, its win never counted.
    d.tap("返回");
    d.settle();
    EXPECT_FALSE(盘上()->存档数组[0]->经历.最强敌手.有());

    继续();
    打赢恶霸();
    下一年(1);
    const auto 敌 = 盘上()->存档数组[0]->经历.最强敌手;
    EXPECT_EQ(敌.名称, "乡村恶霸");
    EXPECT_EQ(敌.年龄, 9);
    EXPECT_FALSE(敌.境界.empty());
    EXPECT_EQ(盘上()->存档数组[0]->经历.胜, 1);
    const auto r = 此生记事::记录此生(*槽, "寿终");
    const auto 有 = std::find_if(r.里程碑列表.begin(), r.里程碑列表.end(), [](const 里程碑& m) {
        return m.年龄 == 9 && m.文字.starts_with("平生最强一战：击败") && m.文字.ends_with("的乡村恶霸");
    });
    EXPECT_NE(有, r.里程碑列表.end());
}

TEST_F(此生测试, 飞升_此生与记录_存档位清空) {
    主->_年龄 = 500;
    主->_年龄上限 = 1000;
    打开();
    下一年(1);
    ASSERT_TRUE(fs::exists(生平路径(engine::platform().data_dir(), 槽->经历.编号)));
    页->节点("飞升面板").set_active(true);
    d.frames(1);
    d.tap("飞升1");
    d.settle();
    ASSERT_TRUE(有总结());
    auto 根 = 盘上();
    EXPECT_FALSE(根->存档数组[0]);
    EXPECT_EQ(根->飞升次数, 1);
    ASSERT_EQ(根->往生.记录.size(), 1u);
    EXPECT_EQ(根->往生.记录[0].结局, "飞升");
    EXPECT_EQ(根->往生.记录[0].里程碑列表.back().文字, "飞升");
    // The story stays for 往生录 to open.
    EXPECT_TRUE(fs::exists(生平路径(engine::platform().data_dir(), 根->往生.记录[0].编号)));
}

TEST_F(此生测试, 删档记作删档而终) {
    主->_年龄 = 40;
    打开();
    下一年(1);
    ASSERT_TRUE(fs::exists(生平路径(engine::platform().data_dir(), 槽->经历.编号)));
    d.tap("返回");
    d.settle();
    资源->存档 = 盘上();
    此生记事::删档(*资源->存档->存档数组[0]);
    ASSERT_EQ(资源->存档->往生.记录.size(), 1u);
    EXPECT_EQ(资源->存档->往生.记录[0].结局, "删档");
    EXPECT_EQ(资源->存档->往生.记录[0].年龄, 41);
    EXPECT_TRUE(fs::exists(生平路径(engine::platform().data_dir(), 资源->存档->往生.记录[0].编号)));
}

// The counts of a year are taken at the next year's save point: a year left before it and rolled
// again is counted once; a flee (the battle neither won nor lost), a marriage and the kind of each
// year are among them.
TEST_F(此生测试, 一年之事在下一年存档时计入_重掷的一年只算一次) {
    主->_年龄 = 20;
    打开();  // 20: every chance fails, a quiet year
    下一年(2);
    d.tap("返回");  // 22 is left before its save point
    d.settle();
    EXPECT_EQ(盘上()->存档数组[0]->经历.计数.事件, (计次表{{"无事发生", 2}}));

    继续();
    // 22 again: a proposal (no new friend, willing at once), accepted.
    auto 她 = std::make_shared<角色>();
    她->名称 = "苏晴";
    她->性别 = 主->性别 == 1 ? 2 : 1;
    她->关系1 = 2;
    她->境界 = 掷境界(资源脚本::单例(), 0);
    她->_血量上限 = 她->_血量 = 100;
    她->_年龄上限 = 100;
    主->好友列表.push_back(她);
    随机.排({1, 0.2f});
    掷(22);
    ASSERT_EQ(末行(), "22岁：你的好友向你求婚");
    d.tap("同意");
    d.settle();
    // 23: a bully (married: two draws before the encounters, four of those before him), answered
    // with a fight that is fled (the flee's chance drawn low).
    随机.排({1, 1, 1, 1, 1, 1, 0.1f, 1});
    掷(23);
    层铺满画布();
    d.tap("奋起反抗");
    d.settle();
    ASSERT_TRUE(资源->面板字典.contains("战斗") && 资源->面板字典.at("战斗"));
    随机.排({0});
    d.tap("逃跑");
    d.settle();
    d.tap_if("战果");
    d.settle();
    下一年(1);

    const auto 经 = 盘上()->存档数组[0]->经历;
    EXPECT_EQ(经.计数.事件, (计次表{{"无事发生", 2}, {"求婚", 1}, {"遭人挑衅", 1}}));
    EXPECT_EQ(经.计数.结婚, 1);
    EXPECT_EQ(经.计数.逃, 1);
    EXPECT_EQ(经.胜 + 经.负, 0);
    EXPECT_EQ(经.计数.到过, (std::vector<std::string>{槽->地点->名称}));
    EXPECT_GE(经.计数.好友最多, 1);
}

// Deleting a slot whose life ended by 结束吧 keeps how it ended; one played on past that end is
// recorded as deleted. Each technique is named once though the one in use is a record of its own.
TEST_F(此生测试, 删档不改结束吧所记之结局_功法各列一次) {
    主->_年龄 = 30;
    主->_年龄上限 = 29 - (主->年龄上限() - 主->_年龄上限);
    auto 功 = std::make_shared<道具>();
    功->名称 = "大衍诀";
    主->功法 = 功;
    主->功法背包 = {std::make_shared<道具>(*功), 造道具(7, 4, "功法", "五禽戏", "下品功法", 1)};
    打开();
    d.tap("结束吧");
    d.settle();
    EXPECT_NE(d.text("此生/内容/内容列表/详情").find("功法：大衍诀、五禽戏"), std::string::npos)
        << d.text("此生/内容/内容列表/详情");
    d.tap("返回首页");
    d.settle();
    资源->存档 = 盘上();
    auto& 槽0 = *资源->存档->存档数组[0];
    此生记事::删档(槽0);
    ASSERT_EQ(资源->存档->往生.记录.size(), 1u);
    EXPECT_EQ(资源->存档->往生.记录[0].结局, "寿终");
    EXPECT_EQ(资源->存档->往生.人生总数, 1);

    槽0.角色->_年龄 += 5;  // played on from there
    此生记事::删档(槽0);
    ASSERT_EQ(资源->存档->往生.记录.size(), 1u);
    EXPECT_EQ(资源->存档->往生.记录[0].结局, "删档");
    EXPECT_EQ(资源->存档->往生.记录[0].年龄, 35);
    EXPECT_EQ(资源->存档->往生.人生总数, 1);
    EXPECT_EQ(资源->存档->往生.累计.结局, (计次表{{"寿终", 0}, {"删档", 1}}));
}

// 往生录 tells the figures across lives and charts the realms reached, one row per major realm of the
// table (rows at 0 included); a past life opens its summary and from there its story, read-only.
TEST_F(此生测试, 往生录有各世统计与境界图_往生条目开出此生与生平) {
    主->_年龄 = 20;
    打开();
    下一年(2);
    主->_年龄上限 = 22 - (主->年龄上限() - 主->_年龄上限);
    下一年(1);  // 23: the lifespan is past
    ASSERT_EQ(末行(), "23岁：你的寿命已不足");
    d.tap("结束吧");
    d.settle();
    d.tap("返回首页");
    d.settle();

    资源->存档 = 盘上();
    方法脚本::单例().显示一次<往生录面板>("往生录", 2);
    d.settle();
    EXPECT_EQ(d.text("统计"),
              "累计修行：23年\n战斗：胜0　负0　逃0\n结局：寿终1　战死0　飞升0　删档0\n"
              "常见之事：无事发生3次、寿命已不足1次");
    auto* 图 = d.find_visible("境界图")->get<engine::BarChart>();
    ASSERT_NE(图, nullptr);
    std::vector<std::string> 行;
    for (const auto& r : 图->rows()) 行.push_back(r.label + "=" + std::to_string(r.value));
    // The test world's realms are named "境界0" … : one major realm, "境界", reached once.
    EXPECT_EQ(行, (std::vector<std::string>{"境界=1"}));
    const auto 屏 = engine::text_mode_screen(d.scene(), 文字模式用语());
    EXPECT_NE(屏.find("境界　世数\n境界　1\n"), std::string::npos) << 屏;

    d.tap("往生条目");
    d.settle();
    d.tap("生平");
    d.settle();
    EXPECT_EQ(d.text("生平/标题"), "李青的生平");
    const auto 年 = d.texts("生平列表");
    ASSERT_EQ(年.size(), 3u);  // 20 to 22; 23 ended the life before its save
    EXPECT_EQ(年.front(), "20岁：无事发生");
    d.tap("返回");
    d.settle();
    EXPECT_EQ(d.text("此生/标题"), "此生至今");
}
