#include "framework/registry.hpp"

#include "data/engine_assets.hpp"
#include "data/table_loading.hpp"
#include "data/validator.hpp"

void 初始化资源() {
    auto& 表 = 资源脚本::单例();
    数据行号 行号;
    加载数据表(表, 当前文本资源读取(), &行号);
    // The rules assume complete tables; a gap found now stops start-up here rather than in the middle
    // of a life.
    const auto 结果 = 检查数据(表, &行号);
    if (!结果.完好()) throw 数据检查错误(结果);
}
