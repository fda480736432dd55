#include "framework/registry.hpp"

#include "data/engine_assets.hpp"
#include "data/table_loading.hpp"
#include "data/validator.hpp"
#include "framework/checked_assets.hpp"

void 初始化资源() {
    auto& 表 = 资源脚本::单例();
    数据行号 行号;
    const 已检查资源& 已检查 = 当前已检查资源();
    bool 都原样 = !已检查.空();
    const 文本资源读取& 读取 = 当前文本资源读取();
    加载数据表(
        表,
        [&](const std::string& 路径) {
            std::string 文本 = 读取(路径);
            都原样 = 都原样 && 已检查.是原样(路径 + ".xml", 文本);
            return 文本;
        },
        &行号);
    // The very tables the build checked need no second check.
    if (都原样) return;
    // The rules assume complete tables; a gap found now stops start-up here rather than in the middle
    // of a life.
    const auto 结果 = 检查数据(表, &行号);
    if (!结果.完好()) throw 数据检查错误(结果);
}
