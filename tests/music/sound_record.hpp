#pragma once
// What the screens told the music, in order, for a test's lifetime: the sounds, the moods and the
// volumes (framework/sound.hpp's wires, put back afterwards).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/sound.hpp"

namespace xianlu_test {
struct 声音记录 {
    struct 量 {
        int32_t 音乐, 音效;
        bool 静音;
        bool operator==(const 量&) const = default;
    };
    std::vector<声响> 声;
    std::vector<场合> 场;
    std::vector<量> 音量;

    声音记录() : 原(声音接线) {
        当前() = this;
        声音接线 = {[](声响 s) { 当前()->声.push_back(s); }, [](场合 c) { 当前()->场.push_back(c); },
                    [](int32_t a, int32_t b, bool m) {
                        当前()->音量.push_back({a, b, m});
                    }};
    }
    ~声音记录() {
        声音接线 = 原;
        当前() = nullptr;
    }
    声音记录(const 声音记录&) = delete;
    声音记录& operator=(const 声音记录&) = delete;

    bool 有(声响 s) const { return std::find(声.begin(), 声.end(), s) != 声.end(); }

  private:
    static 声音记录*& 当前() {
        static 声音记录* 在录 = nullptr;
        return 在录;
    }
    声音去处 原;
};
}  // namespace xianlu_test
