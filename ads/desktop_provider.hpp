#pragma once
// The desktop stand-in for the rewarded-video SDK. A "video" is an overlay on the top layer with a
// countdown and a close button: watched to the end it is verified; closed early it is "not watched
// to the end" (verified with the flag false). Toasts go to the platform's overlay messages.
//
// With 自动播放 (window and text mode) a load arrives after a short wait and the countdown runs in
// virtual time. Without it (script mode, tests) nothing moves until the script answers:
//   ad ok    the pending video is loaded if needed and watched to the end
//   ad skip  the pending video is loaded if needed and closed early
//   ad fail  the pending load fails
#include <memory>
#include <string>
#include <vector>

#include "ads/provider.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"

class 桌面激励视频 : public ads::RewardVideoProvider, public ads::AdManager {
  public:
    struct 选项 {
        bool 自动播放 = true;
        float 加载秒数 = 0.6f;
        float 视频秒数 = 5.0f;
        bool 打印日志 = true;  // log lines to stderr
    };
    桌面激励视频() : 桌面激励视频(选项{}) {}
    explicit 桌面激励视频(选项 o) : 选项_(o) {}
    ~桌面激励视频() override;

    std::string init_ad(const std::string& app_class) override;
    ads::AdManager& getAdManager() override { return *this; }
    std::shared_ptr<const ads::RewardVideoOption> getRewardVideoOption(bool muted) override;
    void loadRewardVideoAd(const ads::AdSlot& slot,
                           std::shared_ptr<ads::RewardVideoLoadCallback> listener) override;
    void showRewardVideoAd(std::shared_ptr<ads::RewardInteractionCallback> listener) override;
    ads::ShownAdInfo shownAdInfo() const override;
    void toast(const std::string& message) override;
    void log(const std::string& line) override;

    // The answers of the script verbs; each throws std::logic_error when nothing is pending.
    void 看完();
    void 跳过();
    void 加载失败();
    bool 加载中() const { return static_cast<bool>(待加载_); }
    bool 播放中() const { return static_cast<bool>(播放_); }

    // What went out, for tests.
    const std::vector<std::string>& 提示记录() const { return 提示记录_; }
    const std::vector<std::string>& 日志记录() const { return 日志记录_; }
    const std::string& 初始化类名() const { return 初始化类名_; }
    const std::vector<ads::AdSlot>& 请求记录() const { return 请求记录_; }

    // The overlay's close button and countdown end call these.
    void 关闭画面();
    void 播放结束();

  private:
    void 交付加载();
    void 结束播放(bool 看完了);
    void 建立画面();
    engine::Component& 宿主();

    选项 选项_;
    std::shared_ptr<ads::RewardVideoLoadCallback> 待加载_;
    std::shared_ptr<ads::RewardInteractionCallback> 播放_;
    bool 已看完_ = false;
    engine::Ref<engine::Node> 画面_;
    engine::Ref<engine::Component> 宿主_;
    std::vector<std::string> 提示记录_;
    std::vector<std::string> 日志记录_;
    std::vector<ads::AdSlot> 请求记录_;
    std::string 初始化类名_;
    std::shared_ptr<bool> 存活_ = std::make_shared<bool>(true);
};

// Registers the script verb `ad ok|skip|fail` with the engine's driver (script mode and tests).
void 注册广告指令();
