#include "screens/texts.hpp"
#include "screens/save_slots.hpp"
#include "screens/looks.hpp"
#include "screens/life_verdict.hpp"

#include <fmt/format.h>

#include "framework/ad_player.hpp"
#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/template_check.hpp"
#include "framework/events.hpp"
#include "framework/last_life.hpp"
#include "framework/main_page_entry.hpp"
#include "framework/method_script.hpp"
#include "framework/save_notice.hpp"
#include "save/save_writer.hpp"

namespace {
// A slot label stays on one line inside its button: a long one (huge stones and "(选中)") is drawn
// smaller instead of wrapping out of the button.
void 设槽标签(engine::Text& 标签, std::string 文本) {
    constexpr float 字号 = 40, 边距 = 48;
    标签.plain(std::move(文本));
    标签.wrap(false);
    标签.font_size(字号);
    const float 可用 = 标签.node().rect_size().x - 边距, 宽 = 标签.preferred_width();
    if (宽 > 可用 && 宽 > 0) 标签.font_size(字号 * 可用 / 宽 * 0.97f);  // glyph widths round per pixel size
}
}  // namespace

void 存档::声明模板名称() {
    // Paths from the root; the panel finds them by name wherever they sit.
    engine::declare_template_names(
        "面板/存档", {"存档列表", "角色区/选项列表", "角色区/选项说明", "皮肤面板", "0", "1", "飞升次数",
                      "存档提示", "角色区/属性卡/属性0", "角色区/属性卡/属性1", "角色区/属性卡/属性2",
                      "角色区/属性卡/属性3", "角色区/属性卡/属性4", "皮肤面板/皮肤卡/画框/后发",
                      "皮肤面板/皮肤卡/画框/身体", "皮肤面板/皮肤卡/画框/衣服", "皮肤面板/皮肤卡/画框/头发",
                      "皮肤面板/皮肤卡/随机皮肤", "皮肤面板/皮肤卡/确定皮肤"});
    engine::declare_template_names("UI/存档按钮", {});
    engine::declare_template_names("UI/选项按钮", {"t1", "t2"});
    engine::declare_template_names("UI/输入框", {"输入框", "输入框/按钮", "提示"});
    engine::declare_template_names("UI/删档按钮", {});
}

void 存档::start() {
    // Hidden first: nothing below may leave the chooser open over the list.
    节点("皮肤面板").set_active(false);
    auto 读入 = 方法->读档();
    资源->存档 = 读入.存档;
    // A damaged or unreadable save file was set aside (and the backup used, or a new root begun).
    读档提示_ = 读入.提示;
    已见存档变化_ = 存档写入器::单例().变化次数();
    更新提示();

    必取UI<engine::Text>("飞升次数").plain(fmt::format("成功飞升次数：{0}", 资源->存档->飞升次数));
    皮肤.assign(4, std::string());
    初始化存档();
    初始化存档属性(-1);
    订阅();
    // 继续上次: straight on into that life, unless the read had something to tell.
    const auto& 槽 = 资源->存档->存档数组;
    if (继续槽_ >= 0 && 读档提示_.empty() && static_cast<size_t>(继续槽_) < 槽.size() &&
        继续槽_ < 资源->存档->存档数量 && 槽[static_cast<size_t>(继续槽_)]) {
        操作存档索引 = 继续槽_;
        玩家 = 槽[static_cast<size_t>(继续槽_)];
        角色 = 玩家->角色;
        开始游戏();
    }
}

void 存档::更新提示() {
    std::string 提示 = 读档提示_;
    if (const std::string 失败 = 存档失败说明(); !失败.empty()) 提示 += (提示.empty() ? "" : "\n") + 失败;
    必取UI<engine::Text>("存档提示").plain(提示);
}

void 存档::update() {
    rest();  // the writer wakes the window when a save's outcome is known
    // A save of this panel (a delete, an unlock) that fails, or one that goes through again.
    const uint64_t 变化 = 存档写入器::单例().变化次数();
    if (变化 == 已见存档变化_) return;
    已见存档变化_ = 变化;
    更新提示();
}

void 存档::on_destroy() {
    // A panel that goes without its own exit (its layer destroyed) must not stay subscribed.
    退订();
}

void 存档::订阅() {
    事件->添加监听事件("广告1播放完毕", this, &存档::广告奖励);
    事件->添加监听事件("更新属性", this, &存档::更新属性);
    已订阅_ = true;
}

void 存档::退订() {
    if (!已订阅_) return;
    auto& 事件中心 = 事件脚本::单例();
    事件中心.移除监听事件("广告1播放完毕", this, &存档::广告奖励);
    事件中心.移除监听事件("更新属性", this, &存档::更新属性);
    已订阅_ = false;
}

void 存档::初始化存档() {
    方法->清理(节点("存档列表"), 0);
    ++存档列表代次_;
    选中存档名称.clear();
    选中存档文本.reset();
    节点("1").set_active(false);
    const auto& 根 = *资源->存档;
    for (int32_t i = 0; i < 根.存档上限; ++i) {
        if (i < 根.存档数量) {
            auto 槽 =
                static_cast<size_t>(i) < 根.存档数组.size() ? 根.存档数组[static_cast<size_t>(i)] : nullptr;
            创建存档按钮(i, 槽, true);
        } else if (i == 根.存档数量) {
            创建存档按钮(i, nullptr, false);
            break;
        }
    }
}

void 存档::创建存档按钮(int32_t i, std::shared_ptr<::玩家> 存档玩家, bool 存档已解锁) {
    const uint64_t 代次 = 存档列表代次_;
    方法->异步加载<engine::Node>(
        "UI/存档按钮",
        [this, 代次, i, 存档玩家 = std::move(存档玩家), 存档已解锁](engine::Node& 副本) {
            if (代次 != 存档列表代次_) {
                副本.destroy();
                return;
            }
            副本.set_parent(节点("存档列表"));
            副本.local_scale({1, 1});
            副本.name(fmt::format("存档{0}", i));  // scripts can tell the slots apart: "tap 存档1"

            存档按钮状态 状态{i, 存档玩家, 存档已解锁, {}, {}, 1};
            if (!存档已解锁) {
                状态.存档状态 = 2;
                状态.文本 = 页面文本::新游戏广告解锁;
            } else if (存档玩家) {
                状态.存档状态 = 0;
                const auto& 主角 = *存档玩家->角色;
                状态.文本 = fmt::format("{0}岁　{1}　灵石{2}", 主角._年龄,
                                        主角.境界 ? 主角.境界->名称 : std::string(), 存档玩家->灵石());
                状态.文本 += 存档附注(*存档玩家);
            } else {
                状态.文本 = 页面文本::新游戏;
            }
            auto* 标签 = 副本.get<engine::Text>();
            if (!标签) throw 面板错误("UI/存档按钮 的根节点没有文字");
            设槽标签(*标签, 状态.文本);
            状态.标签 = *标签;
            auto* 按钮 = 副本.get<engine::Button>();
            if (!按钮) throw 面板错误("UI/存档按钮 的根节点没有按钮");
            按钮->on_press([this, 状态] { 按下存档按钮(状态); });
        },
        this);
}

void 存档::按下存档按钮(const 存档按钮状态& 按钮) {
    初始化存档属性(-1);
    if (按钮.存档状态 == 2) {
        资源->gg->播放广告(广告种类::解锁存档);
        return;
    }
    操作存档索引 = 按钮.i;
    if (auto* 旧 = 选中存档文本.get()) {
        设槽标签(*旧, 选中存档名称);
        旧->color(engine::look::text);
    }
    选中存档名称 = 按钮.文本;
    选中存档文本 = 按钮.标签;
    if (auto* 标签 = 按钮.标签.get()) {
        设槽标签(*标签, 按钮.文本 + std::string(页面文本::选中));
        标签->color(engine::look::accent);  // the marker, and a colour to find it at a glance
    }
    if (按钮.存档状态 == 1) {
        玩家 = std::make_shared<::玩家>(*资源);
        角色 = std::make_shared<::角色>();
        初始化存档属性(0);
    } else {
        玩家 = 按钮.玩家;
        角色 = 玩家->角色;
        初始化存档属性(5);
    }
}

void 存档::广告奖励() {
    初始化存档();
}

void 存档::点击(const std::string& 名称) {
    if (名称 == "0") {
        退订();
        关闭面板();
    } else if (名称 == "1") {
        开始游戏();
    } else if (名称 == "随机皮肤") {
        掷出皮肤();
    } else if (名称 == "确定皮肤") {
        确定外形();
    }
}

void 存档::开始游戏() {
    // Only the summary shows "1"; a protagonist without name or look never reaches here, nor a
    // 一命 life that has ended.
    if (!玩家 || !角色 || 玩家->经历.已了) return;
    auto& 槽 = 资源->存档->存档数组.at(static_cast<size_t>(操作存档索引));
    if (!槽) {
        角色->生成主角(*资源);
        玩家->角色 = 角色;
        槽 = 玩家;
    }
    资源->存档->当前存档索引 = 操作存档索引;
    上次此生::记下(操作存档索引);
    显示主页(*方法);
    退订();
    关闭面板();
}
