#pragma once
// The kind of a rolled year, read from the shape of its result (what it offers, what it starts),
// for the life's count of its events by kind. It draws nothing and reads no text.
#include <array>
#include <string_view>

struct 年结果;

// Every kind, in the order of the year's chain: childhood, old age, study, a new friend, a
// proposal, the ten encounters, a quiet year.
inline constexpr std::array<std::string_view, 17> 年事种类表{
    "童年",     "寿命已不足", "勤学苦练",     "学成功法",     "结交朋友", "求婚",
    "偶得宝物", "驯服宠物",   "学功法机会",   "商人路过",     "遭人挑衅", "遇刺",
    "发现野兽", "野兽袭击",   "稀有灵兽护宝", "修士走火入魔", "无事发生"};

// One of 年事种类表.
std::string_view 年事种类(const 年结果& 果);
