#pragma once
// The achievements reached, in a file of their own beside the save (cd/cj.txt), so that they stay
// whatever becomes of a slot. JSON with a format version:
//
//   {"成就格式":1,"已达成":[{"名称":"…","编号":3,"人名":"…","年龄":41,"日期":"2027-01-04"},…]}
//
// Written as the save is (save/save_file.hpp: tmp, fsync, a backup, rename), read as the save is:
// a damaged file is moved aside, the backup read and the player told. Carried by the data set.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/achievements.hpp"

inline constexpr int32_t 成就格式版本 = 1;

// <数据目录>/cd/cj.txt
std::filesystem::path 成就路径(const std::filesystem::path& 数据目录);

std::string 序列化成就(const 成就簿& 簿);
// What is wrong with 文本 as the file: empty when sound. 过新: written by a newer game.
std::string 成就文本问题(std::string_view 文本, bool* 过新 = nullptr);

struct 成就读取结果 {
    成就簿 簿;
    std::string 提示;  // for the player; empty when nothing was wrong
};
// The book 文本 holds; none when it is not sound.
std::optional<成就簿> 解析成就(std::string_view 文本);
// No file and no backup: an empty book. Throws std::system_error only when the disk refuses.
成就读取结果 读成就(const std::filesystem::path& 文件);
void 写成就(const 成就簿& 簿, const std::filesystem::path& 文件);
