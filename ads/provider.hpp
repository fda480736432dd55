#pragma once
// The rewarded-video SDK as the game sees it. A phone build drops in an adapter over the real SDK;
// the desktop build uses ads/desktop_provider.hpp. Every callback must arrive on the main thread
// (an adapter posts them there), and so must toasts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ads {

// What the ad manager's native option call returns for a reward video.
struct RewardVideoOption {
    bool muted = true;
};

// A rewarded-video request.
struct AdSlot {
    std::string code_id;  // the rewarded-video slot identifier
    int32_t image_width = 0;
    int32_t image_height = 0;
    std::string reward_name;
    int32_t reward_amount = 0;
    std::string user_id;
    std::string media_extra;
    bool express = false;
    std::shared_ptr<const RewardVideoOption> video_option;
};

class AdSlotBuilder {
  public:
    AdSlotBuilder& setCodeId(std::string id) {
        slot_.code_id = std::move(id);
        return *this;
    }
    AdSlotBuilder& setImageAcceptedSize(int32_t w, int32_t h) {
        slot_.image_width = w;
        slot_.image_height = h;
        return *this;
    }
    AdSlotBuilder& setRewardName(std::string name) {
        slot_.reward_name = std::move(name);
        return *this;
    }
    AdSlotBuilder& setRewardAmount(int32_t amount) {
        slot_.reward_amount = amount;
        return *this;
    }
    AdSlotBuilder& setUserID(std::string id) {
        slot_.user_id = std::move(id);
        return *this;
    }
    AdSlotBuilder& setMediaExtra(std::string extra) {
        slot_.media_extra = std::move(extra);
        return *this;
    }
    AdSlotBuilder& setExpressAd(bool express) {
        slot_.express = express;
        return *this;
    }
    AdSlotBuilder& setRewardVideoOption(std::shared_ptr<const RewardVideoOption> o) {
        slot_.video_option = std::move(o);
        return *this;
    }
    // No request without a slot identifier.
    std::optional<AdSlot> build() const {
        if (slot_.code_id.empty()) return std::nullopt;
        return slot_;
    }

  private:
    AdSlot slot_;
};

class AdManager {
  public:
    virtual ~AdManager() = default;
    virtual std::shared_ptr<const RewardVideoOption> getRewardVideoOption(bool muted) = 0;
};

// Callbacks of a load.
class RewardVideoLoadCallback {
  public:
    virtual ~RewardVideoLoadCallback() = default;
    virtual void onError(int32_t code, const std::string& message) = 0;
    virtual void onRewardVideoAdLoad() = 0;
    virtual void onRewardVideoCached() = 0;
};

// Callbacks of a shown video.
class RewardInteractionCallback {
  public:
    virtual ~RewardInteractionCallback() = default;
    virtual void onAdShow() = 0;
    virtual void onAdVideoBarClick() = 0;
    virtual void onAdClose() = 0;
    virtual void onVideoComplete() = 0;
    virtual void onVideoError(int32_t code, const std::string& message) = 0;
    virtual void onRewardVerify(bool rewardVerify) = 0;
    virtual void onRewardVerifyFail() = 0;
    virtual void onSkippedVideo() = 0;
    virtual void onRenderFail(int32_t code, const std::string& message) = 0;
    virtual void onShowFail() = 0;
    virtual void onFillFail() = 0;
};

// Read-outs of the video being shown, for a log line.
struct ShownAdInfo {
    std::string pre_ecpm;  // price estimate
    std::string network_slot_id;
    std::string network_name;
};

class RewardVideoProvider {
  public:
    virtual ~RewardVideoProvider() = default;
    // Creates the SDK's application-side object of that class and calls its "init_ad".
    virtual std::string init_ad(const std::string& app_class) = 0;
    virtual AdManager& getAdManager() = 0;
    virtual void loadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoLoadCallback> listener) = 0;
    virtual void showRewardVideoAd(std::shared_ptr<RewardInteractionCallback> listener) = 0;
    virtual ShownAdInfo shownAdInfo() const = 0;
    virtual void toast(const std::string& message) = 0;
    virtual void log(const std::string& line) = 0;
};

}  // namespace ads
