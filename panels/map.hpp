#pragma once
// 地图: the map panel on layer 2. Lists every place in table order; a place whose unlock level the
// protagonist's realm has reached can be pressed to move there at once ("(选中)" marks the choice of
// this showing, "当前所在" beside the place the protagonist is in); a locked one names, in parentheses, the
// realm that opens it. Under each: the realms of the beings met there, the odds against one of them
// (fought off the frame on copies, a few runs a frame, on a random stream of the map's own) and the
// place's yearly chances; a move to a place where those odds are deadly asks first. Every move fires
// "更新地图". Created on each press of the main page's "3", destroyed by "0".
//
//   地图::显示();   // the main page's "3"
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "engine/text.hpp"
#include "framework/panel.hpp"

struct 地点;

class 地图 : public 面板 {
  public:
    engine::Ref<engine::Text> 选中;  // the label of the place chosen in this showing
    std::string 选中地点;            // that place's name without the mark

    void 点击(const std::string& 名称) override;
    std::string type_name() const override { return "地图"; }

    // Shows the map on layer 2 unless one is shown or still on its way: two presses of "3" before the
    // first copy arrives open one map (a second would clash with the first in the panel registry).
    static void 显示();

    // The node names the map's code looks up in 面板/地图 and UI/地图.
    static void 声明模板名称();

  protected:
    void start() override;

  private:
    struct 地点行 {
        std::shared_ptr<地点> 点;
        engine::Ref<engine::Text> 危险;
        std::string 所遇;      // "遇见：甲–乙"
        std::string 最低境界;  // the lowest realm met there, "" when none
        int32_t 最低等级 = 0;
        std::optional<int32_t> 胜算;  // percent, once estimated
    };
    engine::Routine 估计各地胜算();
    void 写危险(地点行& 行);
    // Asks first when the odds there are deadly; otherwise moves at once.
    void 请求前往(engine::Text& 标签, const std::shared_ptr<地点>& 点, engine::Ref<engine::Node> 标记);
    void 前往(engine::Text& 标签, const std::shared_ptr<地点>& 点);
    void 标出当前(engine::Ref<engine::Node> 标记);

    engine::Ref<engine::Node> 当前标记_;  // the "当前" mark of the place the protagonist is in
    std::vector<地点行> 行_;
};
