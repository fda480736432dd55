#pragma once
// 面板: the base of every screen. Its creation step (the component's awake) indexes the panel's UI
// elements and nodes by node name, routes every active button to 点击 with the button's node name and
// registers the panel in 资源脚本.面板字典 under its node's name. Panels do their own start-up work in
// start() (the first-shown step), which runs after the creation step and after the callback of
// 显示面板.
//
//   class 首页 : public 面板 {
//   public:
//       void 点击(const std::string& 名称) override;
//   };
//   方法脚本::单例().显示面板<首页>("首页", 0, nullptr);
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/node.hpp"
#include "framework/type_name.hpp"

class 资源脚本;
class 方法脚本;
class 事件脚本;

// The asset folders of the game's templates: panels (面板/) and list entries and widgets (UI/).
inline const std::vector<std::string> 模板目录{"面板", "UI"};

// A panel could not be created, shown or looked into: the message names the panel and what is missing.
struct 面板错误 : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class 面板 : public engine::Component {
  public:
    engine::Ref<engine::Node> t;   // the panel's own node
    engine::Ref<engine::Node> g;   // the same node, for activation and destruction
    engine::Ref<engine::Node> rt;  // the same node as a layout rectangle (every node is one here)
    // Active UI elements by node name, in tree order; several may share a name.
    std::unordered_map<std::string, std::vector<engine::Ref<engine::UiElement>>> UI;
    // Active nodes by name; the first met depth-first wins.
    std::unordered_map<std::string, engine::Ref<engine::Node>> ts;
    资源脚本* 资源 = nullptr;
    engine::Ref<方法脚本> 方法;
    事件脚本* 事件 = nullptr;

    // The first element under 名称 that is a T; nullptr when there is none (or it is gone).
    template <class T>
    T* 获取UI(const std::string& 名称) const {
        auto it = UI.find(名称);
        if (it == UI.end()) return nullptr;
        for (const auto& 元素 : it->second)
            if (auto* 对 = dynamic_cast<T*>(元素.get())) return 对;
        return nullptr;
    }
    // The same, for names the panel's template must have: throws 面板错误 naming panel and node.
    template <class T>
    T& 必取UI(const std::string& 名称) const {
        if (auto* 对 = 获取UI<T>(名称)) return *对;
        throw 面板错误(面板名称() + " 没有名为「" + 名称 + "」的 " + 类型名称<T>());
    }
    // ts[名称] that must exist (and still live): throws 面板错误 naming panel and node.
    engine::Node& 节点(const std::string& 名称) const;

    // Dispatch of every button press of the panel by node name; the base does nothing.
    virtual void 点击(const std::string& 名称) {}

    // Leaves 面板字典 and destroys the panel's node with its subtree (at the end of the frame).
    void 关闭面板();

    std::string type_name() const override;
    const std::string& 面板名称() const;

  protected:
    // The creation step; no panel replaces it (panels use start() for their own work).
    void awake() final;
};
