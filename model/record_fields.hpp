#pragma once
// The fields of each record, in declared order, listed once: the save's writer and reader and the
// tables' loader (a row's attributes are these names) all walk them. A visitor is called as
// v("name", field) for every field, v.可选("name", field) for one older files may lack.
#include <variant>

#include "model/place_fields.hpp"
#include "model/records.hpp"

template <class V, class T>
void 道具字段(V& v, T& d) {
    v("种类索引", d.种类索引);
    v("分类索引", d.分类索引);
    v("种类名称", d.种类名称);
    v("分类名称", d.分类名称);
    v("索引", d.索引);
    v("名称", d.名称);
    v("道具品质", d.道具品质);
    v("攻击力", d.攻击力);
    v("耐久度", d.耐久度);
    v("耐久度上限", d.耐久度上限);
    v("价值", d.价值);
    v("攻击文字", d.攻击文字);
    v("防御力", d.防御力);
    v("效力", d.效力);
    v("回血", d.回血);
    v("回灵", d.回灵);
    v("伤害", d.伤害);
    v("等级", d.等级);
    v("基础血量", d.基础血量);
    v("基础灵力", d.基础灵力);
    v("基础攻击力", d.基础攻击力);
    v("基础防御力", d.基础防御力);
    v("基础年龄", d.基础年龄);
    v("奖励", d.奖励);
    v("功法品质", d.功法品质);
    v("学习时间", d.学习时间);
    v("消耗", d.消耗);
    v("数量", d.数量);
}

// The columns the save carries (model/place_fields.hpp).
template <class V, class T>
void 地点字段(V& v, T& d) {
    for (const auto& 列 : 地点列表)
        if (列.存档) std::visit([&](auto 指针) { v(列.名, d.*指针); }, 列.指针);
}

template <class V, class T>
void 境界字段(V& v, T& d) {
    v("索引", d.索引);
    v("名称", d.名称);
    v("等级", d.等级);
    v("天赋", d.天赋);
    v("血量", d.血量);
    v("灵力", d.灵力);
    v("攻击力", d.攻击力);
    v("防御力", d.防御力);
    v("年龄", d.年龄);
    v("价值", d.价值);
}

template <class V, class T>
void 角色字段(V& v, T& c) {
    v("xb", c.xb);
    v("cs", c.cs);
    v("zz", c.zz);
    v("gx1", c.gx1);
    v("gx2", c.gx2);
    v("皮肤数组", c.皮肤数组);
    v("名称", c.名称);
    v("性别", c.性别);
    v("出身", c.出身);
    v("资质", c.资质);
    v("关系1", c.关系1);
    v("关系2", c.关系2);
    v("关系名称", c.关系名称);
    v("境界索引", c.境界索引);
    v("_天赋", c._天赋);
    v("_血量", c._血量);
    v("_血量上限", c._血量上限);
    v("_灵力", c._灵力);
    v("_灵力上限", c._灵力上限);
    v("_攻击", c._攻击);
    v("_防御", c._防御);
    v("_年龄", c._年龄);
    v("_年龄上限", c._年龄上限);
    v("学习功法倒计时", c.学习功法倒计时);
    v("正在学习功法", c.正在学习功法);
    v("境界", c.境界);
    v("武器", c.武器);
    v("防具", c.防具);
    v("功法", c.功法);
    v("宠物列表", c.宠物列表);
    v("装备背包", c.装备背包);
    v("消耗背包", c.消耗背包);
    v("功法背包", c.功法背包);
    v("亲人列表", c.亲人列表);
    v("好友列表", c.好友列表);
    v("功法列表", c.功法列表);
    v("道侣", c.道侣);
    v("攻击文字", c.攻击文字);
    v("位置", c.位置);
    v("阵营", c.阵营);
}

template <class V, class T>
void 玩家字段(V& v, T& p) {
    v("_灵石", p._灵石);
    v("角色", p.角色);
    v("地点", p.地点);  // written inline: a copy, not the table's record
    v("坐骑列表", p.坐骑列表);
    v("坐骑", p.坐骑);
    v.可选("经历", p.经历);  // absent from files of format 1
}

template <class V, class T>
void 存档数据字段(V& v, T& d) {
    v("存档数量", d.存档数量);
    v("存档上限", d.存档上限);
    v("存档数组", d.存档数组);
    v("当前存档索引", d.当前存档索引);
    v("飞升次数", d.飞升次数);
    v.可选("往生录", d.往生);  // absent from files of format 1
}

template <class V, class T>
void 里程碑字段(V& v, T& m) {
    v("年龄", m.年龄);
    v("文字", m.文字);
}

template <class V, class T>
void 人生经历字段(V& v, T& e) {
    v("编号", e.编号);
    v("最高境界索引", e.最高境界索引);
    v("最高境界", e.最高境界);
    v("最高境界年龄", e.最高境界年龄);
    v("胜", e.胜);
    v("负", e.负);
    v("里程碑", e.里程碑列表);
    v.可选("最强敌手", e.最强敌手);  // absent from files before format 3
    v.可选("计数", e.计数);          // absent from files before format 4
    v.若真("一命", e.一命);          // format 5, written only when set
    v.若真("已了", e.已了);
}

template <class V, class T>
void 敌手字段(V& v, T& e) {
    v("名称", e.名称);
    v("境界", e.境界);
    v("境界索引", e.境界索引);
    v("战力", e.战力);
    v("年龄", e.年龄);
}

template <class V, class T>
void 往生记录字段(V& v, T& r) {
    v("编号", r.编号);
    v("名称", r.名称);
    v("皮肤", r.皮肤);
    v("性别", r.性别);
    v("出身", r.出身);
    v("资质", r.资质);
    v("天赋", r.天赋);
    v("年龄", r.年龄);
    v("最高境界", r.最高境界);
    v("最高境界索引", r.最高境界索引);
    v("最高境界年龄", r.最高境界年龄);
    v("结局", r.结局);
    v("灵石", r.灵石);
    v("道侣", r.道侣);
    v("好友", r.好友);
    v("宠物", r.宠物);
    v("法宝", r.法宝);
    v("功法", r.功法);
    v("胜", r.胜);
    v("负", r.负);
    v("里程碑", r.里程碑列表);
    v("日期", r.日期);
    v.可选("计数", r.计数);  // absent from files before format 4
    v.若真("一命", r.一命);  // format 5, written only when set
}

template <class V, class T>
void 往生录字段(V& v, T& b) {
    v("人生总数", b.人生总数);
    v("下个编号", b.下个编号);
    v("记录", b.记录);
    v.可选("累计", b.累计);  // absent from files before format 4: made again from the records
}

template <class V, class T>
void 人生计数字段(V& v, T& c) {
    v("逃", c.逃);
    v("绝交", c.绝交);
    v("离婚", c.离婚);
    v("结婚", c.结婚);
    v("到过", c.到过);
    v("本境界索引", c.本境界索引);
    v("本境界起", c.本境界起);
    v("一境最久", c.一境最久);
    v("灵石最多", c.灵石最多);
    v("道具最多", c.道具最多);
    v("功法最多", c.功法最多);
    v("坐骑最多", c.坐骑最多);
    v("好友最多", c.好友最多);
    v("宠物最多", c.宠物最多);
    v("事件", c.事件);
}

template <class V, class T>
void 往生累计字段(V& v, T& a) {
    v("年数", a.年数);
    v("胜", a.胜);
    v("负", a.负);
    v("逃", a.逃);
    v("结局", a.结局);
    v("境界", a.境界);
    v("事件", a.事件);
}
