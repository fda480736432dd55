#include "framework/about.hpp"

#include <fmt/format.h>

#include <fstream>

#include "framework/version.hpp"

namespace {
std::filesystem::path& 通知路径() {
    static std::filesystem::path 路径;
    return 路径;
}
}  // namespace

namespace 关于 {
void 设通知文件(std::filesystem::path 路径) {
    通知路径() = std::move(路径);
}
const std::filesystem::path& 通知文件() {
    return 通知路径();
}

std::vector<库许可> 读库许可(const std::filesystem::path& 路径) {
    std::vector<库许可> 库;
    std::ifstream in(路径);
    std::string 行;
    while (std::getline(in, 行) && !行.empty()) {
        const auto 分 = 行.find('\t');
        if (分 == std::string::npos) continue;
        库.push_back({行.substr(0, 分), 行.substr(分 + 1)});
    }
    return 库;
}

std::string 版本文字() {
    return fmt::format("仙路　版本 {0}", 游戏版本());
}

std::string 许可文字() {
    return "本游戏的代码与素材以 MIT 许可发布（见随附的 LICENSE）。\n"
           "所用的库与字体各有其许可，全文见随附的第三方声明（third-party.txt）。";
}

std::string 库文字(const std::vector<库许可>& 库) {
    if (库.empty()) return "未找到第三方声明文件。";
    std::string 文;
    for (const auto& 项 : 库) {
        if (!文.empty()) 文 += "\n";
        文 += fmt::format("{0}：{1}", 项.名称, 项.许可);
    }
    return 文;
}
}  // namespace 关于
