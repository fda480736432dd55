#pragma once
// 战斗: the grid battle panel, from setup to result. The main page shows "战斗" on layer 1 and calls
// 初始化 on it in the callback that receives the panel:
//
//   方法脚本::单例().显示面板<战斗>("战斗", 1, [敌人, 页 = engine::Ref<主页>(this)](战斗& z) {
//       z.初始化(敌人, *页, 0, nullptr);
//   });
//
// The battle works on the live characters of the current slot; health, spirit power, equipment and
// wear stay in them. On the end it reports to the main page (战斗奖励, 反抗结果) and through the
// events "阵亡", "玩家阵亡", "灵石", "更新玩家属性", then closes. It knows the main page only as a
// 战斗发起方 (framework/battle_host.hpp). A successful flee closes it and tells
// the main page (逃跑成功), whose year would otherwise have no way on.
//
// 拖拽: the drag handler on each unit of the protagonist's side; it moves units between own cells.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas_group.hpp"
#include "engine/component.hpp"
#include "engine/geometry.hpp"
#include "engine/handle.hpp"
#include "engine/node.hpp"
#include "engine/pointer.hpp"
#include "engine/routine.hpp"
#include "engine/text_lines.hpp"
#include "framework/battle_host.hpp"
#include "framework/panel.hpp"
#include "model/battle_rules.hpp"
#include "model/character.hpp"
#include "model/item.hpp"

class 战斗 : public 面板, public engine::TextLines {
  public:
    static constexpr int32_t 格子数 = 战场::格子数;
    using 队伍数组 = 战场::队伍数组;

    战场 场;                                         // the units; the rules (战局) play on it
    std::array<int32_t, 2>& 双方人数 = 场.双方人数;  // living units: [0] enemies, [1] own side
    std::vector<队伍数组>& 队伍 = 场.队伍;           // [team][starting cell]; never reordered
    std::map<int32_t, std::map<int32_t, engine::Ref<engine::Node>>> 格子;  // [team][cell index]
    std::map<std::shared_ptr<角色>, engine::Ref<engine::Node>> 对象;  // unit node of every placed character
    bool 战斗开始 = false;          // a turn is in progress: unit clicks and drags are ignored
    bool 开始判断战斗结果 = false;  // the grid is built: the end test runs every frame
    int32_t 玩家选择 = 0;           // 0 nothing (failed flee), 1 attack, 2 technique, 3 use 使用道具
    std::vector<engine::Ref<engine::Node>> 投掷物列表;  // attack texts in flight
    std::shared_ptr<道具> 使用道具;  // the consumable chosen for this turn (already taken from the bag)
    std::shared_ptr<道具> 搜刮道具;  // the loot of a kind-1 battle, none in kind 0
    engine::Ref<战斗发起方> zy;      // the main page that started the battle
    std::array<std::string, 3> 攻击文字颜色{"964300", "ff2616", "fcff02"};        // normal, technique, thrown
    std::array<std::string, 4> 飘字颜色{"ff0000", "24fe00", "53ddff", "53ddff"};  // by colour kind

    std::string type_name() const override { return "战斗"; }

    // --- setup ------------------------------------------------------------------------------------

    // Enters a battle against 敌人 for zy; v is the kind (0 fight back, 1 hunt or challenge), dj the
    // loot (none for kind 0).
    void 初始化(std::shared_ptr<角色> 敌人, 战斗发起方& zy, int32_t v, std::shared_ptr<道具> dj);
    // The header: whom the battle is against and the odds, estimated a slice a frame on copies.
    void 显示胜算(const 角色& 敌人, int32_t v);
    void 判断敌人参战人数(std::shared_ptr<角色> 敌人, int32_t v);
    void 判断玩家方参战人数();
    engine::Routine 初始化战斗();
    void 创建格子();
    void 初始化队伍(int32_t v);
    engine::Routine 计时(float f, engine::Ref<engine::Node> o);
    void 更新单位属性(const std::shared_ptr<角色>& r);

    // --- turns ------------------------------------------------------------------------------------

    void 点击(const std::string& 名称) override;
    void 回合开始();
    // The rules decide the whole turn at the press (本回合_); the units show it: each acts a frame
    // later, its attack leaves a frame after that and lands when its text arrives.
    void 队伍操作(int32_t v);
    engine::Routine 操作判定(int32_t v, std::shared_ptr<角色> r);
    int32_t 判定角色操作(const 角色& r) const { return 战局::判定角色操作(r); }
    engine::Routine 攻击(战斗行动 行动);
    std::shared_ptr<角色> 选择最近敌人(int32_t 位置, int32_t 敌人索引) {
        return 规则().选择最近敌人(位置, 敌人索引);
    }
    // Shows a landed attack: the target's bar and number, or its card gone.
    void 扣血(const 战斗行动& 行动);
    void 判断投掷物列表();
    void 判断游戏结果();
    void 游戏结束(int32_t v);

    // --- flights and floating numbers -------------------------------------------------------------

    engine::Routine 创建投掷文字(战斗行动 行动, std::string 文字);
    engine::Routine 飘字(int32_t 数值, int32_t 颜色种类, engine::Ref<engine::Node> tp);

    // --- side panel and dragging ------------------------------------------------------------------

    void 初始化详情面板(int32_t v);
    void 初始化消耗面板();
    void 格子昏暗(float f);

    // The rules of this battle, on its units, with the registry's tables and the game's random source.
    战局 规则();
    static int32_t 计算伤害(int32_t sh, int32_t 防御) { return 战局::计算伤害(sh, 防御); }
    // Whether the battle has ended (a result was reported or the protagonist fled).
    bool 已结束() const { return 已结束_; }

    // The node names this code looks up in its templates (for the template check).
    static void 声明模板名称();

    // --- the battle in words (battle/battle_words.cpp) ----------------------------------------------

    // Every line of this battle so far (speech, turns, actions), oldest first.
    const std::vector<std::string>& 战报行() const { return 战报_; }
    // The player asked for less motion: actions are lines in "战报" instead of flying texts and
    // floating numbers (read when the battle is entered).
    bool 减少动画() const { return 减少动画_; }
    // Text mode: the two sides as tables, the actions and the side panel under keys that stay put
    // (1 逃跑, 2 物品, 3 功法, 4 攻击, 5 敌方单位, 6 我方单位, 7 关闭, 8… 使用), and "swap A B".
    std::vector<engine::KeyedLine> text_lines() override;
    engine::TextReply text_command(const std::string& line) override;
    // Moves the own unit in cell 从 to cell 到 by the rule of a drop, swapping with a unit there; a
    // message when there is nothing to move or a turn is running.
    std::string 换位(int32_t 从, int32_t 到);

  protected:
    void update() override;
    // The two calls on the main page; tests without a main page replace them.
    virtual void 通知战斗奖励(int32_t 灵石, std::shared_ptr<道具> dj);
    virtual void 通知反抗结果(int32_t v);
    virtual void 通知逃跑成功();

  private:
    void 更新行动按钮();          // "1" and "2" by what the protagonist can use
    void 记一行(std::string 行);  // into 战报_, the list (less motion) and text mode
    void 布置战报();              // less motion: shrinks the grids and shows the list under them
    std::shared_ptr<角色> 格中单位(int32_t 格) const;    // the standing own unit in a cell, if any
    std::string 换位阻碍(int32_t 从, int32_t 到) const;  // why 换位 cannot happen, or ""
    std::vector<std::string> 战报_;
    int32_t 回合数_ = 0;
    bool 减少动画_ = false;
    void 设置按钮(const std::string& 名称, bool 可用);
    std::shared_ptr<角色> 主角() const;
    std::vector<战斗行动> 本回合_;  // this turn's actions, in the order the units act
    bool 已结束_ = false;  // 游戏结束 runs once, however many frames pass before the panel is gone

    // The floating numbers on screen, each in its row above its unit; 占飘字行 gives a new number
    // the lowest row its unit has free.
    struct 飘字位 {
        engine::Ref<engine::Node> 单位;
        engine::Ref<engine::Node> 字;
        int32_t 行 = 0;
    };
    std::vector<飘字位> 飘字中_;
    int32_t 占飘字行(const engine::Ref<engine::Node>& 单位, const engine::Ref<engine::Node>& 字);
};

class 拖拽 : public engine::Component, public engine::DragHandler, public engine::ClickHandler {
  public:
    std::shared_ptr<角色> r;
    engine::Vec2 坐标差;                 // pointer minus the unit's position at drag start
    engine::Ref<engine::Node> t;         // the unit node
    engine::Ref<engine::Node> rt;        // the same node as its rectangle
    engine::Ref<engine::Node> 拖拽父级;  // "视图1": the parent while dragged
    engine::Ref<engine::Node> 原父级;    // the cell at drag start
    engine::Ref<战斗> z;
    bool 拖拽状态 = false;
    engine::Ref<engine::CanvasGroup> cg;  // lets the drop see what lies under the unit

    std::string type_name() const override { return "拖拽"; }

    void 初始化(std::shared_ptr<角色> j, engine::Node& tp, 战斗& 战斗);
    void 更新位置(int32_t 位置, engine::Node& 新父级);

    // Drops this unit on h (a cell, another own unit, anything else) by the rule of a drag's end,
    // without the pointer: text mode's swap.
    void 放到(engine::Node* h);

    void on_drag_start(const engine::PointerEvent& e) override;
    void on_drag(const engine::PointerEvent& e) override;
    void on_drop(const engine::PointerEvent& e) override;
    void on_click(const engine::PointerEvent& e) override;

  private:
    void 放入(engine::Node& 格);  // into a cell, at its centre
    void 落到(engine::Node* h);   // the drop rule; 原父级 is where the unit came from
};
