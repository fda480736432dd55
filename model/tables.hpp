#pragma once
// 游戏表格: the tables and the save root, as the rules read them. The registry (资源脚本) holds
// one; rules and their tests take it as a plain value, with no registry or UI behind it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/achievements.hpp"
#include "model/ordered_dict.hpp"
#include "model/records.hpp"
#include "model/life_grade.hpp"
#include "model/year_chain.hpp"

struct 游戏表格 {
    std::shared_ptr<存档数据> 存档;
    有序字典<int32_t, std::shared_ptr<::地点>> 地点;
    有序字典<int32_t, std::shared_ptr<::境界生成规则>> 境界生成规则;
    有序字典<std::string, std::vector<std::string>> 发言;
    std::vector<std::shared_ptr<::道具>> 道具;
    std::vector<坐骑行> 坐骑列表;
    std::vector<成就定义> 成就;  // the achievements' table, in its order; empty until it is loaded
    std::vector<年事行> 年事表;  // the adult year's chain, in its order (xml/年事.xml)
    std::vector<称号行> 称号表;  // the titles, in their order (xml/称号.xml): the first that holds

    // The current slot: 存档.存档数组[存档.当前存档索引]. Throws 规则错误 when there is no save root,
    // no slot is chosen, the index is outside the slots or the slot is empty.
    std::shared_ptr<::玩家> 玩家() const;
    // The keys of the realms whose 价值 lies in [下限, 上限], in table order: those a friend met at a
    // place of that range may have.
    std::vector<int32_t> 价值内境界(int32_t 下限, int32_t 上限) const;
};
