#pragma once
// 方法脚本: the utility singleton (a component singleton on the node "方法脚本"). It shows panels
// on the display layers, loads templates and assets by path, empties lists, and is the one place
// through which screens reach the random helpers, the table reader and the save file.
//
//   方法脚本::单例().显示面板<存档>("存档", 0, nullptr);
//   方法->异步加载<engine::Node>("UI/选项按钮", [self = engine::Ref<存档>(this)](engine::Node& 按钮) {
//       ...   // arrives in a later frame
//   }, this);                                 // optional requester: gone by then → the copy is dropped
//   engine::Node& 副本 = 方法->加载<engine::Node>("UI/删档按钮");
//   auto 图 = 方法->加载<engine::Sprite>("皮肤/男/头像男1");
//   方法->清理(列表, 0);                      // destroys the children (1: empties each child instead)
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/registry.hpp"
#include "data/xml_reader.hpp"
#include "engine/assets.hpp"
#include "engine/handle.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "framework/component_singleton.hpp"
#include "framework/panel.hpp"
#include "model/random_helpers.hpp"
#include "save/save_file.hpp"

// What 加载<T> returns and 异步加载<T> hands to its callback: a fresh copy for templates, the shared
// asset otherwise.
template <class T>
struct 资产;
template <>
struct 资产<engine::Node> {
    using 结果 = engine::Node&;
};
template <>
struct 资产<engine::Sprite> {
    using 结果 = std::shared_ptr<const engine::Sprite>;
};
template <>
struct 资产<engine::TextAsset> {
    using 结果 = std::shared_ptr<const engine::TextAsset>;
};
template <class T>
using 资产_t = typename 资产<T>::结果;

class 方法脚本 : public 继承单例<方法脚本> {
  public:
    // --- panels and assets ------------------------------------------------------------------------

    // Loads "面板/" + 名称 in the background; on arrival puts the copy under 层级[父级] filling it,
    // attaches the panel component T (its creation step runs then) and calls 事件 with it. A layer
    // that does not exist or a missing template fails at arrival (the copy is dropped).
    template <class T>
    void 显示面板(const std::string& 名称, int32_t 父级, std::function<void(T&)> 事件 = nullptr) {
        static_assert(std::is_base_of_v<面板, T>, "显示面板 shows panels");
        异步加载<engine::Node>("面板/" + 名称, [名称, 父级, 事件 = std::move(事件)](engine::Node& 副本) {
            T* 组件 = nullptr;
            try {
                放入层级(副本, 父级, 名称);
                组件 = &副本.add<T>();
            } catch (...) {
                副本.destroy();
                throw;
            }
            if (事件) 事件(*组件);
        });
    }

    // 显示面板 for a button a player may press twice before the copy arrives: nothing happens while a
    // panel of that name is shown or on its way (a second copy would clash in 面板字典).
    template <class T>
    void 显示一次(const std::string& 名称, int32_t 父级, std::function<void(T&)> 事件 = nullptr) {
        auto 票 = 登记显示(名称);
        if (!票) return;
        显示面板<T>(名称, 父级, [票, 事件 = std::move(事件)](T& 面) {
            if (事件) 事件(面);
        });
    }

    // Loads now: a new copy of a template (created under the scene root; move it), or the asset.
    template <class T>
    资产_t<T> 加载(const std::string& 名称) {
        auto& a = engine::scene().assets();
        if constexpr (std::is_same_v<T, engine::Node>)
            return a.instantiate(名称);
        else if constexpr (std::is_same_v<T, engine::Sprite>)
            return a.sprite(名称);
        else
            return a.text(名称);
    }

    // Loads in the background; 事件 gets the copy or the asset in a later frame, in request order.
    // With a 请求者 that is gone (or going) by then, a template copy is destroyed and 事件 is not called, so
    // a closed panel never finds a stray list entry in the scene.
    template <class T>
    void 异步加载(const std::string& 名称, std::function<void(资产_t<T>)> 事件,
                  const engine::Component* 请求者 = nullptr) {
        if (!事件) throw 面板错误("异步加载「" + 名称 + "」没有回调");
        engine::Ref<const engine::Component> 持有;
        if (请求者) 持有 = *请求者;
        const bool 有请求者 = 请求者 != nullptr;
        auto 已离场 = [有请求者, 持有] { return 有请求者 && (!持有 || 正在销毁(持有->node())); };
        auto& a = engine::scene().assets();
        if constexpr (std::is_same_v<T, engine::Node>) {
            a.load_async(名称, [事件 = std::move(事件), 已离场](engine::Node& 副本) {
                if (已离场()) {
                    副本.destroy();
                    return;
                }
                事件(副本);
            });
        } else {
            auto 到达 = [事件 = std::move(事件), 已离场](资产_t<T> 资源) {
                if (已离场()) return;
                事件(std::move(资源));
            };
            if constexpr (std::is_same_v<T, engine::Sprite>)
                a.load_sprite_async(名称, std::move(到达));
            else
                a.load_text_async(名称, std::move(到达));
        }
    }

    // For each child of t (counted first): v ≠ 0 destroys that child's children, v = 0 the child.
    // Destruction takes effect at the end of the frame.
    void 清理(engine::Node& t, int32_t v);

    // --- random helpers, tables, save file --------------------------------------------------------

    static int32_t 随机数(int32_t 最小值, int32_t 最大值) { return ::随机数(最小值, 最大值); }
    static float 随机数(float 最小值, float 最大值) { return ::随机数(最小值, 最大值); }
    static int32_t 切割属性(std::string_view 范围) { return ::切割属性(范围); }
    static std::string 随机名字() { return ::随机名字(); }
    static void 读取xml(const std::string& p, const std::function<void(const xml节点&)>& 事件) {
        ::读取xml(p, 事件);
    }

    // <data dir>/cd/cd.txt of the running platform.
    static std::filesystem::path 存档文件();
    // Writes the registry's 存档 to the save file (throws 规则错误 when there is none). The text is
    // built now and written in the background (save/save_writer.hpp). A write that fails does not
    // throw: the game goes on, 存档写入器::状况 holds the failure for the screens to tell.
    static void 存档();
    // Reads the save file: the root, and what happened (a damaged or unreadable file moved aside,
    // the backup used) for the save-slot panel to tell the player. No file: a new root of 5 slots.
    // A save not on disk yet (being written, or failed) is read from the text it was handed in as,
    // so the read never waits on the disk nor goes back to an older file.
    static 读档结果 读档();
    template <class T>
    static std::shared_ptr<T> 深拷贝(const T& 原件) {
        return ::深拷贝(原件);
    }

    // Stretches a node over its parent (as panels fill their layer).
    static void 铺满(engine::Node& 节点) {
        节点.anchors({0, 0}, {1, 1});
        节点.offset_min({0, 0});
        节点.offset_max({0, 0});
    }
    // The node or one of its ancestors is to be destroyed at the end of this frame.
    static bool 正在销毁(const engine::Node& 节点) {
        for (const engine::Node* n = &节点; n; n = n->parent())
            if (n->destroy_pending()) return true;
        return false;
    }

  private:
    static void 放入层级(engine::Node& 副本, int32_t 父级, const std::string& 名称);
    // The token a 显示一次 request holds until its copy has arrived (or the request is dropped); none
    // while that panel is shown or another request for it is on its way.
    static std::shared_ptr<int> 登记显示(const std::string& 名称);
};
