#pragma once
// How the odds of a fight read on screen, wherever they stand (the year's fight buttons, a battle's
// header, the map): the words, the colour of their 胜算等级, and the estimate run a slice a frame so
// that no frame waits for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.hpp"
#include "engine/routine.hpp"
#include "model/odds.hpp"

struct 角色;

// "胜算约40%"; "胜算估算中" while the figure is not in.
std::string 胜算文字(const std::optional<int32_t>& 百分比);
// "敌炼气三层　我炼气五层": whom the figure is about.
std::string 对阵文字(const 角色& 敌人, const 角色& 主角);
// The colour of a figure by its 胜算等级 (safe, even, risky, deadly), or the pending one without it.
// Each reads at 4.5:1 or better on the dark buttons and panels, and in the paper look on theirs.
engine::Color 胜算颜色(const std::optional<int32_t>& 百分比);

// Runs the estimate 每帧场数 runs a frame, then hands the figure to 写. Ends with its owner like any
// routine. 等齐: it waits in time, so the screen counts as busy until the figure is in (text mode
// prints a choice with its figure); otherwise frame by frame, and the screen is read meanwhile.
engine::Routine 分帧估算(std::shared_ptr<胜算估算> 估, std::function<void(int32_t)> 写, bool 等齐,
                         int32_t 每帧场数 = 25);
