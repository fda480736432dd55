/*
 * Maps file paths to SHA-256 digests and tells whether given bytes still match them. 记录 writes the
 * text that 解析 reads back, and one process-wide list, empty until set, serves the free functions
 * at the end.
 */
#include "framework/checked_assets.hpp"

#include <algorithm>
#include <optional>

#include "engine/assets.hpp"
#include "engine/digest.hpp"
#include "engine/file_read.hpp"
#include "engine/template_check.hpp"

namespace {
已检查资源& 当前() {
    static 已检查资源 清单;
    return 清单;
}

std::optional<std::string> 读出(const std::filesystem::path& 文件) {
    // A failed read becomes nullopt: 记录 turns it into an error, 模板都原样 into false.
    try {
        return engine::read_file_limited(文件);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

已检查资源 已检查资源::解析(std::string_view 清单) {
    已检查资源 结果;
    while (!清单.empty()) {
        // Without a final newline find gives npos; clamping to size() here and below keeps the
        // last line and ends the loop.
        const size_t 行尾 = std::min(清单.find('\n'), 清单.size());
        const std::string_view 行 = 清单.substr(0, 行尾);
        清单.remove_prefix(std::min(行尾 + 1, 清单.size()));
        // 64 lowercase hex digits plus two spaces make 66, so a longer line has a non-empty path.
        if (行.size() > 66 && 行.substr(64, 2) == "  " &&
            std::all_of(行.begin(), 行.begin() + 64,
                        [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
            结果.摘要_[std::string(行.substr(66))] = std::string(行.substr(0, 64));
    }
    return 结果;
}

std::string 已检查资源::记录(const std::filesystem::path& 资源目录, const std::vector<std::string>& 路径) {
    std::string 清单;
    for (const std::string& p : 路径) {
        const auto 内容 = 读出(资源目录 / p);
        if (!内容) throw std::runtime_error("无法读取 " + (资源目录 / p).string());
        清单 += engine::sha256_hex(*内容) + "  " + p + "\n";
    }
    return 清单;
}

bool 已检查资源::是原样(const std::string& 路径, std::string_view 内容) const {
    const auto it = 摘要_.find(路径);
    return it != 摘要_.end() && it->second == engine::sha256_hex(内容);
}

bool 已检查资源::模板都原样(engine::Assets& 资源, const std::vector<std::string>& 目录,
                            const std::vector<std::string>& 必需) const {
    if (空()) return false;
    const auto 文件 = engine::template_files(资源.root(), 目录);
    // The binary search needs template_files to return sorted names; they lack ".xml", which is
    // added below for reading and lookup.
    for (const std::string& p : 必需)
        if (!std::binary_search(文件.begin(), 文件.end(), p)) return false;
    for (const std::string& p : 文件) {
        const auto 内容 = 读出(资源.root() / (p + ".xml"));
        if (!内容 || !是原样(p + ".xml", *内容)) return false;
    }
    return true;
}

const 已检查资源& 当前已检查资源() {
    return 当前();
}

void 设置已检查资源(已检查资源 清单) {
    当前() = std::move(清单);
}
