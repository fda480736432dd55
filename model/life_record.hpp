#pragma once
// What a life leaves behind: its running figures, kept with its slot and updated at the year's save
// points (so a re-rolled year never counts twice) and by 结束吧 (a year lost is counted though the
// slot goes back to its start), and the record of an ended life in 往生录.
#include <cstdint>
#include <string>
#include <vector>

struct 里程碑 {
    int32_t 年龄 = 0;
    std::string 文字;
};

struct 角色;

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
    敌手 最强敌手;  // absent from saves before format 3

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
};

// The book of past lives, newest first. Bounded: the latest 上限 lives, plus the longest-lived and
// the highest-realm one, which are never dropped.
struct 往生录 {
    static constexpr std::size_t 上限 = 200;
    int32_t 人生总数 = 0;  // lives ended, counted once each, however long the list is
    int64_t 下个编号 = 1;  // ids of lives started
    std::vector<往生记录> 记录;

    int64_t 新编号() { return 下个编号++; }
    // Adds r at the front, or replaces the record of the same id (moving it to the front).
    void 记下(往生记录 r);
    // Keeps the newest record of each id (an older file may hold several of one life); the lives
    // count loses the copies dropped. Returns how many.
    std::size_t 并同一();
    const 往生记录* 最长寿() const;
    const 往生记录* 最高境界() const;
};

// The line of milestones for a realm reached: only a new major realm (the name without its
// stage, "筑基" of "筑基三层") counts.
std::string 大境界(const std::string& 境界名);
