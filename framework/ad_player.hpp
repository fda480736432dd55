#pragma once
// 广告播放器: the rewarded-video glue as the screens reach it, through 资源脚本.gg (the glue itself,
// 广告脚本, is ads/ad_glue.hpp; the app puts it on the start-up node).
//
//   资源脚本::单例().gg->播放广告(广告种类::解锁坐骑);
#include <cstdint>
#include <string>

#include "engine/component.hpp"
#include "framework/ad_kinds.hpp"

class 广告播放器 : public engine::Component {
  public:
    bool 加载广告中 = false;  // a load is in progress; further requests start none

    // Requests a video of that kind; its reward, once verified, is raised as the kind's event.
    virtual void 播放广告(int32_t 类型) = 0;
    void 播放广告(广告种类 种类) { 播放广告(static_cast<int32_t>(种类)); }
    // Start-up's initialisation of the advertising SDK (its application-side class 类名).
    virtual void 初始化广告(const std::string& 类名) = 0;
};
