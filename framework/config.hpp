#pragma once
// Deployment values: set as CMake cache variables (XIANLU_JOIN_LINK, XIANLU_AD_SDK_CLASS,
// XIANLU_AD_SLOT_ID, XIANLU_AD_USER_ID), never written in the code.
#include <string_view>

namespace 配置 {
inline constexpr std::string_view 加群链接 = XIANLU_JOIN_LINK;
inline constexpr std::string_view 广告SDK类名 = XIANLU_AD_SDK_CLASS;
inline constexpr std::string_view 激励视频广告位 = XIANLU_AD_SLOT_ID;
inline constexpr std::string_view 广告用户ID = XIANLU_AD_USER_ID;
}  // namespace 配置
