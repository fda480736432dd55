/*
 * Holds the path of the notices file in one function-local static and builds display text from the
 * templates in 框架文本. Callers pass a path to 读库许可 and hand its list to 库文字.
 */
#include "framework/about.hpp"

#include "framework/texts.hpp"

#include <fmt/format.h>

#include <fstream>

#include "framework/version.hpp"

using namespace fmt::literals;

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
        // Only the first tab splits, so any later tab stays in the licence part; a line without
        // one is skipped.
        const auto 分 = 行.find('\t');
        if (分 == std::string::npos) continue;
        库.push_back({行.substr(0, 分), 行.substr(分 + 1)});
    }
    return 库;
}

std::string 版本文字() {
    return fmt::format(框架文本::版本, "version"_a = 游戏版本());
}

std::string 许可文字() {
    return std::string(框架文本::许可);
}

std::string 库文字(const std::vector<库许可>& 库) {
    if (库.empty()) return std::string(框架文本::无第三方声明);
    std::string 文;
    for (const auto& 项 : 库) {
        // Separates entries, leaving no newline at the end.
        if (!文.empty()) 文 += "\n";
        文 += fmt::format(框架文本::库许可行, "name"_a = 项.名称, "licence"_a = 项.许可);
    }
    return 文;
}
}  // namespace 关于
