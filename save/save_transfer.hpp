#pragma once
// The lives carried out and back by the player (the settings' 导出存档 and 导入存档): the whole data
// set (save/data_set.hpp: cd.txt and the files beside it) in one file. What is exported is the newest
// of each file the game has; what is imported is checked whole before anything is replaced, and then
// replaces the whole set, the current one kept aside beside it. A bare cd.txt (as exported before
// the data set) still imports, without stories.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/save_data.hpp"
#include "save/save_json.hpp"

// The newest save text of 文件: one not on disk yet (waiting or failed), else the file's; nullopt
// when there is none (or what lies there is no file to read).
std::optional<std::string> 当前存档文本(const std::filesystem::path& 文件);

struct 导出结果 {
    std::optional<std::string> 文本;  // the data set; nullopt: nothing to export (提示 says why, if anything)
    std::string 提示;                 // for the player
};

// The data set of the save 文件 and the files beside it. Throws std::system_error when the disk
// refuses to read one.
导出结果 导出数据集(const std::filesystem::path& 文件);

struct 导入结果 {
    bool 成功 = false;
    std::string 提示;                  // for the player
    std::shared_ptr<存档数据> 存档;    // the imported root, when 成功
    std::filesystem::path 原存档副本;  // where the replaced save was kept (empty: there was none)
};

// Replaces the data set of the save 文件 by 文本 (a data set, or a bare cd.txt) when every file in it
// is sound and of this version; otherwise nothing changes and the player is told which file is not.
// The imported files beside the save are written first under names of their own (tmp, fsync,
// rename); then the current save is copied to cd.txt.before-import-<time>, the files beside it
// (every story-<id>.txt, whose ids the imported lives reuse, and whatever the set names) are moved
// aside the same way, the imported ones take their places, and the new save text goes through the
// save writer (tmp, backup, rename, then the platform keeps it), so a write that fails stands as any
// failed save does and reads still find the imported text.
// 检查: what the game's tables need of the imported save, as the game's own reads check it.
导入结果 导入存档(const std::filesystem::path& 文件, std::string_view 文本, const 存档检查& 检查 = {});
