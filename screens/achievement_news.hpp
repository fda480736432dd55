#pragma once
// Achievements as a life reaches them: looked for at the year's save point and at a life's end,
// from the figures as they are saved, so a year rolled again never counts twice. Each new one goes
// into the file of those reached (cd/cj.txt) through the save writer, and is told (a toast, the
// achievement sound, a mark on the 成就 buttons) only once that file is on disk. Never a log or feed
// line and never a draw: a life reads the same with the achievements or without.
#include <cstdint>
#include <string>

#include "engine/component.hpp"

struct 人生经历;
struct 角色;
struct 往生录;

namespace 成就记事 {

// The life of 经, its protagonist z, in the book 录, with 飞升次数 ascensions so far; those new are kept as
// reached on 日期.
void 查看(const 人生经历& 经, const 角色& z, const 往生录& 录, int32_t 飞升次数, const std::string& 日期);
// Whether an achievement was told since the 成就 screen was last opened.
bool 有新();
void 看过();

}  // namespace 成就记事

// On a 成就 button: its label says when something new was reached (set again when that changes).
class 成就标记 : public engine::Component {
  public:
    ~成就标记() override;
    std::string type_name() const override { return "成就标记"; }
    void start() override;
    void 刷新();
};

// "成就" or "成就·新".
std::string 成就按钮文字(bool 有新);
