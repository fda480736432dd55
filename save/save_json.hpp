#pragma once
// The save file's text: JSON with a format version. Every 角色, 道具 and 境界 reachable from the root
// is written once in its table ("角色", "道具", "境界") and referenced elsewhere by its position there,
// so shared records (and cycles) come back as one object. Places and slots are written inline.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/save_data.hpp"
#include "model/tables.hpp"

// 2: each slot keeps its life's figures (经历) and the root the book of past lives (往生录).
// 3: a life's figures keep the strongest enemy beaten (经历.最强敌手).
// 4: a life's counts (经历.计数, 往生记录.计数) and the figures across lives (往生录.累计).
// 5: a life lived as 一命 (经历.一命, 经历.已了, 往生记录.一命), written only when set: a save
//    without one is written as format 4, so older games still read it.
inline constexpr int32_t 存档格式版本 = 5;

// The text cannot be read as a save: truncated, not JSON, wrong types, missing fields or ids.
struct 存档损坏 : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Written by a newer version of the game: refused, never overwritten.
struct 存档版本过新 : 存档损坏 {
    using 存档损坏::存档损坏;
};

// What reading mended without refusing the file, for the player to be told.
struct 读入说明 {
    // Names that held characters the name check refuses, as they read now (save/name_cleaning.hpp).
    std::vector<std::string> 清理过的名字;
};

// What only the game's tables can tell of a root read (a place's range holds a realm): throws 存档损坏.
using 存档检查 = std::function<void(const 存档数据&)>;

// What the rules of 表 need of each used slot: a place whose range holds a realm (a friend met there
// takes one of them). No check while 表 holds no realms (before the tables are loaded).
存档检查 按表检查(const 游戏表格& 表);

std::string 序列化存档(const 存档数据& 根);
// Throws 存档损坏 (or 存档版本过新) saying what is wrong and where, also when 检查 refuses the root.
std::shared_ptr<存档数据> 解析存档(std::string_view 文本, 读入说明* 说明 = nullptr,
                                   const 存档检查& 检查 = {});
