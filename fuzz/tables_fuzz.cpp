// The table loader on arbitrary bytes: the first byte picks which of the seven tables the rest
// replaces (the others are the shipped ones). Loading either refuses the text with 数据表错误
// (naming file, line, element, attribute) or fills the registry, which the validator then checks
// without crashing. Any other exception escapes and counts as a finding.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/registry.hpp"
#include "data/table_error.hpp"
#include "data/table_loading.hpp"
#include "data/validator.hpp"
#include "data/xml_reader.hpp"

namespace {

constexpr std::array<const char*, 7> kTables{"修炼阶段", "地点", "道具", "发言", "坐骑", "年事", "成就"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const 文本资源读取 shipped = 目录资源(XIANLU_SOURCE_ASSETS);
    const std::string replaced = std::string("xml/") + kTables[data[0] % kTables.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const 文本资源读取 reader = [&](const std::string& path) {
        return path == replaced ? text : shipped(path);
    };

    游戏表格 tables;
    数据行号 lines;
    try {
        加载数据表(tables, reader, &lines);
    } catch (const 数据表错误&) {
        return 0;
    }
    const 数据检查结果 verdict = 检查数据(tables, &lines);
    (void)verdict.报告();
    return 0;
}
