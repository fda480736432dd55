/*
 * Finds the current slot through successive checks, and filters realm keys by 价值.
 */
#include "model/tables.hpp"

#include "model/errors.hpp"

std::shared_ptr<::玩家> 游戏表格::玩家() const {
    if (!存档) throw 规则错误("还没有读入存档");
    const int32_t 索引 = 存档->当前存档索引;
    if (索引 < 0) throw 规则错误("还没有选择存档");
    // The sign is tested first: cast to size_t, -1 would be reported as out of range instead of
    // unchosen.
    if (static_cast<std::size_t>(索引) >= 存档->存档数组.size())
        throw 规则错误("当前存档索引 " + std::to_string(索引) + " 超出存档数组");
    auto 槽 = 存档->存档数组[static_cast<std::size_t>(索引)];
    if (!槽) throw 规则错误("当前存档 " + std::to_string(索引) + " 是空的");
    return 槽;
}

std::vector<int32_t> 游戏表格::价值内境界(int32_t 下限, int32_t 上限) const {
    std::vector<int32_t> 键;
    for (const auto& [k, 规则] : 境界生成规则)
        if (规则 && 规则->价值 >= 下限 && 规则->价值 <= 上限) 键.push_back(k);
    return 键;
}
