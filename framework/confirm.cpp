/*
 * Builds the modal from its template, hangs it on layer 3 and wires its two buttons, while one
 * static handle remembers the current box. Both buttons and a replacing request close through the
 * same helper, so handle and node go together. The old box is closed before the layer is looked
 * up, so a missing layer throws with no box left open.
 */
#include "framework/confirm.hpp"

#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "engine/handle.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"
#include "framework/panel.hpp"

namespace {

constexpr int32_t 顶层 = 3;

engine::Ref<engine::Node>& 当前框() {
    static engine::Ref<engine::Node> 框;
    return 框;
}

void 关掉(engine::Node& 框) {
    // Clears the handle only for the box it points to; closing another one leaves the current box
    // registered.
    if (当前框().get() == &框) 当前框().reset();
    框.destroy();
}

}  // namespace

void 声明确认框模板() {
    engine::declare_template_names("UI/确认框", {"框/确认文本", "框/确定", "框/取消"});
}

bool 确认框打开() {
    auto* 框 = 当前框().get();
    return 框 && !方法脚本::正在销毁(*框);
}

void 请确认(const std::string& 后果, std::function<void()> 确定后) {
    if (auto* 旧 = 当前框().get()) 关掉(*旧);
    auto& 层级 = 资源脚本::单例().层级;
    auto 层 = 层级.find(顶层);
    if (层 == 层级.end() || !层->second) throw 面板错误("确认框: 没有第 3 层");
    engine::Node& 框 = 方法脚本::单例().加载<engine::Node>("UI/确认框");
    框.set_parent(*层->second);
    框.local_scale({1, 1});
    方法脚本::铺满(框);
    当前框() = engine::Ref<engine::Node>(框);
    auto 文本 = 框.find("框/确认文本");
    auto 确定 = 框.find("框/确定");
    auto 取消 = 框.find("框/取消");
    if (!文本 || !文本->get<engine::Text>() || !确定 || !确定->get<engine::Button>() || !取消 ||
        !取消->get<engine::Button>())
        throw 面板错误("UI/确认框 缺少「确认文本」「确定」或「取消」");
    文本->get<engine::Text>()->plain(后果);
    engine::Ref<engine::Node> 本(框);
    // Closed before the action: an action that asks again (or throws) never leaves this one open.
    确定->get<engine::Button>()->on_press([本, 确定后 = std::move(确定后)] {
        // The handle can still reach a node whose destruction has begun, so this second test keeps
        // a repeated press from running the action twice.
        if (!本 || 方法脚本::正在销毁(*本)) return;
        关掉(*本);
        if (确定后) 确定后();
    });
    取消->get<engine::Button>()->on_press([本] {
        if (本) 关掉(*本);
    });
}
