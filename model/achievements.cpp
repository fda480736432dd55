#include "model/achievements.hpp"

#include <algorithm>

const 已达成就* 成就簿::找(const std::string& 名称) const {
    auto it = std::find_if(已达成.begin(), 已达成.end(), [&](const 已达成就& a) { return a.名称 == 名称; });
    return it == 已达成.end() ? nullptr : &*it;
}

bool 成就簿::记下(已达成就 a) {
    if (找(a.名称)) return false;
    已达成.push_back(std::move(a));
    return true;
}

bool 成就条件成立(const std::string&, const 人生数值表&) {
    return false;  // the grammar of conditions answers here once it is in
}

std::vector<const 成就定义*> 新达成(const std::vector<成就定义>& 表, const 成就簿& 簿,
                                    const 人生数值表& 数值) {
    std::vector<const 成就定义*> 新;
    for (const auto& d : 表)
        if (!簿.找(d.名称) && 成就条件成立(d.条件, 数值)) 新.push_back(&d);
    return 新;
}
