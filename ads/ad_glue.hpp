#pragma once
// 广告脚本: the rewarded-video glue, a component on the start-up panel's node (资源脚本.gg). Every
// reward goes through 播放广告(kind): load → cached → show → verified → pay out the kind as an event
// (kind 0: one more save slot first) → save.
//
//   资源脚本::单例().gg->播放广告(广告种类::雌雄共体);   // premium sex "雌雄共体" → "更新属性"(0, 0,
//   "雌雄共体")
#include <cstdint>
#include <memory>
#include <string>

#include "ads/provider.hpp"
#include "framework/ad_kinds.hpp"
#include "framework/ad_player.hpp"
#include "engine/handle.hpp"

class 广告脚本 : public 广告播放器 {
  public:
    int32_t 奖励类型 = 0;  // the kind the pending or current video pays out
    // 加载广告中 (广告播放器): a load is in progress; further requests start none
    ads::AdManager* mAdManager = nullptr;                 // fetched on first use and kept
    static inline bool rewardVideoAdLoadSuccess = false;  // a video is cached and not yet shown

    广告脚本();
    std::string type_name() const override { return "广告脚本"; }

    // The SDK adapter; without one, the first request installs the desktop provider.
    void 设置提供者(std::shared_ptr<ads::RewardVideoProvider> 提供者);
    ads::RewardVideoProvider& 提供者();

    void 播放广告(int32_t 类型) override;
    using 广告播放器::播放广告;
    void 初始化广告(const std::string& 类名) override;
    void LoadNormalRewardAdV();
    void LoadRewardAd(const std::string& unitID, bool getExpress);
    void ShowRewardAd();

    // Turns a verified kind into its effect (framework/ad_kinds.hpp); kinds outside 0..8 pay nothing.
    void 发放奖励(int32_t 类型);
    void 提示(const std::string& 文本);
    void 日志(const std::string& 行);

  private:
    std::shared_ptr<ads::RewardVideoProvider> 提供者_;
};

// Load callbacks; one object per load.
class RewardVideoAdListener : public ads::RewardVideoLoadCallback {
  public:
    explicit RewardVideoAdListener(广告脚本& 胶水) : example(胶水) {}
    void onError(int32_t code, const std::string& message) override;
    void onRewardVideoAdLoad() override {}
    void onRewardVideoCached() override;

    engine::Ref<广告脚本> example;
};

// Callbacks of a shown video; one object per show.
class RewardAdInteractionListener : public ads::RewardInteractionCallback {
  public:
    explicit RewardAdInteractionListener(广告脚本& 胶水) : example(胶水) {}
    void onAdShow() override;
    void onAdVideoBarClick() override;
    void onAdClose() override;
    void onVideoComplete() override;
    void onVideoError(int32_t, const std::string&) override {}
    void onRewardVerify(bool rewardVerify) override;
    void onRewardVerifyFail() override;
    void onSkippedVideo() override {}
    void onRenderFail(int32_t, const std::string&) override {}
    void onShowFail() override {}
    void onFillFail() override {}

    engine::Ref<广告脚本> example;
};
