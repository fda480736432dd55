/*
 * Plays the provider's part with two slots: 待加载_ holds the listener of a pending load, 播放_ that of
 * the video on screen. Timed routines, the overlay's close button and the `ad` script verb all end
 * in the same few functions, which empty a slot and call its listener. Delivering a load makes the
 * glue call showRewardVideoAd before the delivery returns, so one script answer can run from load
 * to close. Routines and the button outlive a call, so they check the shared flag 存活_ before
 * touching the provider.
 */
#include "ads/desktop_provider.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "ads/ad_glue.hpp"
#include "ads/texts.hpp"
#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "engine/driver.hpp"
#include "engine/image.hpp"
#include "engine/scene.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"

using namespace fmt::literals;

namespace {

// Owns the provider's timed waits; sits unseen under the scene root.
class 广告计时 : public engine::Component {
  public:
    std::string type_name() const override { return "广告计时"; }
};

// Uses layer 3 when it is registered and not null; otherwise the overlay hangs directly under the
// scene root.
engine::Node& 顶层或根() {
    auto& 层级 = 资源脚本::单例().层级;
    auto it = 层级.find(3);
    if (it != 层级.end() && it->second) return *it->second;
    return engine::scene().root();
}

// Both anchors are the same point, so the node keeps the given size instead of stretching with its
// parent.
engine::Node& 子节点(engine::Node& 父, const std::string& 名, engine::Vec2 锚, engine::Vec2 位置,
                     engine::Vec2 尺寸) {
    engine::Node& n = 父.create_child(名);
    n.anchors(锚, 锚);
    n.anchored_position(位置);
    n.size(尺寸);
    return n;
}

engine::Text& 文字(engine::Node& n, const std::string& 内容, float 字号, engine::Color 颜色) {
    auto& t = n.add<engine::Text>();
    t.text(内容);
    t.font_size(字号);
    t.color(颜色);
    t.align(engine::Align::center);
    return t;
}

constexpr engine::Color 金{0xc8, 0xa9, 0x6a, 0xff};
constexpr engine::Color 淡{0x9a, 0xa3, 0xad, 0xff};

}  // namespace

// The flag is cleared before the nodes go: waiting routines and the close button hold their own
// copies of the pointer and read false instead of using a destroyed provider.
桌面激励视频::~桌面激励视频() {
    *存活_ = false;
    if (auto* n = 画面_.get()) n->destroy();
    if (auto* h = 宿主_.get()) h->node().destroy();
}

std::string 桌面激励视频::init_ad(const std::string& app_class) {
    初始化类名_ = app_class;
    return "desktop";
}

std::shared_ptr<const ads::RewardVideoOption> 桌面激励视频::getRewardVideoOption(bool muted) {
    return std::make_shared<const ads::RewardVideoOption>(ads::RewardVideoOption{muted});
}

ads::ShownAdInfo 桌面激励视频::shownAdInfo() const {
    // Reports the slot of the latest request, or an empty one when nothing was requested yet.
    return {"0", 请求记录_.empty() ? std::string() : 请求记录_.back().code_id, "desktop"};
}

void 桌面激励视频::toast(const std::string& message) {
    提示记录_.push_back(message);
    // The message is recorded above even when no scene exists to display it.
    if (auto* s = engine::Scene::current_or_null()) s->platform().toast(message);
}

void 桌面激励视频::log(const std::string& line) {
    日志记录_.push_back(line);
    if (选项_.打印日志) std::cerr << line << '\n';
}

engine::Component& 桌面激励视频::宿主() {
    // Created on first use, because the provider may be built before there is a scene.
    if (!宿主_) 宿主_ = engine::scene().root().create_child("广告计时").add<广告计时>();
    return *宿主_;
}

void 桌面激励视频::loadRewardVideoAd(const ads::AdSlot& slot,
                                     std::shared_ptr<ads::RewardVideoLoadCallback> listener) {
    请求记录_.push_back(slot);
    // A newer load takes the slot over; the earlier routine then finds another listener there and
    // delivers nothing.
    待加载_ = std::move(listener);
    if (!选项_.自动播放) return;
    auto 存活 = 存活_;
    auto 本次 = 待加载_;
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // parameters into its frame, while captures would die with the temporary lambda at the first
    // wait.
    宿主().start_routine([](桌面激励视频* self, std::shared_ptr<bool> 存活,
                            std::shared_ptr<ads::RewardVideoLoadCallback> 本次, float 秒) -> engine::Routine {
        co_await engine::seconds(秒);
        // 存活 is tested first, since self may be gone. The comparison drops the wait when a script
        // has already answered this load or a newer one replaced it.
        if (*存活 && self->待加载_ == 本次) self->交付加载();
    }(this, 存活, 本次, 选项_.加载秒数));
}

void 桌面激励视频::交付加载() {
    // The slot is emptied before the callbacks, so that a load started from inside them is not
    // wiped out afterwards.
    auto 回调 = std::move(待加载_);
    待加载_.reset();
    回调->onRewardVideoAdLoad();
    回调->onRewardVideoCached();  // the glue shows the video from here
}

void 桌面激励视频::showRewardVideoAd(std::shared_ptr<ads::RewardInteractionCallback> listener) {
    // One video at a time: a second show is refused and leaves the running one untouched.
    if (播放_) {
        listener->onShowFail();
        return;
    }
    播放_ = std::move(listener);
    已看完_ = false;
    建立画面();
    // This copy keeps the listener alive during onAdShow, even if the callback ends the video and
    // empties 播放_.
    auto 回调 = 播放_;
    回调->onAdShow();
    if (!选项_.自动播放) return;
    auto 存活 = 存活_;
    宿主().start_routine([](桌面激励视频* self, std::shared_ptr<bool> 存活,
                            std::shared_ptr<ads::RewardInteractionCallback> 本次,
                            float 总秒) -> engine::Routine {
        const double 开始 = engine::scene().time();
        while (true) {
            co_await engine::seconds(0.1f);
            // Ends the countdown once the provider is gone, the video was closed or replaced, or
            // the reward was already settled.
            if (!*存活 || self->播放_ != 本次 || self->已看完_) co_return;
            const double 已过 = engine::scene().time() - 开始;
            if (auto* n = self->画面_.get()) {
                if (auto* 条 = n->find("广告画面/进度/填充"))
                    条->get<engine::Image>()->fill_amount(static_cast<float>(已过 / 总秒));
                // Adding 0.999 before the cut rounds up: with 3.8 seconds left, 4.799 becomes 4.
                // The max keeps the last tick, which can pass the end, from showing a negative
                // number.
                if (auto* 字 = n->find("广告画面/广告倒计时"))
                    字->get<engine::Text>()->text(
                        fmt::format(广告文本::还剩秒数,
                                    "seconds"_a = std::max(0, static_cast<int>(总秒 - 已过 + 0.999))));
            }
            // The overlay stays open after the reward; the player closes it, and 结束播放 then sees
            // 已看完_ and reports no skip.
            if (已过 >= 总秒) {
                self->播放结束();
                co_return;
            }
        }
    }(this, 存活, 播放_, 选项_.视频秒数));
}

void 桌面激励视频::建立画面() {
    // Removes an overlay left from before, so two never lie on top of each other.
    if (auto* 旧 = 画面_.get()) 旧->destroy();
    engine::Node& 画面 = 顶层或根().create_child("广告视频");
    方法脚本::铺满(画面);
    画面.add<engine::Image>().color(
        {0x07, 0x09, 0x0c, 0xff});  // opaque: the video covers the game, also in text mode

    engine::Node& 卡 = 子节点(画面, "广告画面", {0.5f, 0.5f}, {0, 0}, {880, 1100});
    auto& 底 = 卡.add<engine::Image>();
    底.color({0x1b, 0x22, 0x2b, 0xff});
    底.corner_radius(28);
    文字(子节点(卡, "广告标题", {0.5f, 1}, {0, -150}, {760, 90}), std::string(广告文本::视频标题), 60, 金);
    文字(子节点(卡, "广告内容", {0.5f, 0.5f}, {0, 120}, {760, 300}), std::string(广告文本::视频说明), 38, 淡);
    engine::Node& 进度 = 子节点(卡, "进度", {0.5f, 0.5f}, {0, -120}, {700, 22});
    auto& 槽 = 进度.add<engine::Image>();
    槽.color({0x0f, 0x12, 0x17, 0xff});
    槽.corner_radius(11);
    engine::Node& 填充 = 进度.create_child("填充");
    方法脚本::铺满(填充);
    auto& 条 = 填充.add<engine::Image>();
    条.color(金);
    条.fill_amount(0);
    // With the default 5.0 seconds this starts at 5. Without 自动播放 no countdown runs, so a fixed
    // text stands here.
    文字(子节点(卡, "广告倒计时", {0.5f, 0.5f}, {0, -200}, {700, 70}),
         选项_.自动播放 ? fmt::format(广告文本::还剩秒数, "seconds"_a = static_cast<int>(选项_.视频秒数))
                        : std::string(广告文本::播放中),
         40, 淡);

    engine::Node& 关 = 子节点(卡, "关闭广告", {0.5f, 0}, {0, 130}, {420, 120});
    关.add<engine::Button>().on_press([存活 = 存活_, this] {
        if (*存活) 关闭画面();
    });
    文字(关, std::string(广告文本::关闭), 44, {0xe8, 0xe4, 0xd8, 0xff});
    画面_ = 画面;
}

void 桌面激励视频::播放结束() {
    // Both the countdown and 看完 come here, so a video that already finished must not pay again.
    if (!播放_ || 已看完_) return;
    // Set before the callbacks, so that a call back into this function from one of them returns at
    // once.
    已看完_ = true;
    auto 回调 = 播放_;
    回调->onVideoComplete();
    回调->onRewardVerify(true);
    if (auto* n = 画面_.get())
        if (auto* 字 = n->find("广告画面/广告倒计时"))
            字->get<engine::Text>()->text(std::string(广告文本::奖励已发放));
}

// Three ways to end: watched now (true) pays through 播放结束; closed early reports a skip and a
// failed verification; closed after the countdown paid only closes.
void 桌面激励视频::结束播放(bool 看完了) {
    auto 回调 = 播放_;
    if (!回调) return;
    if (看完了) {
        播放结束();
    } else if (!已看完_) {
        回调->onSkippedVideo();
        回调->onRewardVerify(false);
    }
    // The slot and the overlay are cleared before onAdClose, so a video started from that callback
    // is neither refused nor destroyed here. The local copy keeps the listener alive until then.
    播放_.reset();
    if (auto* n = 画面_.get()) n->destroy();
    画面_.reset();
    回调->onAdClose();
}

void 桌面激励视频::关闭画面() {
    结束播放(false);
}

void 桌面激励视频::看完() {
    // With the glue's listener the delivery shows the video at once, so 播放_ is set by the next
    // line.
    if (待加载_) 交付加载();
    if (!播放_) throw std::logic_error("没有等待答复的广告视频");
    结束播放(true);
}

void 桌面激励视频::跳过() {
    if (待加载_) 交付加载();
    if (!播放_) throw std::logic_error("没有等待答复的广告视频");
    结束播放(false);
}

void 桌面激励视频::加载失败() {
    if (!待加载_) throw std::logic_error("没有正在加载的广告视频");
    auto 回调 = std::move(待加载_);
    待加载_.reset();
    // The glue's onError clears its loading mark, so the next request can load again.
    回调->onError(-1, "desktop: load failed");
}

void 注册广告指令() {
    engine::Driver::register_verb("ad", [](engine::Driver&, std::string_view 参数) {
        while (!参数.empty() && 参数.front() == ' ') 参数.remove_prefix(1);
        while (!参数.empty() && (参数.back() == ' ' || 参数.back() == '\r')) 参数.remove_suffix(1);
        auto* 胶水 = dynamic_cast<广告脚本*>(资源脚本::单例().gg.get());
        if (!胶水) throw engine::DriverError("ad: no rewarded-video glue in this scene");
        // 提供者() installs the desktop provider when none was set, so this cast fails only for a
        // different provider.
        auto* 桌面 = dynamic_cast<桌面激励视频*>(&胶水->提供者());
        if (!桌面) throw engine::DriverError("ad: the rewarded videos do not come from the desktop provider");
        try {
            if (参数 == "ok")
                桌面->看完();
            else if (参数 == "skip")
                桌面->跳过();
            else if (参数 == "fail")
                桌面->加载失败();
            else
                throw engine::DriverError("ad: expected ok, skip or fail, got \"" + std::string(参数) + "\"");
        } catch (const std::logic_error& e) {
            // An answer that fits nothing pending reaches the script with the verb in front, as in
            // "ad fail: 没有正在加载的广告视频".
            throw engine::DriverError(std::string("ad ") + std::string(参数) + ": " + e.what());
        }
    });
}
