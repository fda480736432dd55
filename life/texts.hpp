#pragma once
// The main page's own words (the year's come from the rules: model/texts.hpp, xml/年事.xml).
// Templates take {名} placeholders, filled by 填写 (model/conditions.hpp).
#include <string_view>

namespace 主页文字 {

inline constexpr std::string_view 日志行 = "{岁}岁：{事}";
inline constexpr std::string_view 突破概率 = "突破概率：{比}%";
inline constexpr std::string_view 突破概率无 = "突破概率：-";

// The marriage; 称 is "{名}({性别})({境界})".
inline constexpr std::string_view 求婚者称 = "{名}({性别})({境界})";
inline constexpr std::string_view 同意求婚 = "{称}向你求婚,你同意了";
inline constexpr std::string_view 同意并离婚 = "你同意了并且与爱人离婚";
inline constexpr std::string_view 断绝关系 = "{名}与你断绝关系";
inline constexpr std::string_view 同意 = "你同意了";
inline constexpr std::string_view 喜结连理 = "你与{称}喜结连理";

// A battle's end.
inline constexpr std::string_view 战斗奖品 = "战斗胜利,获得灵石{灵石},获得{物名}({品质})";
inline constexpr std::string_view 赢了 = ",你赢了";
inline constexpr std::string_view 输了 = ",你输了";
inline constexpr std::string_view 你阵亡了 = "你阵亡了";
inline constexpr std::string_view 结束吧 = "结束吧";
inline constexpr std::string_view 广告复活 = "广告复活";

// Companions who fell or outlived their years, and the videos' rewards; 关系 is the relation's name.
inline constexpr std::string_view 同伴阵亡 = "{名}({关系})阵亡,节哀!";
inline constexpr std::string_view 同伴寿终 = "{名}({关系})寿终已故,节哀!";
inline constexpr std::string_view 你复活了 = "你复活了";
inline constexpr std::string_view 你延寿 = "你成功延寿百年";
inline constexpr std::string_view 同伴救回 = "{名}({关系})被救了回来";
inline constexpr std::string_view 同伴延寿 = "{名}({关系})成功延寿百年";
inline constexpr std::string_view 没有广告组件 = "主页：没有广告组件，无法播放广告";

// Escape's question, the status line, the map before 11.
inline constexpr std::string_view 返回首页 = "返回首页？";
inline constexpr std::string_view 确定 = "确定";
inline constexpr std::string_view 取消 = "取消";
inline constexpr std::string_view 状态行人物 =
    "{名}　{岁}岁　{境界}　血量{血量}/{血量上限}　灵力{灵力}/{灵力上限}　";
inline constexpr std::string_view 状态行灵石 = "灵石{灵石}　{地点}";
inline constexpr std::string_view 地图未开 = "十一岁后可以查看地图";

}  // namespace 主页文字
