#pragma once
// Saves may hold cycles (a partner pointing back): a harness cuts every character's links before it
// lets a root go, so the graph is freed and the leak check only reports real leaks.
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "model/records.hpp"

namespace fuzz {

inline void cut_links(const 存档数据& root) {
    std::vector<std::shared_ptr<角色>> pending;
    for (const auto& slot : root.存档数组)
        if (slot) pending.push_back(slot->角色);
    std::set<角色*> seen;
    while (!pending.empty()) {
        auto c = pending.back();
        pending.pop_back();
        if (!c || !seen.insert(c.get()).second) continue;
        for (auto* list : {&c->宠物列表, &c->亲人列表, &c->好友列表}) {
            pending.insert(pending.end(), list->begin(), list->end());
            list->clear();
        }
        pending.push_back(std::exchange(c->道侣, nullptr));
    }
}

}  // namespace fuzz
