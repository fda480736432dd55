#pragma once
// 读档 for the save-slot panel: a save file the disk refuses to read (no permission, a folder in its
// place, an I/O error) is handled like a damaged one instead of stopping the panel: it is moved aside
// when it can be (cd.txt.unreadable-<time>), the backup is read, and the hint says which file and why.
#include <filesystem>

#include "save/save_file.hpp"

读档结果 稳妥读档(const std::filesystem::path& 文件, const 存档检查& 检查 = {});
