/*
 * Builds list entries by copying a template under the list and resolving its parts once, so
 * callers work with direct references instead of paths. Those references hold only while the
 * entry's node lives. The names declared for the template check must stay equal to the paths
 * looked up here.
 */
#include "framework/entries.hpp"

#include "engine/template_check.hpp"
#include "framework/method_script.hpp"
#include "framework/type_name.hpp"

namespace {

engine::Node& 新副本(engine::Node& 列表, const std::string& 路径, const std::string& 名称) {
    engine::Node& 副本 = 方法脚本::单例().加载<engine::Node>(路径);
    if (!名称.empty()) 副本.name(名称);
    副本.set_parent(列表);
    副本.local_scale({1, 1});
    return 副本;
}

template <class T>
T& 取(engine::Node& 根, std::string_view 路径) {
    // A missing child fails in this lookup; a child without the component fails below, reported
    // with its path and the type's name.
    engine::Node& n = 根.at(路径);
    if (auto* 组件 = n.get<T>()) return *组件;
    throw engine::LookupError(n.path() + " 缺少 " + 类型名称<T>());
}

}  // namespace

物品条目 新建物品条目(engine::Node& 列表, const std::string& 名称) {
    engine::Node& n = 新副本(列表, "UI/财富物品", 名称);
    return {n,
            取<engine::Text>(n, "介绍"),
            取<engine::Button>(n, "使用"),
            取<engine::Text>(n, "使用/使用文本"),
            取<engine::Button>(n, "丢弃"),
            取<engine::Text>(n, "丢弃/丢弃文本")};
}

角色条目 新建角色条目(engine::Node& 列表, const std::string& 名称) {
    engine::Node& n = 新副本(列表, "UI/角色单位", 名称);
    return {n, 取<engine::Text>(n, "介绍"), 取<engine::Button>(n, "按钮"),
            取<engine::Text>(n, "按钮/按钮文本")};
}

void 声明条目模板名称() {
    engine::declare_template_names("UI/财富物品", {"介绍", "使用", "使用/使用文本", "丢弃", "丢弃/丢弃文本"});
    engine::declare_template_names("UI/角色单位", {"介绍", "按钮", "按钮/按钮文本"});
}
