#pragma once
// 继承单例: a component singleton. The instance lives on a node of its own, named after the type
// ("方法脚本"), under the scene root; once that node is gone (a new scene, or it was destroyed) the
// next 单例() builds a fresh node and component.
//
//   class 方法脚本 : public 继承单例<方法脚本> { ... };
//   方法脚本::单例().清理(列表, 0);
#include <string>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/scene.hpp"
#include "framework/type_name.hpp"

template <class T>
class 继承单例 : public engine::Component {
  public:
    static T& 单例() {
        if (!_单例) {
            engine::Node& 节点 = engine::scene().root().create_child(类型名称<T>());
            _单例 = 节点.template add<T>();
        }
        return *_单例;
    }
    // The instance if it exists, without building one.
    static T* 现有单例() { return _单例.get(); }

    std::string type_name() const override { return 类型名称<T>(); }

  protected:
    继承单例() = default;

  private:
    static inline engine::Ref<T> _单例;
};
