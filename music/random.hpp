#pragma once
// 乐随机: the music's own random stream (splitmix64). Never the game's: the life draws what it draws
// whether music plays or not, and the same seed gives the same music on every machine.
#include <cstdint>

class 乐随机 {
  public:
    explicit 乐随机(uint64_t 种子 = 0) : 态_(种子) {}
    uint64_t 下一个() {
        uint64_t z = (态_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An integer in [下, 上).
    int 整数(int 下, int 上) { return 下 + static_cast<int>(下一个() % static_cast<uint64_t>(上 - 下)); }
    // [0, 1)
    float 小数() { return static_cast<float>(下一个() >> 40) / static_cast<float>(1ull << 24); }
    // [-1, 1): white noise.
    float 噪声() { return 小数() * 2.0f - 1.0f; }

  private:
    uint64_t 态_;
};
