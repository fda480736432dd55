/*
 * Turns a request for a reward kind into a provider load, and the provider's callbacks into the
 * show, the payout and the save. The two listeners keep a handle back to the glue and work through
 * its state: 加载广告中 holds off a second load until the first one is cached or fails, 奖励类型 carries
 * the kind from the request to the verification, and rewardVideoAdLoadSuccess decides whether
 * ShowRewardAd may show. Toasts and log lines go through the provider too, so even those calls
 * create the desktop provider when none was set.
 */
#include "ads/ad_glue.hpp"

#include <fmt/format.h>

#include "framework/config.hpp"
#include "ads/desktop_provider.hpp"
#include "framework/registry.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "model/errors.hpp"
#include "ads/texts.hpp"

广告脚本::广告脚本() {
    // One cached video per run; a new glue (a new run, or a test's scene) starts with none.
    rewardVideoAdLoadSuccess = false;
}

// mAdManager was obtained from the old provider, so it is dropped here and the next load fetches
// it from the new one.
void 广告脚本::设置提供者(std::shared_ptr<ads::RewardVideoProvider> 提供者) {
    提供者_ = std::move(提供者);
    mAdManager = nullptr;
}

ads::RewardVideoProvider& 广告脚本::提供者() {
    if (!提供者_) 提供者_ = std::make_shared<桌面激励视频>();
    return *提供者_;
}

void 广告脚本::初始化广告(const std::string& 类名) {
    提供者().init_ad(类名);
}

void 广告脚本::提示(const std::string& 文本) {
    提供者().toast(文本);
}
void 广告脚本::日志(const std::string& 行) {
    提供者().log(行);
}

void 广告脚本::播放广告(int32_t 类型) {
    // During a load the kind of a further request is dropped: 播放广告(1) followed by 播放广告(4) still
    // pays kind 1. The loading toast appears either way.
    if (!加载广告中) {
        // Set before the load starts, because a load that fails at once clears the mark inside the
        // call.
        加载广告中 = true;
        奖励类型 = 类型;
        LoadNormalRewardAdV();
    }
    提示(std::string(广告文本::正在加载));
}

void 广告脚本::LoadNormalRewardAdV() {
    LoadRewardAd(std::string(配置::激励视频广告位), false);
}

void 广告脚本::LoadRewardAd(const std::string& unitID, bool getExpress) {
    日志("开始缓存视频");
    if (!mAdManager) mAdManager = &提供者().getAdManager();
    auto 请求 = ads::AdSlotBuilder()
                    .setCodeId(unitID)
                    .setImageAcceptedSize(1080, 1920)
                    .setRewardName(std::string(广告文本::奖励名称))
                    .setRewardAmount(3)
                    .setUserID(std::string(配置::广告用户ID))
                    .setMediaExtra("media_extra")
                    .setExpressAd(getExpress)
                    .setRewardVideoOption(mAdManager->getRewardVideoOption(true))
                    .build();
    if (请求) {
        提供者().loadRewardVideoAd(*请求, std::make_shared<RewardVideoAdListener>(*this));
    } else {
        // No request can be built (no slot configured): nothing will ever call back, so do not
        // leave the loading mark set.
        加载广告中 = false;
        提示(std::string(广告文本::加载失败));
    }
}

void 广告脚本::ShowRewardAd() {
    if (rewardVideoAdLoadSuccess) {
        提供者().showRewardVideoAd(std::make_shared<RewardAdInteractionListener>(*this));
        // The desktop provider has already cleared this through onAdShow. Clearing it here covers
        // a provider that reports the show later or refuses it, so one cached video gives at most
        // one show attempt.
        rewardVideoAdLoadSuccess = false;
    } else {
        日志(std::string("调试输出...").append(广告文本::请先加载));
        提示(std::string(广告文本::请先加载));
    }
}

void 广告脚本::发放奖励(int32_t 类型) {
    const 广告奖励* 奖励 = 找广告奖励(类型);
    if (!奖励) return;
    auto& 事件 = 事件脚本::单例();
    if (奖励->种类 == 广告种类::解锁存档) {
        auto& 根 = 资源脚本::单例().存档;
        // Thrown before the count changes, so without a loaded save there is neither an event nor
        // a write.
        if (!根) throw 规则错误(std::string(广告文本::无存档可解锁));
        根->更新存档数量();
        事件.触发事件(奖励->事件);
        // The slot unlock is written at once, before the common write below.
        方法脚本::存档();
    } else if (奖励->属性内容) {
        事件.触发事件(奖励->事件, 奖励->操作索引, 奖励->属性索引, std::string(奖励->属性内容));
    } else {
        事件.触发事件(奖励->事件);
    }
}

void RewardVideoAdListener::onError(int32_t code, const std::string& message) {
    if (!example) return;
    // Clearing the mark lets the next request load again; otherwise one failed load would block
    // every video for the rest of the run.
    example->加载广告中 = false;
    example->日志(fmt::format("调试输出...广告加载失败 {0} {1}", code, message));
    example->提示(std::string(广告文本::加载失败));
}

void RewardVideoAdListener::onRewardVideoCached() {
    if (!example) return;
    example->提示(std::string(广告文本::缓存完成));
    // Both marks must change before ShowRewardAd: it only shows when this one is true, and a
    // request made from then on may load again.
    广告脚本::rewardVideoAdLoadSuccess = true;
    example->加载广告中 = false;
    example->ShowRewardAd();
}

void RewardAdInteractionListener::onAdShow() {
    if (!example) return;
    example->日志("调试输出...奖励广告视频展示");
    广告脚本::rewardVideoAdLoadSuccess = false;
    const auto 信息 = example->提供者().shownAdInfo();
    example->日志(fmt::format("调试输出...预估价格:{0} 广告位:{1} 广告网络:{2}", 信息.pre_ecpm,
                              信息.network_slot_id, 信息.network_name));
}

void RewardAdInteractionListener::onAdVideoBarClick() {
    if (example) example->日志("调试输出...奖励广告点击");
}

// Closing neither pays nor takes back a reward; the desktop provider calls onRewardVerify before
// this.
void RewardAdInteractionListener::onAdClose() {
    if (!example) return;
    example->日志("调试输出...奖励广告关闭");
    广告脚本::rewardVideoAdLoadSuccess = false;
}

void RewardAdInteractionListener::onVideoComplete() {
    if (!example) return;
    example->日志("调试输出...奖励广告完成");
    example->提示(std::string(广告文本::奖励完成));
}

void RewardAdInteractionListener::onRewardVerify(bool rewardVerify) {
    if (!example) return;
    if (!rewardVerify) {
        example->提示(std::string(广告文本::未播放完成));
        return;
    }
    // The payout comes first so that the save below contains it. A kind without a table entry pays
    // nothing but is still followed by the save.
    example->发放奖励(example->奖励类型);
    方法脚本::存档();
}

void RewardAdInteractionListener::onRewardVerifyFail() {
    if (example) example->提示(std::string(广告文本::奖励失败));
}
