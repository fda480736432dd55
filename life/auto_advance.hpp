#pragma once
// Auto-advance: presses the main page's 下一年 for the player at a pace of 1, 2, 4 or 8 years a
// second (the preference "自动速度"), and stops by itself, naming why in a toast, at anything that
// asks the player. It never presses anything but 下一年. The page's toggle "自动" beside 下一年
// (key A) turns it on and off and reads its state and pace ("自动 ×4", on: "自动中 ×4").
//
//   自动停因(所见)        the one decision: "" to go on, or why to stop
//   自动标签(开着, 速度)   the toggle's label
//   自动推进             the component on the main page that looks, decides and presses
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/text_lines.hpp"

class 主页;

// What the main page offers the player this frame.
struct 自动所见 {
    bool 有下一年 = false;    // a 下一年 a press would reach
    bool 下一年被挡 = false;  // a 下一年 under something (a battle, the map, a modal)
    std::string 挡住的 = "";  // what covers it: "战斗", "地图", "飞升面板", "询问" or ""
    std::vector<std::string> 其他选择{};  // the labels of the year's other pressable buttons
    bool 侧板打开 = false;                // a side panel (wealth, characters, shop, mounts) is out
    bool 新的复活机会 = false;            // a revive button appeared in the feed since the last year
    bool 存档刚失败 = false;              // a save failed since auto-advance was turned on
};

// Why auto-advance must stop here ("" = go on). Its order is the order of the questions a player
// would see first.
std::string 自动停因(const 自动所见& 所见);

std::string 自动标签(bool 开着, int 速度);

// In text mode it plays on between prompts at its pace, and a line typed stops it.
class 自动推进 : public engine::Component, public engine::TextRunner {
  public:
    std::string type_name() const override { return "自动推进"; }
    bool runs_on() const override { return 开着_; }
    void stop_running() override { 关(); }

    // The pace of the setting 自动速度 (1 when unset or not one of its choices).
    static int 偏好速度();
    // 速度 0: the preference's pace.
    void 开(int 速度 = 0);
    // Stops; a non-empty 原因 is shown ("自动已停：…").
    void 关(const std::string& 原因 = "");
    // The A key: on, or off when on.
    void 切换();
    bool 开着() const { return 开着_; }
    int 速度() const { return 速度_; }
    const std::string& 停因() const { return 停因_; }
    // Enter or Space while the year's 下一年 is on its way: up to 8 presses wait and apply one a year
    // as 下一年 arrives; all are dropped where auto-advance would stop (a choice, a battle, a panel).
    void 排队();
    int 排队数() const { return 排队_; }
    static constexpr int 最多排队 = 8;
    // What the page offers now (public for tests).
    自动所见 看();

  protected:
    void update() override;

  private:
    主页& 页();
    int 复活按钮数();
    void 推进();  // this frame's press, if one is due
    void 排定();  // when the next frame of its own is
    void 显示();  // the toggle's label and look

    // Presses 下一年 if it stands; false when the page asks the player (the reason in 停因) or is
    // between years.
    bool 按下一年(std::string& 停因);

    bool 开着_ = false;
    int 排队_ = 0;
    int64_t 上次按下帧_ = -1;
    int 速度_ = 1;
    double 下次_ = 0;  // scene time of the next press
    std::string 停因_;
    int 已见复活按钮_ = 0;
    uint64_t 已见存档变化_ = 0;
    std::string 已显示_;
};

// The script verb `auto` (docs/automation.md): `auto on [PACE]`, `auto off`, `auto wait [SECONDS]`
// (frames until it stops, then its state), `auto` (its state: "auto: on 4", "auto: off", or
// "auto: stopped 原因").
void 注册自动指令();
