#pragma once
// 谱曲: the score. Slow phrases on the five notes 宫 商 角 徵 羽, made from the music's own random
// stream, one mood at a time; a phrase never repeats the one before it.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "music/random.hpp"

// The moods: the home screen, five kinds of place, a battle, a breakthrough, the end of a life.
enum class 心境 : uint8_t { 首页, 村镇, 宗门, 山海, 险地, 仙境, 战斗, 突破, 终局 };
inline constexpr std::array 全部心境{心境::首页, 心境::村镇, 心境::宗门, 心境::山海, 心境::险地,
                                     心境::仙境, 心境::战斗, 心境::突破, 心境::终局};

// The kind of a place, from its name (its last word says what it is); an unknown name goes by how
// deep into the world it lies.
心境 地点心境(std::string_view 名称, int32_t 解锁等级);

enum class 声部 : uint8_t { 琴, 箫, 磬, 木, 风 };

struct 音符 {
    float 起 = 0;   // seconds from the phrase's start
    float 长 = 0;   // seconds it is held (a plucked string or a bell rings on by itself)
    int 音高 = 60;  // MIDI note number
    float 力度 = 0.5f;
    声部 部 = 声部::琴;
    bool operator==(const 音符&) const = default;
};

struct 乐句 {
    std::vector<音符> 音符们;
    float 长 = 0;  // seconds until the next phrase begins
    bool operator==(const 乐句&) const = default;
};

class 谱曲 {
  public:
    explicit 谱曲(uint64_t 种子) : 随机_(种子) {}
    乐句 下一句(心境 境);

  private:
    乐句 作一句(心境 境);
    乐随机 随机_;
    乐句 上一句_;
};
