#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "model/character.hpp"
#include "model/life_record.hpp"
#include "model/mount.hpp"
#include "model/ordered_dict.hpp"
#include "model/place.hpp"

struct 游戏表格;

// Called after every store of a slot's 灵石; the event centre connects it to its event "灵石" when
// it is built (framework/events.hpp), so the model raises the event without knowing the UI.
inline void (*灵石变动通知)() = nullptr;

// Builds a record without running its rules (the save reader fills the fields itself).
struct 空白构造_t {
    explicit 空白构造_t() = default;
};
inline constexpr 空白构造_t 空白构造{};

// 玩家: the state of one save slot.
struct 玩家 {
    int64_t _灵石 = 0;
    std::shared_ptr<::角色> 角色;  // set by the save-slot panel
    std::shared_ptr<::地点> 地点;
    有序字典<std::string, 坐骑状态> 坐骑列表;  // every mount of the table, in table order
    std::pair<std::string, float> 坐骑;        // name and escape chance of the mount in use
    人生经历 经历;                             // the life's id and figures, kept beside the rules' fields

    // A new slot: 灵石 0 (raises "灵石"), place key 0 of 表 (its own record), every mount of 表
    // locked, then 更新坐骑. Throws 规则错误 without place 0, without "马匹" or with a repeated mount name.
    explicit 玩家(const 游戏表格& 表);
    explicit 玩家(空白构造_t) {}

    int64_t 灵石() const { return _灵石; }
    // Stores the amount, then calls 灵石变动通知 (the event "灵石").
    void 灵石(int64_t 值);
    // 灵石(灵石() + 数量), held at the ends of int64_t: a sum past them would wrap a (hand-edited)
    // fortune into a debt.
    void 得灵石(int64_t 数量);

    // Makes "马匹" the current, unlocked mount.
    void 更新坐骑();
};
