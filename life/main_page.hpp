#pragma once
// 主页: the panel on which a life is played, one year at a time. Its methods live in one .cpp per
// concern:
//   life/hub.cpp        first showing, 点击, the button row, the feed, the display refreshers
//   life/year.cpp       the year step, breakthroughs, the notices of fallen or departed companions
//   life/roll.cpp       the yearly log routine: roll the year (model/year_roll.hpp), then show it
//   life/outcomes.cpp   gain sequences, choice actions, the battle entry and the battle's results
//   life/rewards.cpp    the main page's rewarded-video handlers
//   life/side_panels.cpp  the side panels (wealth, characters, shop, mounts): handed to the panels'
//                       code (panels/side_panels.hpp) through framework/main_page_panels.hpp
//
//   方法脚本::单例().显示面板<主页>("主页", 1, nullptr);   // or 显示主页 (framework/main_page_entry.hpp)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/node.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"
#include "engine/text.hpp"

namespace engine {
class Button;
}
#include "framework/ad_kinds.hpp"
#include "framework/main_page_panels.hpp"
#include "framework/panel.hpp"
#include "model/character.hpp"
#include "model/item.hpp"
#include "model/mount.hpp"
#include "model/year_roll.hpp"

class 本年胜绩;
struct 年事;  // one year as shown: what the rules rolled and its log line (life/year_event.hpp)

class 主页 : public 侧板宿主 {
  public:
    // --- fields (the merchant's stock and the mount a video unlocks: 侧板宿主) ---------------------

    engine::Ref<engine::Text> 当前日志文本;  // the newest log line
    std::shared_ptr<角色> 广告奖励角色;      // whom a paid revive or life extension is for
    engine::Ref<engine::Node> 广告奖励按钮;  // the revive button of that notice line

    std::string type_name() const override { return "主页"; }
    // Shows the page on layer 1 (once, however fast it is asked for): what the slot panel's start does.
    static void 显示(方法脚本& 方法);

    // --- hub (life/hub.cpp) -----------------------------------------------------------------------

    void 点击(const std::string& 名称) override;
    // One button under "操作按钮列表" labelled v; it arrives in a later frame, in request order, and
    // 装点 (may be empty) dresses it then.
    void 创建操作按钮(const std::string& v, std::function<void()> 动作,
                      std::function<void(engine::Node&)> 装点 = nullptr);
    // A fight's button (战 with the year's 应战) shows under its label whom it is against and the odds,
    // estimated a slice a frame on copies; empty for any other choice.
    std::function<void(engine::Node&)> 胜算标注(const 年结果& 果, const 年抉择& 选);
    // One line under "相关列表": 填充 sets it up on arrival; 按下 (may be empty) runs on its "复活按钮".
    void 创建文本(std::function<void(engine::Node&)> 填充, std::function<void(engine::Node&)> 按下);
    engine::Routine 相关事件(std::string str) override;
    // A feed line that is also a milestone of the life (a marriage): counted at the year's save point.
    engine::Routine 里程碑事件(std::string str);
    // What this year adds to the life's figures, made on first use.
    本年胜绩& 本年记录();
    void 更新灵石() override;
    void 更新地图();
    void 更新皮肤();
    void 更新玩家坐骑() override;
    void 判断主角年龄是否可点地图();
    void 更新玩家角色属性() override;
    // The year's one "下一年" where a pointer press would reach it (not under the ascension panel,
    // a battle, the map or a modal); null otherwise, or when two stand (a fault: press neither).
    engine::Button* 可按的下一年();
    // The revive buttons still offered in the feed (scrolled away or not), from those the page
    // keeps: what auto-advance asks at every press costs the offers, not the feed.
    int 复活机会数();
    // Whether this page folds quiet years: the setting 合并无事之年 as the page opened (the earlier
    // years are folded as they are read then; a change applies from the next opening).
    bool 合并无事之年() const { return 合并无事之年_; }

    // --- year step (life/year.cpp) ----------------------------------------------------------------

    void 进行下一年();
    void 下一年(角色& j);
    void 阵亡(std::shared_ptr<角色> j);
    engine::Routine 有人阵亡(std::shared_ptr<角色> j);
    engine::Routine 有人寿终(std::shared_ptr<角色> j);

    // --- yearly roll (life/roll.cpp) --------------------------------------------------------------

    // Saves, then rolls the year and shows it once its log line arrives.
    engine::Routine 更新日志(int32_t 年龄);
    // The year's rules (model/year_roll.hpp) for this page's slot, with the game's random source.
    // They change nothing: 更新日志 shows and applies what they return.
    年结果 童年(int32_t 年龄);
    年结果 成年(int32_t 年龄);
    年结果 奇遇(int32_t 年龄);

    // --- outcomes (life/outcomes.cpp) -------------------------------------------------------------

    engine::Routine 结识(std::shared_ptr<角色> js);
    engine::Routine 获得道具(std::shared_ptr<道具> dj, int32_t v);
    engine::Routine 获得宠物(std::shared_ptr<角色> js);
    engine::Routine 获得灵石(int64_t 数量);
    // Called by the battle after a victory (its stones already added); dj may be empty.
    void 战斗奖励(int32_t v, std::shared_ptr<道具> dj) override;
    // Called by the battle when it ends: 1 won, 0 lost.
    void 反抗结果(int32_t v) override;
    // Called by the battle after a successful flee: the year goes on with "下一年".
    void 逃跑成功() override;

    // --- side panels (life/side_panels.cpp: each handed to the panels' code, 侧板代码) -------------

    // wealth panel (panels/wealth.cpp)

    void 打开财富面板();
    void 更新财富列表(int32_t v);
    void 更新装备背包();
    void 更新消耗背包();
    void 更新宠物背包();
    void 更新功法背包();
    void 更新财富页面物品数量();

    // character panel (panels/characters.cpp)

    void 打开角色面板();
    void 更新角色列表(int32_t v);
    void 创建玩家角色单位(std::shared_ptr<角色> r, bool b, std::function<void(engine::Node&)> 处理,
                          const std::string& str);
    void 更新亲人列表();
    void 更新好友列表();
    void 更新角色页面物品数量();

    // shop (panels/shop.cpp)

    void 打开商店面板();
    void 更新商店列表(int32_t v);
    void 商店装备列表();
    void 商店消耗列表();
    void 更新商店页面物品数量();

    // mounts (panels/mounts.cpp)

    void 打开坐骑面板();
    void 更新坐骑列表();
    void 解锁坐骑();

    // --- rewarded videos (life/rewards.cpp) -------------------------------------------------------

    void 复活奖励();
    void 延寿奖励();
    void 复活奖励2();
    void 延寿奖励2();

    // The node names this page's code looks up in its templates (for the template check).
    static void 声明模板名称();

  protected:
    void start() override;
    void on_destroy() override;
    // The save at the start of every year (the benchmarks time it apart from the year's rules).
    virtual void 每年存档();

    // --- panels helpers (panels/*.cpp) ------------------------------------------------------------

    // --- life helpers (life/*.cpp) ----------------------------------------------------------------
  private:
    角色& 主角() const;
    const 玩家& 当前槽() const;
    void 添加监听();
    void 移除监听();
    void 绑定按键();
    void 按下唯一下一年();
    // Number keys and Escape press what the player could press: the button named 名称 if reachable.
    bool 可按(const std::string& 名称);
    void 按下可见按钮(const std::string& 名称);
    // Escape with nothing to close: "返回" after asking (life/leave_question.cpp).
    void 询问返回();
    void 清空操作按钮();
    void 下一年按钮();
    // A feed line with text alone (no revive button); gain sequences wait a frame and scroll after it.
    // 里程碑: the line is also a milestone of the life (framework/year_victories.hpp).
    void 相关行(const std::string& 文字, bool 里程碑 = false);
    engine::Routine 记相关(std::string str, bool 里程碑);
    void 滚到底(const std::string& 滚动视图);
    static void 追加(engine::Ref<engine::Text> 行, const std::string& 文字);
    engine::Routine 阵亡通知(std::shared_ptr<角色> j, std::string 文字, 广告种类 广告类型);
    // Whether j is still one of the protagonist's relatives, friends, pets or the partner.
    bool 在身边(const std::shared_ptr<角色>& j) const;
    // Disables the revive buttons of notices whose companion has left every list since.
    void 收回错过的机会();
    // 准备 runs only when no video is loading: a second request is dropped by the glue, and must not
    // retarget the reward of the first.
    void 请求广告(广告种类 类型, const std::function<void()>& 准备 = nullptr);
    void 打开地图();
    // The map button, dimmed before age 11, says when it opens instead of ignoring a press.
    void 说明地图何时开放();

    // With 合并无事之年 on, a quiet year's line 行 that continues the quiet run of the line before it
    // (a node, or the last of the earlier years' column) joins it: that line reads the whole run and
    // 行 is hidden, keeping its own words for the story.
    void 并入无事之年(engine::Node& 行);
    // The year shown once its log line has arrived: the line, the effects, the buttons, an ambush.
    void 显示年事(engine::Node& 行, std::shared_ptr<年事> 事);
    void 施加(const 年效果& 效果);
    std::function<void()> 抉择动作(std::shared_ptr<年事> 事, const 年抉择& 选);
    // A threat's answer: 忍 ends the year, 战 fights the year's 应战.
    void 忍或战(std::shared_ptr<年事> 事, const 年抉择& 答);
    void 回应(const 年事& 事, const std::string& 文字, bool 先说);
    void 学习抉择(std::shared_ptr<年事> 事, const 年抉择& 选);
    void 求婚抉择(std::shared_ptr<年事> 事, const 年抉择& 选);
    void 结婚(const 年事& 事);
    void 进货();
    void 进入战斗(std::shared_ptr<角色> 敌人, int32_t 种类, std::shared_ptr<道具> 奖品);

    bool 已监听_ = false;
    bool 合并无事之年_ = false;
    std::vector<engine::BindingId> 按键_;
    // The revive buttons still offered in the feed, with whom each is for.
    std::vector<std::pair<engine::Ref<engine::Node>, std::shared_ptr<角色>>> 复活机会_;
};
