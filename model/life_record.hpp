#pragma once
// What a life leaves behind: its running figures, kept with its slot and updated at the year's save
// points (so a re-rolled year never counts twice) and by 结束吧 (a year lost is counted though the
// slot goes back to its start), and the record of an ended life in 往生录.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct 里程碑 {
    int32_t 年龄 = 0;
    std::string 文字;
};

struct 角色;
struct 玩家;

// Counts by name (events by kind, causes of end, major realms); the file keeps them in this order.
using 计次表 = std::map<std::string, int64_t>;

// What a life did, beyond its battles and milestones: counted at the year's save points from the
// year as it is saved, so a year rolled again never counts twice. Read as zero from older saves.
struct 人生计数 {
    int32_t 逃 = 0;    // battles fled
    int32_t 绝交 = 0;  // relatives and friends cut off
    int32_t 离婚 = 0;
    int32_t 结婚 = 0;
    std::vector<std::string> 到过;  // places, in the order first stayed at
    int32_t 本境界索引 = -1;        // the realm held at the last save point, and since when
    int32_t 本境界起 = 0;
    int32_t 一境最久 = 0;  // the most years at one realm
    int64_t 灵石最多 = 0;
    int32_t 道具最多 = 0;  // equipment and consumable entries
    int32_t 功法最多 = 0;
    int32_t 坐骑最多 = 0;  // unlocked mounts
    int32_t 好友最多 = 0;
    int32_t 宠物最多 = 0;
    计次表 事件;  // the years by the kind of their event
};

// An enemy beaten, as the life remembers it: stronger is the higher realm, then the higher 战力.
struct 敌手 {
    std::string 名称;
    std::string 境界;
    int32_t 境界索引 = -1;  // -1: none beaten yet
    int32_t 战力 = 0;  // 血量上限 + 灵力上限 + 攻击 + 防御, realm bonuses and equipment counted
    int32_t 年龄 = 0;  // the protagonist's age when it was beaten

    bool 有() const { return 境界索引 >= 0; }
};

// 敌人 as beaten at 年龄.
敌手 记下敌手(const 角色& 敌人, int32_t 年龄);
// Whether a is stronger than b (anyone is stronger than none).
bool 强于(const 敌手& a, const 敌手& b);
// The milestone line of the strongest enemy beaten.
里程碑 最强敌手里程碑(const 敌手& 敌);

// The figures of the life in a slot.
struct 人生经历 {
    int64_t 编号 = 0;  // the life's id: a resumed life that ends again updates its record
    int32_t 最高境界索引 = -1;
    std::string 最高境界;
    int32_t 最高境界年龄 = 0;
    int32_t 胜 = 0;
    int32_t 负 = 0;
    std::vector<里程碑> 里程碑列表;
    敌手 最强敌手;      // absent from saves before format 3
    人生计数 计数;      // absent from saves before format 4
    bool 一命 = false;  // chosen at creation: the first end (结束吧) is final
    bool 已了 = false;  // a 一命 life that ended: its slot keeps it to be read, never played on

    void 击败(const 敌手& 敌) {
        if (强于(敌, 最强敌手)) 最强敌手 = 敌;
    }
};

// One life as it ended, as its summary shows it. 结束吧 leaves the life in its slot (from the start
// of that year): while a slot holds its id the record is the life so far, and a later end replaces it.
struct 往生记录 {
    int64_t 编号 = 0;
    std::string 名称;
    std::vector<std::string> 皮肤;  // the four portrait layers
    std::string 性别;
    std::string 出身;
    std::string 资质;
    int32_t 天赋 = 0;
    int32_t 年龄 = 0;
    std::string 最高境界;
    int32_t 最高境界索引 = -1;
    int32_t 最高境界年龄 = 0;
    std::string 结局;  // 寿终, 战死, 飞升, 删档
    int64_t 灵石 = 0;
    std::string 道侣;
    std::vector<std::string> 好友;
    std::vector<std::string> 宠物;
    std::vector<std::string> 法宝;  // equipment and treasures held
    std::vector<std::string> 功法;
    int32_t 胜 = 0;
    int32_t 负 = 0;
    std::vector<里程碑> 里程碑列表;
    std::string 日期;  // when it ended, "2026-12-23"
    人生计数 计数;     // absent from saves before format 4
    bool 一命 = false;
};

// The figures of every life counted in the book, each life once: a later end of the same life
// replaces what it added. Kept apart from the records, which are bounded.
struct 往生累计 {
    int64_t 年数 = 0;  // years lived
    int64_t 胜 = 0;
    int64_t 负 = 0;
    int64_t 逃 = 0;
    计次表 结局;  // lives by their end
    计次表 境界;  // lives by the major realm they reached ("凡人": none)
    计次表 事件;  // years by the kind of their event

    void 加(const 往生记录& r) { 计入(r, 1); }
    void 减(const 往生记录& r) { 计入(r, -1); }

  private:
    void 计入(const 往生记录& r, int64_t 向);
};

// The book of past lives, newest first. Bounded: the latest 上限 lives, plus the longest-lived and
// the highest-realm one, which are never dropped.
struct 往生录 {
    static constexpr std::size_t 上限 = 200;
    int32_t 人生总数 = 0;  // lives ended, counted once each, however long the list is
    int64_t 下个编号 = 1;  // ids of lives started
    std::vector<往生记录> 记录;
    往生累计 累计;  // absent from saves before format 4: made again from the records

    int64_t 新编号() { return 下个编号++; }
    // Adds r at the front, or replaces the record of the same id (moving it to the front). Returns
    // the ids of the records dropped to keep the bound.
    std::vector<int64_t> 记下(往生记录 r);
    const 往生记录* 找(int64_t 编号) const;
    // 累计 from the records alone (a book written before it was kept).
    void 重算累计();
    // Keeps the newest record of each id (an older file may hold several of one life); the lives
    // count loses the copies dropped. Returns how many.
    std::size_t 并同一();
    const 往生记录* 最长寿() const;
    const 往生记录* 最高境界() const;
};

// At a save point: the slot as it is saved, with 年龄 the protagonist's age now. Maxima, places,
// the years at one realm.
void 计入存档点(人生计数& 计, const 玩家& 槽);

// The life's own values among those (all but 最强敌手境界, which a past life's record does not keep):
// what a record of one life can answer alone.
std::vector<std::pair<std::string, int64_t>> 此生自身数值(int32_t 胜, int32_t 负, int32_t 最高境界索引,
                                                          const 人生计数& 计);
// The values an achievement's condition reads, by name, for the life of 经 (its figures so far) in
// the book 录: the life's own counts, then those across lives. docs/model.md lists the names.
std::vector<std::pair<std::string, int64_t>> 人生数值(const 人生经历& 经, const 往生录& 录, int32_t 飞升次数);

// The line of milestones for a realm reached: only a new major realm (the name without its
// stage, "筑基" of "筑基三层") counts.
std::string 大境界(const std::string& 境界名);
