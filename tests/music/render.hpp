#pragma once
// Offline rendering for the music's tests and benchmarks: what the device would be handed.
#include <vector>

#include "music/mixer.hpp"

namespace xianlu_test {
// Seconds of the mixer's output, stereo interleaved, in the device's blocks.
inline std::vector<float> 渲染(乐坊& 坊, double 秒, int 块 = 512) {
    const auto 帧 = static_cast<size_t>(秒 * engine::audio_rate);
    std::vector<float> 出(帧 * 2);
    for (size_t 起 = 0; 起 < 帧; 起 += static_cast<size_t>(块)) {
        const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(块), 帧 - 起));
        坊.render(出.data() + 起 * 2, n);
    }
    return 出;
}
}  // namespace xianlu_test
