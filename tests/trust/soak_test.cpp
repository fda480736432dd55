// Soak: a bot plays whole lives through the real screens (home, save slots, character creation, the
// main page with its side panels, shop, map and battles) with random choices over every button it
// can press, types odd names, and answers every rewarded video at random. After every year it
// checks that the game contained no error (the driver is strict), that the save file reads back
// equal to the state in memory, and that every list holds what the rules allow. It ends with a
// report of the lives, which doubles as a balance check of the tables.
//
//   XIANLU_SOAK_LIVES=200 XIANLU_SOAK_SEED=7 build/debug/xianlu_tests --gtest_filter='Soak*'
//
// XIANLU_SOAK_TRACE=1 prints every press (2: and the buttons offered); XIANLU_SOAK_SKIP=a,b leaves those
// buttons alone. The short run of tools/test plays a few lives; the seed is printed, so any failure replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/start_scene.hpp"
#include "ads/desktop_provider.hpp"
#include "framework/registry.hpp"
#include "engine/engine.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "framework/quiet_years.hpp"
#include "life/main_page.hpp"
#include "model/random.hpp"
#include "model/records.hpp"
#include "save/save_json.hpp"
#include "save/save_writer.hpp"
#include "save/story_file.hpp"
#include "screens/startup.hpp"
#include "tests/support/test_world.hpp"

namespace {

int env_int(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// ---------------------------------------------------------------- what the rules allow

void 查角色(const 角色& c, const std::string& 谁, const std::set<const 道具*>& 表中道具,
            std::vector<std::string>& 错) {
    auto 报 = [&](const std::string& s) { 错.push_back(谁 + "（" + c.名称 + "）：" + s); };
    auto 查道具表 = [&](const std::vector<std::shared_ptr<道具>>& 表, const char* 名, int32_t 种类,
                        bool 须是副本) {
        for (const auto& d : 表) {
            if (!d) {
                报(std::string(名) + " holds an empty entry");
                continue;
            }
            if (d->种类索引 != 种类)
                报(std::string(名) + " holds " + d->名称 + " of kind " + std::to_string(d->种类索引));
            // What enters a bag is a copy. (A technique studied to the end also goes in as the table's
            // own row, which keeps it out of later study offers; equipment may be shared rows.)
            if (须是副本 && 表中道具.contains(d.get()))
                报(std::string(名) + " holds the table's own row " + d->名称 + ", not a copy");
        }
    };
    查道具表(c.装备背包, "装备背包", 1, true);
    查道具表(c.消耗背包, "消耗背包", 2, true);
    查道具表(c.功法背包, "功法背包", 4, false);
    for (const auto& d : c.消耗背包)
        if (d && d->数量 < 1) 报("消耗背包 holds " + d->名称 + " ×" + std::to_string(d->数量));
    if (!c.功法列表.empty()) 报("功法列表 is not empty");
    if (c.武器 && c.武器->分类索引 != 0)
        报("the weapon " + c.武器->名称 + " is of category " + std::to_string(c.武器->分类索引));
    if (c.防具 && c.防具->分类索引 != 1)
        报("the armour " + c.防具->名称 + " is of category " + std::to_string(c.防具->分类索引));
    if (c.功法 && c.功法->种类索引 != 4) 报("uses " + c.功法->名称 + " as a technique");
    auto 查人表 = [&](const std::vector<std::shared_ptr<角色>>& 表, const char* 名, std::set<int32_t> 关系) {
        std::set<const 角色*> 见;
        for (const auto& o : 表) {
            if (!o) {
                报(std::string(名) + " holds an empty entry");
                continue;
            }
            if (!见.insert(o.get()).second) 报(std::string(名) + " holds " + o->名称 + " twice");
            if (o.get() == &c) 报(std::string(名) + " holds the character itself");
            if (!关系.contains(o->关系1))
                报(std::string(名) + " holds " + o->名称 + " with 关系1 " + std::to_string(o->关系1));
        }
    };
    查人表(c.宠物列表, "宠物列表", {4});
    查人表(c.亲人列表, "亲人列表", {1});
    查人表(c.好友列表, "好友列表", {2, 3});
    // A friend who marries keeps the friend's 关系1; the partner leaves the friend list.
    if (c.道侣 && c.道侣->关系1 != 2 && c.道侣->关系1 != 3)
        报("the partner " + c.道侣->名称 + " has 关系1 " + std::to_string(c.道侣->关系1));
    if (c.道侣 && std::find(c.好友列表.begin(), c.好友列表.end(), c.道侣) != c.好友列表.end())
        报("the partner " + c.道侣->名称 + " is still in 好友列表");
    if (!c.境界) 报("has no realm");
    if (c.境界索引 < 0 || c.境界索引 > 90) 报("realm key " + std::to_string(c.境界索引));
}

std::vector<std::string> 查规则(const 资源脚本& 资源) {
    std::vector<std::string> 错;
    const auto& 根 = *资源.存档;
    if (根.存档数量 < 1 || 根.存档数量 > 根.存档上限) 错.push_back("存档数量 " + std::to_string(根.存档数量));
    if (static_cast<int32_t>(根.存档数组.size()) != 根.存档上限)
        错.push_back("存档数组 does not match 存档上限");
    if (根.当前存档索引 < -1 || 根.当前存档索引 >= 根.存档上限)
        错.push_back("当前存档索引 " + std::to_string(根.当前存档索引));
    std::set<const 道具*> 表中道具;
    for (const auto& d : 资源.道具) 表中道具.insert(d.get());
    for (std::size_t i = 0; i < 根.存档数组.size(); ++i) {
        const auto& 槽 = 根.存档数组[i];
        if (!槽) continue;
        const std::string 名 = "slot " + std::to_string(i);
        if (槽->灵石() < 0) 错.push_back(名 + ": 灵石 " + std::to_string(槽->灵石()));
        if (!槽->角色) {
            错.push_back(名 + " has no protagonist");
            continue;
        }
        查角色(*槽->角色, 名 + " protagonist", 表中道具, 错);
        for (const auto* 表 : {&槽->角色->亲人列表, &槽->角色->好友列表, &槽->角色->宠物列表})
            for (const auto& o : *表)
                if (o) 查角色(*o, 名 + " companion", 表中道具, 错);
        if (!槽->坐骑列表.contains(槽->坐骑.first))
            错.push_back(名 + ": rides " + 槽->坐骑.first + ", not in its mount list");
    }
    return 错;
}

// ---------------------------------------------------------------- the bot

struct 一生 {
    std::string 名字;
    int32_t 年龄 = 0;
    int32_t 境界索引 = 0;
    std::string 境界;
    std::string 结局;
};

class 修士机器人 {
  public:
    修士机器人(engine::TestDriver& d, std::shared_ptr<桌面激励视频> 视频, uint32_t 种子)
        : d_(d), 视频_(std::move(视频)), rng_(种子) {}

    std::vector<一生> 生平;
    int 检查年数 = 0;

    // The last presses, oldest first, for the message of a failure.
    std::string 最近按下() const {
        std::string s;
        for (const auto& p : 最近_) s += "\n    " + p;
        return s;
    }

    // Plays until 人数 lives have ended (or the step budget is spent).
    void 玩(int 人数, int 步数上限) {
        for (int 步 = 0; static_cast<int>(生平.size()) < 人数 && 步 < 步数上限; ++步) {
            一步();
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

  private:
    engine::TestDriver& d_;
    std::shared_ptr<桌面激励视频> 视频_;
    std::mt19937 rng_;
    std::shared_ptr<玩家> 槽_;  // the slot of the life being played
    int32_t 上次年龄_ = -1;
    int32_t 飞升前_ = 0;
    int32_t 最高境界_ = 0;
    std::string 最高境界名_;
    const int 跟踪_ = env_int("XIANLU_SOAK_TRACE", 0);  // 1: print every press; 2: and what was offered
    const std::set<std::string> 跳过_ = 要跳过的();
    std::vector<std::string> 最近_;
    int 无进展步数_ = 0;

    // XIANLU_SOAK_SKIP="坐骑,看看货": buttons (by label or node name) a run leaves alone, to look past
    // a known fault while it is being fixed.
    static std::set<std::string> 要跳过的() {
        std::set<std::string> 集;
        std::istringstream in(std::getenv("XIANLU_SOAK_SKIP") ? std::getenv("XIANLU_SOAK_SKIP") : "");
        for (std::string 项; std::getline(in, 项, ',');)
            if (!项.empty()) 集.insert(项);
        return 集;
    }

    资源脚本& 资源() { return 资源脚本::单例(); }
    bool 在主页() { return 资源().面板字典.contains("主页"); }
    int 随(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string 随机名字() {
        static const std::vector<std::string> 字{
            "林", "苏", "青", "云", "<color=#ff0000>", "</color>", "{0}", "　", " ", "😀", "a",
            "龘", "\\", "%s", "<",  "&amp;",           "名",       "一"};
        std::string s;
        const int n = 1 + 随(9);
        for (int i = 0; i < n; ++i) s += 字[随(static_cast<int>(字.size()))];
        return s;
    }

    double 权重(const engine::ButtonInfo& b) {
        const std::string& l = b.label;
        if (l == "退出游戏") return 0;  // would quit the program
        if (跳过_.contains(l) || 跳过_.contains(b.name)) return 0;
        if (在主页()) {
            if (l == "下一年") return 10;
            if (l == "结束吧") return 6;
            if (l.rfind("广告", 0) == 0) return 3;
            if (b.name == "主页操作按钮") return 5;
            if (b.name == "0" && l == "返回") {
                engine::Button* top = d_.find_button("0", true);
                if (top && top->node().path().find("/主页/") != std::string::npos)
                    return 0.05;  // leave the page
                return 2;         // leave the map
            }
            return 1;  // side panels, their tabs and entries, the map's places, battle actions
        }
        if (l == "开始修仙" || l == "踏上仙路") return 10;
        if (b.name.rfind("存档", 0) == 0 && b.name != "存档") {
            // A slot: pressing one restarts the creation under way, so rarely while one is.
            if (创建中()) return 0.2;
            if (l.find("广告") != std::string::npos) return 1;
            return l.rfind("新游戏", 0) == 0 ? 6 : 3;
        }
        if (l == "删除存档") return 没有空槽() ? 6 : 0.3;
        if (l == "就这样") return 4;
        if (l == "换一个") return 1;
        if (l == "确定") return 5;
        if (l == "返回") return 0.1;
        if (l == "加入玩家群") return 0.1;
        return 3;  // creation choices
    }

    bool 创建中() {
        return d_.find_visible("选项按钮") || d_.find_visible("输入框") || d_.find_visible("就这样") ||
               d_.find_visible("删除存档");
    }

    bool 没有空槽() {
        const auto& 根 = *资源().存档;
        for (int32_t i = 0; i < 根.存档数量; ++i)
            if (!根.存档数组[i]) return false;
        return true;
    }

    void 答广告() {
        for (int i = 0; i < 3 && (视频_->加载中() || 视频_->播放中()); ++i) {
            static const char* 答[] = {"ad ok", "ad ok", "ad skip", "ad fail"};
            d_.run_line(答[随(4)]);
            d_.frames(5);
        }
    }

    void 一步() {
        if (d_.find_visible("输入框") && 随(2) == 0) {
            d_.type("输入框", 随机名字());
        }
        std::vector<engine::ButtonInfo> 可按;
        std::vector<double> 权;
        for (const auto& b : d_.buttons()) {
            if (!b.enabled) continue;
            const double w = 权重(b);
            if (w <= 0) continue;
            可按.push_back(b);
            权.push_back(w);
        }
        if (跟踪_ >= 2) {
            std::cout << "  offered:";
            for (std::size_t i = 0; i < 可按.size(); ++i)
                std::cout << " " << 可按[i].name << "「" << 可按[i].label << "」" << 权[i];
            std::cout << "\n";
        }
        if (!可按.empty()) {
            const auto& b = 可按[std::discrete_distribution<std::size_t>(权.begin(), 权.end())(rng_)];
            按(b);
        }
        d_.frames(8);
        答广告();
        看这一年();
        // A game that can no longer move on (every way forward disabled) is a fault too.
        if (++无进展步数_ == 3000) {
            const auto 图 = std::filesystem::temp_directory_path() / "xianlu-soak-stuck.png";
            d_.shot(图.string());
            ADD_FAILURE() << "no year passed in 3000 presses: the game is stuck (picture " << 图.string()
                          << ")\n  the last presses:" << 最近按下() << "\n"
                          << d_.dump();
            throw std::runtime_error("stuck");
        }
    }

    void 按(const engine::ButtonInfo& b) {
        if (跟踪_) std::cout << "  tap " << b.name << " 「" << b.label << "」\n";
        最近_.push_back(b.name + " 「" + b.label + "」");
        if (最近_.size() > 12) 最近_.erase(最近_.begin());
        // Labels repeat across lists ("关闭", "确定"); the top-most visible match is what a player hits.
        const std::string 名 = b.label.empty() || b.label.find('\n') != std::string::npos ? b.name : b.label;
        if (!d_.tap_if(名)) d_.tap_if(b.name);
    }

    void 看这一年() {
        if (!在主页()) {
            if (槽_) 一世终了();
            return;
        }
        const auto 槽 = 资源().玩家();
        if (槽 != 槽_) {
            if (槽_) 一世终了();
            槽_ = 槽;
            上次年龄_ = 槽->角色->年龄();
            飞升前_ = 资源().存档->飞升次数;
            最高境界_ = -1;
        }
        const auto& 主 = *槽->角色;
        if (主.境界索引 > 最高境界_ && 主.境界) {
            最高境界_ = 主.境界索引;
            最高境界名_ = 主.境界->名称;
        }
        if (主.年龄() == 上次年龄_) return;
        上次年龄_ = 主.年龄();
        ++检查年数;
        无进展步数_ = 0;
        每年检查();
    }

    void 每年检查() {
        SCOPED_TRACE("age " + std::to_string(上次年龄_) + " of " + 槽_->角色->名称);
        // The save of the state in memory reads back as that same state (ids, shared records and all).
        方法脚本::存档();
        const 读档结果 r = 方法脚本::读档();
        ASSERT_EQ(r.结果, 读档结果::情况::正常) << r.提示;
        ASSERT_EQ(序列化存档(*r.存档), 序列化存档(*资源().存档))
            << "the save does not read back as the state in memory";
        for (const auto& e : 查规则(资源())) ADD_FAILURE() << e;
        查生平();
    }

    // The story on disk is the story on screen: every completed year's log and feed lines, in order.
    // The current year's line (and feed lines still on their way) may be on screen only.
    void 查生平() {
        const auto 页 = 资源().面板字典.at("主页");
        if (!页) return;
        存档写入器::单例().等待();
        const auto 读 = 读生平(生平路径(engine::platform().data_dir(), 槽_->经历.编号), 槽_->角色->_年龄);
        EXPECT_TRUE(读.提示.empty()) << 读.提示;
        std::vector<std::string> 志, 相;
        for (const auto& 年 : 读.年) {
            志.insert(志.end(), 年.日志.begin(), 年.日志.end());
            相.insert(相.end(), 年.相关.begin(), 年.相关.end());
        }
        const auto 屏上 = [&](const char* 列表) { return 列表行文(*页->node().find_descendant(列表)); };
        const auto 屏志 = 屏上("日志列表");
        const auto 屏相 = 屏上("相关列表");
        if (const auto* 主 = dynamic_cast<const 主页*>(页.get()); 主 && 主->合并无事之年()) {
            // Quiet years folded: the log shows the story folded, with or without the current year
            // (the last node keeps its own words, shown or hidden).
            const auto 所见 = 列表所见(*页->node().find_descendant("日志列表"));
            auto 连当年 = 志;
            if (!屏志.empty()) 连当年.push_back(屏志.back());
            EXPECT_TRUE(所见 == 合并无事之年(志) || 所见 == 合并无事之年(连当年))
                << "the folded log differs from the story";
        } else {
            ASSERT_LE(志.size(), 屏志.size());
            EXPECT_LE(屏志.size() - 志.size(), 1u) << "a completed year is missing from the story";
            EXPECT_TRUE(std::equal(志.begin(), 志.end(), 屏志.begin()))
                << "the saved log differs from the screen";
        }
        ASSERT_LE(相.size(), 屏相.size());
        EXPECT_TRUE(std::equal(相.begin(), 相.end(), 屏相.begin()))
            << "the saved feed differs from the screen";
    }

    void 一世终了() {
        一生 世;
        const auto& 主 = *槽_->角色;
        世.名字 = 主.名称;
        世.年龄 = 主.年龄();
        世.境界索引 = 最高境界_;
        世.境界 = 最高境界名_;
        if (资源().存档->飞升次数 > 飞升前_)
            世.结局 = "飞升";
        else if (主.打架嘎())
            世.结局 = "阵亡";
        else if (主.寿命嘎())
            世.结局 = "寿终";
        else
            世.结局 = "离开";  // left the page; the slot may be continued later
        槽_.reset();
        if (世.结局 != "离开") 生平.push_back(世);
    }
};

std::string 报告(const std::vector<一生>& 生平, int 年数, uint32_t 种子) {
    std::ostringstream o;
    o << "soak (seed " << 种子 << "): " << 生平.size() << " lives, " << 年数 << " years checked\n";
    std::map<std::string, int> 结局;
    std::map<int, int> 大境界;  // by tens of realm keys
    long 总年龄 = 0;
    int 最长 = 0, 最高 = 0;
    for (const auto& s : 生平) {
        o << "  " << s.名字 << "：" << s.年龄 << "岁，" << s.境界 << "（" << s.境界索引 << "），" << s.结局
          << "\n";
        ++结局[s.结局];
        ++大境界[s.境界索引 / 10];
        总年龄 += s.年龄;
        最长 = std::max(最长, s.年龄);
        最高 = std::max(最高, s.境界索引);
    }
    if (!生平.empty()) {
        o << "  ages: mean " << 总年龄 / static_cast<long>(生平.size()) << ", longest " << 最长
          << "; highest realm key " << 最高 << "\n  endings:";
        for (const auto& [k, v] : 结局) o << " " << k << " " << v;
        o << "\n  realms reached (keys by tens):";
        for (const auto& [k, v] : 大境界) o << " " << k * 10 << "-" << k * 10 + 9 << ": " << v;
        o << "\n";
    }
    return o.str();
}

}  // namespace

TEST(Soak, RandomLivesStayWithinTheRulesAndTheirSavesReadBack) {
    const int 人数 = env_int("XIANLU_SOAK_LIVES", 2);
    const uint32_t 种子 = static_cast<uint32_t>(env_int("XIANLU_SOAK_SEED", 20261223));
    单例替换<资源脚本> 资源;
    单例替换<事件脚本> 事件;
    MtRandom 随机{种子};
    ScopedRandomSource 随机源{随机};
    auto 视频 = std::make_shared<桌面激励视频>(桌面激励视频::选项{.自动播放 = false, .打印日志 = false});
    注册广告指令();
    存档写入器::单例().后台(true);  // as the game saves

    engine::TestDriver d({.assets_root = XIANLU_SOURCE_ASSETS});
    构建启动场景(d.scene().root(), 视频);
    d.settle();

    修士机器人 机器人(d, 视频, 种子);
    try {
        机器人.玩(人数, 人数 * 6000);
    } catch (const std::exception& e) {
        // A contained error (the driver is strict) or a verb that could not act.
        ADD_FAILURE() << e.what() << "\n  after these presses (seed " << 种子 << "):" << 机器人.最近按下();
    }
    存档写入器::单例().后台(false);
    std::cout << 报告(机器人.生平, 机器人.检查年数, 种子);
    EXPECT_EQ(static_cast<int>(机器人.生平.size()), 人数) << "the lives did not end within the step budget";
}
