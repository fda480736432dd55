#pragma once
// The tables and templates a build checked (`--check-data --record-checked`) before shipping them,
// by the SHA-256 of each file: at start, the very files it names need no second check. A file that
// differs by a byte, or one the list does not name, is checked as ever; an empty list checks all.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Assets;
}

class 已检查资源 {
  public:
    // The list as recorded: one "digest  path" a line (paths under the assets folder, "xml/道具.xml").
    // Lines it cannot read are left out: they only lose a skip.
    static 已检查资源 解析(std::string_view 清单);
    // The list of these files (paths under 资源目录) as they are now.
    static std::string 记录(const std::filesystem::path& 资源目录, const std::vector<std::string>& 路径);

    bool 空() const { return 摘要_.empty(); }
    // Whether 内容 is exactly the checked file 路径.
    bool 是原样(const std::string& 路径, std::string_view 内容) const;
    // Whether every template under 目录 (and each of 必需) is a checked file, byte for byte.
    bool 模板都原样(engine::Assets& 资源, const std::vector<std::string>& 目录,
                    const std::vector<std::string>& 必需) const;

  private:
    std::unordered_map<std::string, std::string> 摘要_;
};

// What start-up goes by (app/start_scene.cpp sets the build's own list); empty by default.
const 已检查资源& 当前已检查资源();
void 设置已检查资源(已检查资源 清单);
