/*
 * Creation fills the name indexes, then the singleton pointers, and enters the panel in the shared
 * dictionary last, so a name clash throws with the rest already set. Closing takes that entry out
 * before destroying the node. Lookups read the indexes made at creation, which don't pick up nodes
 * created later by themselves.
 */
#include "framework/panel.hpp"

#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"

void 面板::awake() {
    engine::Node& 自身 = node();
    t = 自身;
    g = 自身;
    rt = 自身;

    engine::Ref<面板> 本(*this);
    for (engine::UiElement* 元素 : 自身.components_in_subtree<engine::UiElement>()) {
        const std::string& 名 = 元素->node().name();
        UI[名].emplace_back(*元素);
        if (auto* 按钮 = dynamic_cast<engine::Button*>(元素)) {
            // The handler keeps a handle and its own copy of the name, so a press after the panel
            // is gone does nothing.
            按钮->on_press([本, 名] {
                if (本) 本->点击(名);
            });
        }
    }

    自身.visit([this](engine::Node& n) {
        if (!n.active_self()) return false;
        ts.try_emplace(n.name(), n);
        return true;
    });

    资源 = &资源脚本::单例();
    方法 = 方法脚本::单例();
    事件 = &事件脚本::单例();

    auto& 字典 = 资源->面板字典;
    auto 已有 = 字典.find(自身.name());
    if (已有 != 字典.end()) {
        // A panel destroyed without 关闭面板 (its layer went) leaves an empty handle: not a clash.
        if (已有->second) throw 面板错误("已有名为「" + 自身.name() + "」的面板");
        已有->second = 本;
    } else {
        字典.insert(自身.name(), 本);
    }
}

engine::Node& 面板::节点(const std::string& 名称) const {
    auto it = ts.find(名称);
    if (it == ts.end() || !it->second) throw 面板错误(面板名称() + " 没有名为「" + 名称 + "」的节点");
    return *it->second;
}

void 面板::关闭面板() {
    auto& 字典 = 资源脚本::单例().面板字典;
    auto it = 字典.find(node().name());
    // Erases its own entry or a dead one; another living panel listed under the same name stays
    // listed.
    if (it != 字典.end() && (it->second.get() == this || !it->second)) 字典.erase(node().name());
    node().destroy();
}

std::string 面板::type_name() const {
    return 类型名称(typeid(*this));
}

const std::string& 面板::面板名称() const {
    return node().name();
}
