#pragma once
// The main page's own words (the year's come from the rules: model/texts.hpp, xml/年事.xml).
// Templates take {name} places, filled by fmt's named arguments ("name"_a = …).
#include <string_view>

namespace 主页文字 {

inline constexpr std::string_view 日志行 = "{age}岁：{event}";
inline constexpr std::string_view 突破概率 = "突破概率：{percent}%";
inline constexpr std::string_view 突破概率无 = "突破概率：-";

// The marriage; 称 is "{name}({sex})({realm})".
inline constexpr std::string_view 求婚者称 = "{name}({sex})({realm})";
inline constexpr std::string_view 同意求婚 = "{who}向你求婚,你同意了";
inline constexpr std::string_view 同意并离婚 = "你同意了并且与爱人离婚";
inline constexpr std::string_view 断绝关系 = "{name}与你断绝关系";
inline constexpr std::string_view 同意 = "你同意了";
inline constexpr std::string_view 喜结连理 = "你与{who}喜结连理";

// A battle's end.
inline constexpr std::string_view 战斗奖品 = "战斗胜利,获得灵石{stones},获得{item}({quality})";
inline constexpr std::string_view 赢了 = ",你赢了";
inline constexpr std::string_view 输了 = ",你输了";
inline constexpr std::string_view 你阵亡了 = "你阵亡了";
inline constexpr std::string_view 结束吧 = "结束吧";
inline constexpr std::string_view 广告复活 = "广告复活";

// Companions who fell or outlived their years, and the videos' rewards; 关系 is the relation's name.
inline constexpr std::string_view 同伴阵亡 = "{name}({relation})阵亡,节哀!";
inline constexpr std::string_view 同伴寿终 = "{name}({relation})寿终已故,节哀!";
inline constexpr std::string_view 你复活了 = "你复活了";
inline constexpr std::string_view 你延寿 = "你成功延寿百年";
inline constexpr std::string_view 同伴救回 = "{name}({relation})被救了回来";
inline constexpr std::string_view 同伴延寿 = "{name}({relation})成功延寿百年";
inline constexpr std::string_view 没有广告组件 = "主页：没有广告组件，无法播放广告";

// Escape's question, the status line, the map before 11.
inline constexpr std::string_view 返回首页 = "返回首页？";
inline constexpr std::string_view 确定 = "确定";
inline constexpr std::string_view 取消 = "取消";
inline constexpr std::string_view 状态行人物 =
    "{name}　{age}岁　{realm}　血量{health}/{health_max}　灵力{mana}/{mana_max}　";
inline constexpr std::string_view 状态行灵石 = "灵石{stones}　{place}";
inline constexpr std::string_view 地图未开 = "十一岁后可以查看地图";

}  // namespace 主页文字
