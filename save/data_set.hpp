#pragma once
// The data set: every file of the game's lives, as the player carries it to another device (the
// settings' 导出存档 and 导入存档). It is one JSON file, its version first:
//
//   {"数据集格式":1,"文件":{"cd.txt":"…","story-3.txt":"…",…}}
//
// each file's text a JSON string under its name in the save folder (cd/). cd.txt comes first and is
// always there; the others are the ones 数据集文件表 lists. A name is never a path taken from the
// file: the names a data set may hold are built here from the save's own ids, and any other is
// refused.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/save_data.hpp"

inline constexpr int32_t 数据集格式版本 = 1;
inline constexpr std::string_view 数据集存档名 = "cd.txt";
// What the player is handed (a download, or a file of the export folder).
inline constexpr std::string_view 数据集文件名 = "xianlu-save.json";

// One kind of file beside cd.txt.
struct 数据集文件 {
    std::string_view 说明;  // for the player
    // Its names in the save 根 (none, one, or one for each life), each a file in the save folder.
    std::function<std::vector<std::string>(const 存档数据& 根)> 名称;
    // Its text as it stands (what is still on its way to the disk included); nullopt: there is none.
    // Notes for the player (damage found on the way) go to 提示.
    std::function<std::optional<std::string>(const std::filesystem::path& 文件, std::string& 提示)> 读出;
    // What is wrong with 文本 as such a file; empty when it is sound.
    std::function<std::string(std::string_view 文本)> 检查;
};

// The files of the data set beside cd.txt. A new file of the data set is one more entry here.
const std::vector<数据集文件>& 数据集文件表();

// Every name the data set of 根 may hold, with its kind: cd.txt first (no kind), then the entries of
// 数据集文件表 in order.
std::vector<std::pair<std::string, const 数据集文件*>> 数据集名称(const 存档数据& 根);

// A name from a data set as the player may be shown it: "？" for one with control characters or
// longer than any of ours.
std::string 数据集显示名(std::string_view 名);

using 数据集成员 = std::vector<std::pair<std::string, std::string>>;  // name, text; cd.txt first

std::string 写数据集(const 数据集成员& 成员);

// Not a sound data set: the reason says what and where.
struct 数据集损坏 : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Written by a newer game.
struct 数据集版本过新 : 数据集损坏 {
    using 数据集损坏::数据集损坏;
};

// The members of a data set; nullopt when 文本 is no data set at all (it does not begin with
// "数据集格式": a bare cd.txt, say). Throws 数据集损坏 when it is one but broken: not whole JSON, a
// member that is no text, a name given twice or longer than any of ours. The names are not checked
// against the save here (see 数据集名称).
std::optional<数据集成员> 读数据集(std::string_view 文本);
