#pragma once
// What 关于 tells: the version, the game's licence, and the libraries and font this build ships with
// their licences, read from the notices file the build writes (tools/notices).
#include <filesystem>
#include <string>
#include <vector>

namespace 关于 {
struct 库许可 {
    std::string 名称, 许可;
};

// Where this build's notices are; set once by the entry point (the desktop's or the browser's).
void 设通知文件(std::filesystem::path 路径);
const std::filesystem::path& 通知文件();

// The notices file's summary: its lines "name<TAB>licences" up to the first blank line. A missing or
// unreadable file gives none (关于 says where the notices are instead).
std::vector<库许可> 读库许可(const std::filesystem::path& 路径);

// The text of 关于: the version and licence line, then the libraries.
std::string 版本文字();
std::string 许可文字();
std::string 库文字(const std::vector<库许可>& 库);
}  // namespace 关于
