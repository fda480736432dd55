#pragma once
// The save file carried out and back by the player (the settings' 导出存档 and 导入存档). What is
// exported is the newest save the game has; what is imported is read as any save is read, and only a
// sound one replaces the current save, which is first kept aside beside it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/save_data.hpp"

// The newest save text of 文件: one not on disk yet (waiting or failed), else the file's; nullopt
// when there is none (or what lies there is no file to read).
std::optional<std::string> 当前存档文本(const std::filesystem::path& 文件);

struct 导入结果 {
    bool 成功 = false;
    std::string 提示;                  // for the player
    std::shared_ptr<存档数据> 存档;    // the imported root, when 成功
    std::filesystem::path 原存档副本;  // where the replaced save was kept (empty: there was none)
};

// Replaces the save 文件 by 文本 when it reads as a save of this version; otherwise nothing changes.
// The replaced save is copied to cd.txt.before-import-<time> first, and the stories of its lives
// (story-<id>.txt, whose ids the imported lives reuse) are moved aside the same way; the new text goes
// through the save writer (tmp, backup, rename, then the platform keeps it), so a write that fails stands as
// any failed save does and reads still find the imported text.
导入结果 导入存档(const std::filesystem::path& 文件, std::string_view 文本);
